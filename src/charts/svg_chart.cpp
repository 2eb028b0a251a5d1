/*
 * Builds the SVG text of two pictures: a line chart, and step-line distributions with a small bar
 * plot beside them. Each picture first fixes its plot areas, then joins an area, an x range and a
 * value axis in a Frame, through which the helpers turn data into pixels. The helpers return
 * fragments that are appended in painting order, so later ones lie on top. The legend comes last
 * because its row count sets the picture's height, and only then is the header put in front of the
 * body. A series' index picks its look in plot and legend alike.
 */
#include "charts/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "charts/chart_scale.h"
#include "charts/chart_text.h"
#include "charts/svg_parts.h"

namespace {

constexpr double pictureWidth = 800;
constexpr double plotLeft = 90;
constexpr double plotHeight = 330;
constexpr double rightEdge = 780;  // of the legend and of the end labels' room
constexpr double neverRow = 26;    // above the plot, where a chart has "never"
constexpr double labelSize = 13;
constexpr double endLabelGap = 8;
// endLabelRoom reserves at most 8 + 130 + 4 = 142 pixels, so a line chart's plot never ends left
// of 780 - 142 = 638, however long the names are; endLabels cuts them to the same limit.
constexpr double mostEndLabel = 130;  // of the right margin
constexpr double endLabelSpacing = 15;
constexpr double crossingSize = 11;
constexpr double sampleWidth = 36;

// Maps data to pixels for one plot. The axis is borrowed and must outlive the Frame; it may be
// null as long as only px is called, as from distributionAreas.
struct Frame {
  PlotArea area;
  double x0, x1;
  const ValueAxis* y;
  // A range of a single value would divide by zero, so it goes to the middle of the plot. With x
  // from 0 to 10 and a plot from 90 to 690, x = 2.5 gives 90 + 0.25 * 600 = 240.
  double px(double x) const {
    return x1 == x0 ? (area.left + area.right) / 2
                    : area.left + (x - x0) / (x1 - x0) * (area.right - area.left);
  }
  // SVG's y grows downwards, so position 0 lands on the bottom edge and position 1 on the top
  // edge.
  double py(double v) const { return area.bottom - y->position(v) * (area.bottom - area.top); }
};

// The 65 is the distance at which lineLegend starts the legend below the plot; the two must change
// together, or the last rows lose their room. One row is kept even for a chart without series.
double pictureHeight(const PlotArea& area, int legendRows) {
  return area.bottom + 65 + svgLegendRow * std::max(legendRows, 1) + 10;
}

// Gridlines and labels at the ticks of both axes, the frame, the axes' names.
std::string axes(const Frame& frame, const Ticks& xTicks, const ValueAxis& y,
                 const std::string& xName, const std::string& yName) {
  const PlotArea& a = frame.area;
  std::string out = "<g stroke=\"" + std::string(ink::grid) + "\" stroke-width=\"1\">\n";
  for (double v : y.ticks) {
    const std::string at = svgNumber(frame.py(v));
    out += "<line x1=\"" + svgNumber(a.left) + "\" y1=\"" + at + "\" x2=\"" + svgNumber(a.right) +
           "\" y2=\"" + at + "\"/>\n";
  }
  // Ticks outside the data's range would be drawn beyond the frame, so they are skipped. The slack
  // of a billionth of a step keeps an end tick that rounding put just past the range: with x1 =
  // 0.3 and a step of 0.1, a tick of 0.30000000000000004 stays.
  const auto inRange = [&](double v) {
    return v >= frame.x0 - 1e-9 * xTicks.step && v <= frame.x1 + 1e-9 * xTicks.step;
  };
  for (double v : xTicks.values) {
    if (!inRange(v)) continue;
    const std::string at = svgNumber(frame.px(v));
    out += "<line x1=\"" + at + "\" y1=\"" + svgNumber(a.top) + "\" x2=\"" + at + "\" y2=\"" +
           svgNumber(a.bottom) + "\"/>\n";
  }
  out += "</g>\n";
  out += "<rect x=\"" + svgNumber(a.left) + "\" y=\"" + svgNumber(a.top) + "\" width=\"" +
         svgNumber(a.right - a.left) + "\" height=\"" + svgNumber(a.bottom - a.top) +
         "\" fill=\"none\" stroke=\"" + ink::frame + "\" stroke-width=\"1\"/>\n";
  // The labels need a group of their own, as text inside the grid's group would inherit its
  // stroke.
  out += "<g fill=\"" + std::string(ink::text) + "\">\n";
  for (double v : y.ticks) {
    out += svgText(a.left - 8, frame.py(v) + 4, xmlText(y.label(v)), "text-anchor=\"end\"");
  }
  for (double v : xTicks.values) {
    if (!inRange(v)) continue;
    out += svgText(frame.px(v), a.bottom + 18, xmlText(tickLabel(v, xTicks.step, false)),
                   "text-anchor=\"middle\"");
  }
  out += svgText((a.left + a.right) / 2, a.bottom + 42, xmlText(xName), "text-anchor=\"middle\"");
  const std::string middle = svgNumber((a.top + a.bottom) / 2);
  // The rotation turns about the text's own anchor, so the name stays centred on the plot's
  // height. Its room is measured along that height because the text runs upwards.
  out += svgText(22, (a.top + a.bottom) / 2, xmlTextWithin(yName, a.bottom - a.top + 40, labelSize),
                 "text-anchor=\"middle\" transform=\"rotate(-90 22 " + middle + ")\"");
  out += "</g>\n";
  return out;
}

// Each series' last value that is drawn, where it has one.
std::vector<std::optional<double>> lastValues(const LineChart& chart, const ValueAxis& y) {
  // Holds one entry per series, empty where nothing is drawn, so an index here is a series index.
  // The test below must stay the same as the drawn lambda in lineChartSvg, or a name could stand
  // beside a point that has no line.
  std::vector<std::optional<double>> last;
  for (const ChartSeries& series : chart.series) {
    std::optional<double> value;
    for (std::size_t i = 0; i < series.ys.size() && i < chart.xs.size(); ++i) {
      if (series.ys[i] && std::isfinite(*series.ys[i]) && y.holds(*series.ys[i])) {
        value = series.ys[i];
      }
    }
    last.push_back(value);
  }
  return last;
}

// The room the end labels take on the right: their widest, within a limit.
double endLabelRoom(const LineChart& chart) {
  // Measured over every series, even one that endLabels later leaves out: the plot's right edge
  // has to be known before any value can be turned into pixels.
  double widest = 0;
  for (const ChartSeries& series : chart.series) {
    widest = std::max(widest, textWidth(series.name, labelSize));
  }
  return endLabelGap + std::min(widest, mostEndLabel) + 4;
}

// The names at the lines' ends, moved apart where they would overlap; none
// where they cannot all stand apart within the plot's height.
std::string endLabels(const LineChart& chart, const Frame& frame) {
  const std::vector<std::optional<double>> last = lastValues(chart, *frame.y);
  // The series index travels with the height, since sorting changes the order and the name and
  // colour are looked up by that index.
  struct Label {
    std::size_t series;
    double y;
  };
  std::vector<Label> labels;
  for (std::size_t s = 0; s < last.size(); ++s) {
    if (last[s]) labels.push_back({s, frame.py(*last[s])});
  }
  const double top = frame.area.top + 4;
  const double bottom = frame.area.bottom;
  // The empty case is tested first because size() - 1 would wrap round for an unsigned 0. In a
  // plot 330 high the labels have 326 pixels: 22 labels need 21 * 15 = 315 and fit, 23 need 330
  // and all are dropped.
  if (labels.empty() || static_cast<double>(labels.size() - 1) * endLabelSpacing > bottom - top) {
    return "";
  }
  // Both passes below compare only neighbours in the list, so these must be neighbours in height.
  // Equal heights keep the series' order.
  std::stable_sort(labels.begin(), labels.end(),
                   [](const Label& a, const Label& b) { return a.y < b.y; });
  // Down from the top, then back up from the bottom.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // Heights 100, 105 and 108 become 100, 115 and 130. This may push the last labels below the
    // plot, which the second pass undoes.
    const double least = i == 0 ? top : labels[i - 1].y + endLabelSpacing;
    labels[i].y = std::max(labels[i].y, least);
  }
  for (std::size_t i = labels.size(); i-- > 0;) {
    // With the bottom at 450, labels at 440 and 455 after the first pass become 435 and 450. The
    // topmost cannot be lifted above the top, since the count was checked to fit at full spacing.
    const double most = i + 1 == labels.size() ? bottom : labels[i + 1].y - endLabelSpacing;
    labels[i].y = std::min(labels[i].y, most);
  }
  std::string out = "<g>\n";
  for (const Label& label : labels) {
    const SeriesLook look = seriesLook(static_cast<int>(label.series));
    out += svgText(frame.area.right + endLabelGap, label.y + 4,
                   xmlTextWithin(chart.series[label.series].name, mostEndLabel, labelSize),
                   "fill=\"" + std::string(look.colour) + "\"");
  }
  return out + "</g>\n";
}

// A dot at each crossing within the plot and its label where it has room.
std::string crossingMarks(const LineChart& chart, const Frame& frame) {
  struct Box {
    double x0, y0, x1, y1;
  };
  // Boxes of the labels placed so far. Earlier crossings win: a later label that would overlap one
  // of them is dropped, while its dot stays.
  std::vector<Box> taken;
  std::string dots;
  std::string labels;
  const PlotArea& a = frame.area;
  for (const ChartCrossing& crossing : chart.crossings) {
    // The result is a fraction of the plot's height, like a ValueAxis position, and not a pixel; a
    // crossing without one is left out.
    const std::optional<double> at = crossingPosition(chart, crossing, *frame.y);
    if (!at) continue;
    const double x = frame.px(crossing.x);
    const double y = a.bottom - *at * (a.bottom - a.top);
    // One pixel of slack keeps a crossing that lies on the frame itself when rounding moves it
    // slightly outside.
    if (x < a.left - 1 || x > a.right + 1 || y < a.top - 1 || y > a.bottom + 1) continue;
    dots += "<circle cx=\"" + svgNumber(x) + "\" cy=\"" + svgNumber(y) + "\" r=\"4.5\" fill=\"" +
            ink::paper + "\" stroke=\"" + ink::text + "\" stroke-width=\"2\"/>\n";
    const double width = textWidth(crossing.label, crossingSize);
    // Above and to the right of the dot, or to its left near the right edge.
    double left = x + 6;
    // With the right edge at 638, a dot at 600 and a label 50 wide, 606 + 50 = 656 is too far, so
    // the text starts at 600 - 6 - 50 = 544.
    if (left + width > a.right) left = x - 6 - width;
    double baseline = y - 8;
    // Near the top the label goes below its dot: with the top at 80 and y = 90, 82 - 11 = 71 lies
    // above the plot, so the baseline becomes 90 + 8 + 11 = 109.
    if (baseline - crossingSize < a.top) baseline = y + 8 + crossingSize;
    const Box box{left - 2, baseline - crossingSize, left + width + 2, baseline + 3};
    const bool overlaps = std::any_of(taken.begin(), taken.end(), [&](const Box& b) {
      return box.x0 < b.x1 && b.x0 < box.x1 && box.y0 < b.y1 && b.y0 < box.y1;
    });
    if (overlaps || left < a.left) continue;
    taken.push_back(box);
    labels += svgText(left, baseline, xmlText(crossing.label),
                      "font-size=\"11\" fill=\"" + std::string(ink::text) + "\" " + svgHalo);
  }
  if (dots.empty()) return "";
  // All dots come before all labels, so that no dot is painted over a text.
  return "<g>\n" + dots + labels + "</g>\n";
}

// The row "never" above the plot: each series' mark where it has that value.
std::string neverMarks(const LineChart& chart, const Frame& frame) {
  // Lies 26 / 2 + 2 = 15 pixels above the plot, in room that svgPlotArea adds only when hasNever
  // holds; the caller must test the same condition.
  const double y = frame.area.top - neverRow / 2 - 2;
  std::string out = "<g>\n";
  out += svgText(frame.area.left - 8, y + 4, "never",
                 "text-anchor=\"end\" fill=\"" + std::string(ink::text) + "\"");
  out += "<line x1=\"" + svgNumber(frame.area.left) + "\" y1=\"" + svgNumber(y) + "\" x2=\"" +
         svgNumber(frame.area.right) + "\" y2=\"" + svgNumber(y) + "\" stroke=\"" + ink::grid +
         "\" stroke-width=\"1\" stroke-dasharray=\"3 3\"/>\n";
  for (std::size_t s = 0; s < chart.series.size(); ++s) {
    const ChartSeries& series = chart.series[s];
    for (std::size_t i = 0; i < series.ys.size() && i < chart.xs.size(); ++i) {
      // Only an absent value counts as "never"; one that is present but infinite gets no mark
      // here.
      if (!series.ys[i]) out += svgMark(seriesLook(static_cast<int>(s)), frame.px(chart.xs[i]), y);
    }
  }
  return out + "</g>\n";
}

// Each look is chosen by position in names, so names must hold the series in chart order without
// gaps. The row count is handed back through rows for pictureHeight.
std::string lineLegend(const std::vector<std::string>& names, const PlotArea& area, int& rows) {
  const SvgLegend legend =
      svgLegend(names, area.left, rightEdge, area.bottom + 65, sampleWidth,
                [](std::size_t i, double x, double y) {
                  const SeriesLook look = seriesLook(static_cast<int>(i));
                  return "<line x1=\"" + svgNumber(x) + "\" y1=\"" + svgNumber(y) + "\" x2=\"" +
                         svgNumber(x + sampleWidth) + "\" y2=\"" + svgNumber(y) + "\" " +
                         svgStroke(look) + "/>\n" + svgMark(look, x + sampleWidth / 2, y);
                });
  rows = legend.rows;
  return legend.svg;
}

// The expected values' labels of a distribution, above its plot: each in
// the first row where it runs into no other, rows `expectedRow` apart.
constexpr double expectedRow = 18;
struct ExpectedLabel {
  double x;     // of the value's line
  double left;  // of the text
  std::size_t row;
  std::string text;
};
// Needs only px and the area's right edge, so distributionAreas can call it before the plot's top
// and axis are known. distributionSvg calls it again with the same x range and width and so gets
// the same rows.
std::vector<ExpectedLabel> expectedLabels(const DistributionChart& chart, const Frame& frame) {
  struct Span {
    double x0, x1;
  };
  std::vector<std::vector<Span>> rows;
  std::vector<ExpectedLabel> labels;
  for (const DistributionSeries& series : chart.series) {
    const double x = frame.px(series.expected);
    const std::string text = "expected " + svgNumber(series.expected);
    const double width = textWidth(text, labelSize);
    double left = x + 8;
    if (left + width > frame.area.right - 4) left = x - 8 - width;
    // Covers the text, 6 pixels either side of the line, and 4 of air. For x = 300 and a text 90
    // wide, the text runs from 308 to 398 and the span from 290 to 402; a like label at x = 350
    // spans from 340 and so needs another row.
    const Span span{std::min(left, x - 6) - 4, std::max(left + width, x + 6) + 4};  // and its mark
    std::size_t row = 0;
    // The search ends at the latest one past the last row, which is then opened as a new, empty
    // one.
    while (row < rows.size() && std::any_of(rows[row].begin(), rows[row].end(), [&](const Span& o) {
             return span.x0 < o.x1 && o.x0 < span.x1;
           })) {
      ++row;
    }
    if (row == rows.size()) rows.emplace_back();
    rows[row].push_back(span);
    labels.push_back({x, left, row, text});
  }
  return labels;
}

}  // namespace

PlotArea svgPlotArea(const LineChart& chart) {
  PlotArea area;
  area.left = plotLeft;
  area.right = rightEdge - endLabelRoom(chart);
  // The row for "never" pushes the whole plot down by 26 pixels; the plot's height stays the same.
  area.top = svgHeaderBottom(chart.subtitle) + (hasNever(chart) ? neverRow : 0);
  area.bottom = area.top + plotHeight;
  return area;
}

std::string lineChartSvg(const LineChart& chart) {
  const ValueAxis yAxis = chartYAxis(chart, 8, false);
  // The range comes from the first and last x, so xs must be in order for the points to stay
  // inside the plot. Without any x it is 0 to 1, which keeps the ticks defined.
  const double x0 = chart.xs.empty() ? 0 : chart.xs.front();
  const double x1 = chart.xs.empty() ? 1 : chart.xs.back();
  const Ticks xTicks = roundTicks(x0, x1, 11);
  const Frame frame{svgPlotArea(chart), x0, x1, &yAxis};

  std::string body;
  std::string yName = chart.yLabel;
  if (yAxis.log) yName += " (log scale)";
  body += axes(frame, xTicks, yAxis, chart.xLabel, yName);
  if (hasNever(chart)) body += neverMarks(chart, frame);
  std::vector<std::string> names;
  for (std::size_t s = 0; s < chart.series.size(); ++s) {
    const ChartSeries& series = chart.series[s];
    names.push_back(series.name);
    const SeriesLook look = seriesLook(static_cast<int>(s));
    const std::size_t n = std::min(series.ys.size(), chart.xs.size());
    // Anything absent, not finite or not held by the axis breaks the line instead of being
    // bridged.
    const auto drawn = [&](std::size_t i) {
      return series.ys[i] && std::isfinite(*series.ys[i]) && yAxis.holds(*series.ys[i]);
    };
    body += "<g>\n";
    // One polyline per unbroken run of values.
    std::string points;
    // Empty points mean that no run is open, so several gaps in a row write nothing.
    const auto flush = [&] {
      if (!points.empty())
        body += "<polyline points=\"" + points + "\" " + svgStroke(look) + "/>\n";
      points.clear();
    };
    for (std::size_t i = 0; i < n; ++i) {
      if (!drawn(i)) {
        flush();
        continue;
      }
      if (!points.empty()) points += ' ';
      points += svgNumber(frame.px(chart.xs[i])) + "," + svgNumber(frame.py(*series.ys[i]));
    }
    // Writes the run that reaches the last point, which no gap has closed.
    flush();
    // Rounds n / 40 up: 100 points give 139 / 40 = 3, so the candidates are 0, 3, up to 99, 34
    // marks in all. Up to 40 points each get their own.
    const std::size_t every = std::max<std::size_t>(1, (n + 39) / 40);
    for (std::size_t i = 0; i < n; i += every) {
      if (drawn(i)) body += svgMark(look, frame.px(chart.xs[i]), frame.py(*series.ys[i]));
    }
    body += "</g>\n";
  }
  body += crossingMarks(chart, frame);
  body += endLabels(chart, frame);
  int rows = 0;
  body += lineLegend(names, frame.area, rows);
  return svgHeader(chart.title, chart.subtitle, pictureWidth, pictureHeight(frame.area, rows)) +
         body + "</svg>\n";
}

// Widths are settled before heights: the labels' rows depend on the plot's width, and the top of
// both plots depends on the number of rows.
DistributionAreas distributionAreas(const DistributionChart& chart) {
  DistributionAreas areas;
  const double bars = static_cast<double>(std::max<std::size_t>(chart.series.size(), 1));
  areas.zero.left = plotLeft;
  // Each bar takes 20 pixels. Three series give a right edge of 90 + 12 + 60 = 162 and a main plot
  // starting at 226; the 64 pixels between hold that plot's tick labels.
  areas.zero.right = plotLeft + 12 + 20 * bars;
  areas.plot.left = areas.zero.right + 64;
  areas.plot.right = 770;
  // Below the rows of the expected values' labels.
  const double x0 = chart.edges.empty() ? 0 : chart.edges.front();
  // Fewer than two edges span no range, so it is widened to 1. distributionSvg derives the same
  // range, and the two must agree or its labels may need more rows than are counted here.
  const double x1 = chart.edges.size() < 2 ? x0 + 1 : chart.edges.back();
  std::size_t rows = 0;
  for (const ExpectedLabel& label : expectedLabels(chart, Frame{areas.plot, x0, x1, nullptr})) {
    rows = std::max(rows, label.row + 1);
  }
  // Two rows put the top at the header's bottom - 8 + 36 = + 28, while the lower row's baseline is
  // at + 4 + 18 = + 22, so the text ends 6 pixels above the plot.
  const double top = svgHeaderBottom("") - 8 + expectedRow * static_cast<double>(rows);
  areas.zero.top = areas.plot.top = top;
  areas.zero.bottom = areas.plot.bottom = top + plotHeight;
  return areas;
}

std::string distributionSvg(const DistributionChart& chart) {
  const DistributionAreas areas = distributionAreas(chart);
  double high = 0;
  double highZero = 0;
  for (const DistributionSeries& series : chart.series) {
    for (double p : series.chances) high = std::max(high, p);
    highZero = std::max(highZero, series.zeroChance);
  }
  // The 0 gives the axis its lower end, and the 1 keeps the range from shrinking to a point when
  // no chance is above 0. The bars' axis does the same with 0.01.
  const std::vector<double> chances = {0, high > 0 ? high : 1};
  const ValueAxis yAxis = valueAxis(chances, ScaleChoice::linear, true, 8, false);
  const std::vector<double> zeros = {0, highZero > 0 ? highZero : 0.01};
  const ValueAxis zeroAxis = valueAxis(zeros, ScaleChoice::linear, true, 6, false);
  const double x0 = chart.edges.empty() ? 0 : chart.edges.front();
  const double x1 = chart.edges.size() < 2 ? x0 + 1 : chart.edges.back();
  const Ticks xTicks = roundTicks(x0, x1, 11);
  const Frame frame{areas.plot, x0, x1, &yAxis};
  // Only py is called on this frame, as the bars are placed by fixed steps and not by an x value.
  const Frame zeroFrame{areas.zero, 0, 1, &zeroAxis};

  std::string body = axes(frame, xTicks, yAxis, "damage of one hit (0 apart)", "chance");
  // The chance of 0: a bar per set-up, on its own scale.
  const PlotArea& z = areas.zero;
  body += "<g stroke=\"" + std::string(ink::grid) + "\" stroke-width=\"1\">\n";
  for (double v : zeroAxis.ticks) {
    const std::string at = svgNumber(zeroFrame.py(v));
    body += "<line x1=\"" + svgNumber(z.left) + "\" y1=\"" + at + "\" x2=\"" + svgNumber(z.right) +
            "\" y2=\"" + at + "\"/>\n";
  }
  body += "</g>\n<rect x=\"" + svgNumber(z.left) + "\" y=\"" + svgNumber(z.top) + "\" width=\"" +
          svgNumber(z.right - z.left) + "\" height=\"" + svgNumber(z.bottom - z.top) +
          "\" fill=\"none\" stroke=\"" + ink::frame + "\" stroke-width=\"1\"/>\n<g fill=\"" +
          ink::text + "\">\n";
  for (double v : zeroAxis.ticks) {
    body +=
        svgText(z.left - 8, zeroFrame.py(v) + 4, xmlText(zeroAxis.label(v)), "text-anchor=\"end\"");
  }
  body += svgText((z.left + z.right) / 2, z.bottom + 18, "0", "text-anchor=\"middle\"");
  body += svgText((z.left + z.right) / 2, z.bottom + 42, "damage 0", "text-anchor=\"middle\"");
  body += "</g>\n";
  for (std::size_t s = 0; s < chart.series.size(); ++s) {
    const SeriesLook look = seriesLook(static_cast<int>(s));
    // Bars are 16 wide, one every 20 pixels. With three series the last ends at 90 + 8 + 40 + 16 =
    // 154, 8 short of the frame at 162; the 20 must match the one in distributionAreas.
    const double left = z.left + 8 + 20 * static_cast<double>(s);
    const double top = zeroFrame.py(chart.series[s].zeroChance);
    body += "<rect x=\"" + svgNumber(left) + "\" y=\"" + svgNumber(top) +
            "\" width=\"16\" height=\"" + svgNumber(z.bottom - top) + "\" fill=\"" + look.colour +
            "\"/>\n";
    // The mark stands 8 pixels above its bar, and the min keeps it that far above the floor when
    // the bar has no height.
    body += svgMark(look, left + 8, std::min(top, z.bottom) - 8);
  }

  // The distributions, each with its expected value's line from its label
  // above the plot down through it.
  const std::vector<ExpectedLabel> labels = expectedLabels(chart, frame);
  std::vector<std::string> names;
  for (std::size_t s = 0; s < chart.series.size(); ++s) {
    const DistributionSeries& series = chart.series[s];
    names.push_back(series.name);
    const SeriesLook look = seriesLook(static_cast<int>(s));
    const std::size_t bins = std::min(series.chances.size(), chart.edges.size() - 1);
    // Starts and ends at chance 0 and gives each bin two points at one height, which makes the
    // steps. Edges 0, 10, 20 with chances 0.2 and 0.1 give (0, 0), (0, 0.2), (10, 0.2), (10, 0.1),
    // (20, 0.1), (20, 0).
    std::string points = svgNumber(frame.px(x0)) + "," + svgNumber(frame.py(0));
    for (std::size_t i = 0; i < bins; ++i) {
      const std::string y = svgNumber(frame.py(series.chances[i]));
      points += " " + svgNumber(frame.px(chart.edges[i])) + "," + y;
      points += " " + svgNumber(frame.px(chart.edges[i + 1])) + "," + y;
    }
    points += " " + svgNumber(frame.px(x1)) + "," + svgNumber(frame.py(0));
    body += "<g>\n<polyline points=\"" + points + "\" " + svgStroke(look) + "/>\n";
    // expectedLabels adds one label per series in chart order, so s fits both lists.
    const ExpectedLabel& label = labels[s];
    // Row 0 is the highest. The offset and the row height must match the room that
    // distributionAreas keeps above the plot.
    const double baseline = svgHeaderBottom("") + 4 + expectedRow * static_cast<double>(label.row);
    body += "<line x1=\"" + svgNumber(label.x) + "\" y1=\"" + svgNumber(baseline - 4) + "\" x2=\"" +
            svgNumber(label.x) + "\" y2=\"" + svgNumber(areas.plot.bottom) + "\" stroke=\"" +
            look.colour + "\" stroke-width=\"2\" stroke-dasharray=\"5 3\"/>\n";
    body += svgMark(look, label.x, baseline - 4);
    body += svgText(label.left, baseline, xmlText(label.text),
                    "fill=\"" + std::string(look.colour) + "\"");
    body += "</g>\n";
  }
  int legendRows = 0;
  // The legend starts under the bars at 90 and not under the main plot, so its columns get the
  // whole width up to 780.
  PlotArea legendArea = areas.zero;
  legendArea.bottom = areas.plot.bottom;
  body += lineLegend(names, legendArea, legendRows);
  return svgHeader(chart.title, "", pictureWidth, pictureHeight(areas.plot, legendRows)) + body +
         "</svg>\n";
}
