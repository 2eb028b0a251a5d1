#include "charts/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "charts/chart_scale.h"
#include "charts/chart_text.h"

namespace {

constexpr SeriesLook looks[] = {
    {"#0072B2", "", "circle"},      {"#D55E00", "8 4", "square"},
    {"#009E73", "2 3", "triangle"}, {"#CC79A7", "10 3 2 3", "diamond"},
    {"#E69F00", "4 4", "down"},     {"#56B4E9", "12 3 3 3 3 3", "plus"},
    {"#000000", "1 3", "cross"},    {"#F0E442", "6 2", "ring"},
};

constexpr double pictureWidth = 800;
constexpr double plotLeft = 90;
constexpr double plotRight = 770;
constexpr double plotTop = 60;
constexpr double plotBottom = 390;
constexpr double legendTop = 455;
constexpr double legendRow = 24;
constexpr int legendColumns = 3;

std::string number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

struct Frame {
  double x0, x1, y0, y1;
  double px(double x) const {
    return x1 == x0 ? (plotLeft + plotRight) / 2
                    : plotLeft + (x - x0) / (x1 - x0) * (plotRight - plotLeft);
  }
  double py(double y) const { return plotBottom - (y - y0) / (y1 - y0) * (plotBottom - plotTop); }
};

double pictureHeight(std::size_t series) {
  const auto rows = (series + legendColumns - 1) / legendColumns;
  return legendTop + legendRow * static_cast<double>(std::max<std::size_t>(rows, 1)) + 10;
}

std::string header(const std::string& title, double height) {
  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(pictureWidth) +
         "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(pictureWidth) + " " +
         number(height) + "\" font-family=\"sans-serif\" font-size=\"13\">\n";
  out += "<title>" + xmlText(title) + "</title>\n";
  out += "<rect x=\"0\" y=\"0\" width=\"" + number(pictureWidth) + "\" height=\"" + number(height) +
         "\" fill=\"#ffffff\"/>\n";
  out += "<text x=\"" + number(pictureWidth / 2) +
         "\" y=\"30\" text-anchor=\"middle\" font-size=\"17\" font-weight=\"bold\">" +
         xmlText(title) + "</text>\n";
  return out;
}

// Gridlines and labels at the ticks of both axes, the frame, the axes' names.
std::string axes(const Frame& frame, const Ticks& xTicks, const Ticks& yTicks, bool yPercent,
                 const std::string& xName, const std::string& yName) {
  std::string out = "<g stroke=\"#d9d9d9\" stroke-width=\"1\">\n";
  for (double v : yTicks.values) {
    const std::string y = number(frame.py(v));
    out += "<line x1=\"" + number(plotLeft) + "\" y1=\"" + y + "\" x2=\"" + number(plotRight) +
           "\" y2=\"" + y + "\"/>\n";
  }
  for (double v : xTicks.values) {
    if (v < frame.x0 - 1e-9 * xTicks.step || v > frame.x1 + 1e-9 * xTicks.step) continue;
    const std::string x = number(frame.px(v));
    out += "<line x1=\"" + x + "\" y1=\"" + number(plotTop) + "\" x2=\"" + x + "\" y2=\"" +
           number(plotBottom) + "\"/>\n";
  }
  out += "</g>\n";
  out += "<rect x=\"" + number(plotLeft) + "\" y=\"" + number(plotTop) + "\" width=\"" +
         number(plotRight - plotLeft) + "\" height=\"" + number(plotBottom - plotTop) +
         "\" fill=\"none\" stroke=\"#333333\" stroke-width=\"1\"/>\n";
  out += "<g fill=\"#222222\">\n";
  for (double v : yTicks.values) {
    out += "<text x=\"" + number(plotLeft - 8) + "\" y=\"" + number(frame.py(v) + 4) +
           "\" text-anchor=\"end\">" + xmlText(tickLabel(v, yTicks.step, yPercent)) + "</text>\n";
  }
  for (double v : xTicks.values) {
    if (v < frame.x0 - 1e-9 * xTicks.step || v > frame.x1 + 1e-9 * xTicks.step) continue;
    out += "<text x=\"" + number(frame.px(v)) + "\" y=\"" + number(plotBottom + 18) +
           "\" text-anchor=\"middle\">" + xmlText(tickLabel(v, xTicks.step, false)) + "</text>\n";
  }
  out += "<text x=\"" + number((plotLeft + plotRight) / 2) + "\" y=\"" + number(plotBottom + 42) +
         "\" text-anchor=\"middle\">" + xmlText(xName) + "</text>\n";
  out += "<text x=\"22\" y=\"" + number((plotTop + plotBottom) / 2) +
         "\" text-anchor=\"middle\" transform=\"rotate(-90 22 " +
         number((plotTop + plotBottom) / 2) + ")\">" + xmlText(yName) + "</text>\n";
  out += "</g>\n";
  return out;
}

std::string markAt(const SeriesLook& look, double x, double y) {
  const std::string c = look.colour;
  const auto at = [&](double dx, double dy) { return number(x + dx) + "," + number(y + dy); };
  const std::string mark = look.mark;
  if (mark == "circle") {
    return "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"4\" fill=\"" + c +
           "\"/>\n";
  }
  if (mark == "ring") {
    return "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"4\" fill=\"#ffffff\" " +
           "stroke=\"" + c + "\" stroke-width=\"2\"/>\n";
  }
  if (mark == "square") {
    return "<rect x=\"" + number(x - 3.5) + "\" y=\"" + number(y - 3.5) +
           "\" width=\"7\" height=\"7\" fill=\"" + c + "\"/>\n";
  }
  if (mark == "plus" || mark == "cross") {
    const double d = 4.5;
    const bool plus = mark == "plus";
    return "<path d=\"M" + (plus ? at(-d, 0) : at(-d, -d)) + "L" + (plus ? at(d, 0) : at(d, d)) +
           "M" + (plus ? at(0, -d) : at(-d, d)) + "L" + (plus ? at(0, d) : at(d, -d)) +
           "\" stroke=\"" + c + "\" stroke-width=\"2\" fill=\"none\"/>\n";
  }
  std::string points;
  if (mark == "triangle") points = at(0, -5) + " " + at(4.5, 3.5) + " " + at(-4.5, 3.5);
  if (mark == "down") points = at(0, 5) + " " + at(4.5, -3.5) + " " + at(-4.5, -3.5);
  if (mark == "diamond") points = at(0, -5) + " " + at(5, 0) + " " + at(0, 5) + " " + at(-5, 0);
  return "<polygon points=\"" + points + "\" fill=\"" + c + "\"/>\n";
}

std::string strokeOf(const SeriesLook& look) {
  std::string out = "fill=\"none\" stroke=\"" + std::string(look.colour) +
                    "\" stroke-width=\"2.5\" stroke-linejoin=\"round\"";
  if (*look.dash != 0) out += " stroke-dasharray=\"" + std::string(look.dash) + "\"";
  return out;
}

std::string legend(const std::vector<std::string>& names) {
  std::string out = "<g>\n";
  const double columnWidth = (plotRight - plotLeft) / legendColumns;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const SeriesLook look = seriesLook(static_cast<int>(i));
    const double x = plotLeft + columnWidth * static_cast<double>(i % legendColumns);
    const double y = legendTop + legendRow * static_cast<double>(i / legendColumns);
    out += "<line x1=\"" + number(x) + "\" y1=\"" + number(y) + "\" x2=\"" + number(x + 36) +
           "\" y2=\"" + number(y) + "\" " + strokeOf(look) + "/>\n";
    out += markAt(look, x + 18, y);
    out += "<text x=\"" + number(x + 44) + "\" y=\"" + number(y + 4) + "\" fill=\"#222222\">" +
           xmlText(names[i]) + "</text>\n";
  }
  out += "</g>\n";
  return out;
}

}  // namespace

SeriesLook seriesLook(int i) { return looks[i % chartSeriesLimit]; }

PlotArea svgPlotArea() { return {plotLeft, plotRight, plotTop, plotBottom}; }

std::string lineChartSvg(const LineChart& chart) {
  double low = INFINITY;
  double high = -INFINITY;
  for (const ChartSeries& series : chart.series) {
    for (const std::optional<double>& y : series.ys) {
      if (!y || !std::isfinite(*y)) continue;
      low = std::min(low, *y);
      high = std::max(high, *y);
    }
  }
  if (low > high) low = 0, high = 1;
  const Ticks yTicks = roundTicks(low, high, 8);
  const double x0 = chart.xs.empty() ? 0 : chart.xs.front();
  const double x1 = chart.xs.empty() ? 1 : chart.xs.back();
  const Ticks xTicks = roundTicks(x0, x1, 11);
  const Frame frame{x0, x1, yTicks.low, yTicks.high};

  std::string out = header(chart.title, pictureHeight(chart.series.size()));
  out += axes(frame, xTicks, yTicks, chart.yIsChance, chart.xLabel, chart.yLabel);
  std::vector<std::string> names;
  for (std::size_t s = 0; s < chart.series.size(); ++s) {
    const ChartSeries& series = chart.series[s];
    names.push_back(series.name);
    const SeriesLook look = seriesLook(static_cast<int>(s));
    const std::size_t n = std::min(series.ys.size(), chart.xs.size());
    out += "<g>\n";
    // One polyline per unbroken run of values.
    std::string points;
    const auto flush = [&] {
      if (!points.empty()) out += "<polyline points=\"" + points + "\" " + strokeOf(look) + "/>\n";
      points.clear();
    };
    for (std::size_t i = 0; i < n; ++i) {
      if (!series.ys[i] || !std::isfinite(*series.ys[i])) {
        flush();
        continue;
      }
      if (!points.empty()) points += ' ';
      points += number(frame.px(chart.xs[i])) + "," + number(frame.py(*series.ys[i]));
    }
    flush();
    const std::size_t every = std::max<std::size_t>(1, (n + 39) / 40);
    for (std::size_t i = 0; i < n; i += every) {
      if (!series.ys[i] || !std::isfinite(*series.ys[i])) continue;
      out += markAt(look, frame.px(chart.xs[i]), frame.py(*series.ys[i]));
    }
    out += "</g>\n";
  }
  out += legend(names);
  out += "</svg>\n";
  return out;
}

std::string distributionSvg(const DistributionChart& chart) {
  double high = 0;
  for (const DistributionSeries& series : chart.series) {
    for (double p : series.chances) high = std::max(high, p);
  }
  if (high <= 0) high = 1;
  const Ticks yTicks = roundTicks(0, high, 8);
  const double x0 = chart.edges.empty() ? 0 : chart.edges.front();
  const double x1 = chart.edges.size() < 2 ? x0 + 1 : chart.edges.back();
  const Ticks xTicks = roundTicks(x0, x1, 11);
  const Frame frame{x0, x1, yTicks.low, yTicks.high};

  std::string out = header(chart.title, pictureHeight(chart.series.size()));
  out += axes(frame, xTicks, yTicks, true, "damage of one hit", "chance");
  std::vector<std::string> names;
  for (std::size_t s = 0; s < chart.series.size(); ++s) {
    const DistributionSeries& series = chart.series[s];
    names.push_back(series.name);
    const SeriesLook look = seriesLook(static_cast<int>(s));
    const std::size_t bins = std::min(series.chances.size(), chart.edges.size() - 1);
    std::string points = number(frame.px(x0)) + "," + number(frame.py(0));
    for (std::size_t i = 0; i < bins; ++i) {
      const std::string y = number(frame.py(series.chances[i]));
      points += " " + number(frame.px(chart.edges[i])) + "," + y;
      points += " " + number(frame.px(chart.edges[i + 1])) + "," + y;
    }
    points += " " + number(frame.px(x1)) + "," + number(frame.py(0));
    out += "<g>\n<polyline points=\"" + points + "\" " + strokeOf(look) + "/>\n";
    const std::string x = number(frame.px(series.expected));
    out += "<line x1=\"" + x + "\" y1=\"" + number(plotTop) + "\" x2=\"" + x + "\" y2=\"" +
           number(plotBottom) + "\" stroke=\"" + look.colour +
           "\" stroke-width=\"2\" stroke-dasharray=\"5 3\"/>\n";
    out += markAt(look, frame.px(series.expected), plotTop + 8 + 14 * static_cast<double>(s));
    out += "<text x=\"" + number(frame.px(series.expected) + 8) + "\" y=\"" +
           number(plotTop + 12 + 14 * static_cast<double>(s)) + "\" fill=\"" + look.colour + "\">" +
           xmlText("expected " + number(series.expected)) + "</text>\n</g>\n";
  }
  out += legend(names);
  out += "</svg>\n";
  return out;
}
