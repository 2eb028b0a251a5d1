#include "sweep/sweep_output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "charts/chart_text.h"
#include "charts/svg_chart.h"
#include "charts/terminal_chart.h"
#include "figures/record_text.h"
#include "setups/set_up_text.h"
#include "sweep/sweep_crossings.h"

namespace {

constexpr int columnWidth = 12;

std::string format(const char* pattern, double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, v);
  return buffer;
}

// A chance as a percentage that never shows a chance that is not certain as
// 100%, nor a possible one as 0%.
std::string percentText(double p) {
  if (p < 1 && p >= 0.9995) return ">99.9%";
  if (p > 0 && p < 0.0005) return "<0.1%";
  return format("%.1f%%", 100 * p);
}

std::string figureText(const std::optional<double>& v, const SweepFigure& figure) {
  if (!v) return figure.kind == FigureKind::hitsToKill ? "never" : "-";
  if (isChance(figure)) return percentText(*v);
  if (std::fabs(*v) >= 1e9) return format("%.4g", *v);
  return format("%.2f", *v);
}

std::string padLeft(const std::string& text, int columns) {
  return std::string(static_cast<std::size_t>(std::max(0, columns - textColumns(text))), ' ') +
         text;
}

void trimLine(std::string& out) {
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out += '\n';
}

std::string fieldText(const SweepResult& result) {
  return std::string(fieldName(result.range.field));
}

template <class T>
nlohmann::ordered_json jsonOptional(const std::optional<T>& v) {
  if (!v) return nullptr;
  return jsonNumber(static_cast<double>(*v));
}

template <class T>
std::string csvNumber(const std::optional<T>& v) {
  return v ? shortestNumber(static_cast<double>(*v)) : std::string();
}

}  // namespace

std::string sweepTitle(const SweepResult& result) {
  std::string title = figureTitle(result.figure) + " by " + fieldText(result);
  if (result.enemyHp && needsEnemyHp(result.figure)) {
    title += " (enemy hit points " + format("%.10g", *result.enemyHp) + ")";
  }
  return title;
}

LineChart sweepChart(const SweepResult& result) {
  LineChart chart;
  chart.title = sweepTitle(result);
  chart.xLabel = fieldText(result);
  chart.yLabel = figureTitle(result.figure);
  chart.yIsChance = isChance(result.figure);
  for (Single v : result.range.values) chart.xs.push_back(v);
  for (const SweepSeries& series : result.series) {
    ChartSeries line{series.name, {}};
    for (const PointResult& point : series.points) line.ys.push_back(point.figure);
    chart.series.push_back(std::move(line));
  }
  return chart;
}

std::string sweepText(const SweepResult& result, const SweepTextStyle& style) {
  std::string out = terminalText(sweepTitle(result), style.utf8) + "\n\n";

  std::vector<std::string> names;
  std::vector<int> widths;
  int firstWidth = std::max(columnWidth, static_cast<int>(fieldText(result).size()));
  for (Single v : result.range.values) {
    firstWidth = std::max(firstWidth, static_cast<int>(valueText(v).size()));
  }
  for (const SweepSeries& series : result.series) {
    names.push_back(terminalText(series.name, style.utf8));
    // One column to spare for the mark of the best.
    int width = std::max(columnWidth, textColumns(names.back()) + 1);
    for (const PointResult& point : series.points) {
      width = std::max(width, textColumns(figureText(point.figure, result.figure)) + 1);
    }
    widths.push_back(width);
  }
  std::string line = padLeft(fieldText(result), firstWidth);
  for (std::size_t s = 0; s < names.size(); ++s) {
    line += " " + padLeft(names[s], widths[s] - 1) + " ";
  }
  trimLine(line);
  out += line;

  const bool higher = higherIsBetter(result.figure);
  for (std::size_t v = 0; v < result.range.values.size(); ++v) {
    std::optional<double> best;
    bool allLevel = true;  // then no set-up is better than another
    for (const SweepSeries& series : result.series) {
      const std::optional<double>& f = series.points[v].figure;
      if (f != result.series.front().points[v].figure) allLevel = false;
      if (f && (!best || (higher ? *f > *best : *f < *best))) best = f;
    }
    line = padLeft(valueText(result.range.values[v]), firstWidth);
    for (std::size_t s = 0; s < result.series.size(); ++s) {
      const std::optional<double>& f = result.series[s].points[v].figure;
      const std::string text = padLeft(figureText(f, result.figure), widths[s] - 1);
      // Every set-up that reaches the best is marked, unless they all do.
      const bool marked = f && best && *f == *best && !allLevel;
      if (marked && style.marks.hasBold()) {
        line += " " + style.marks.boldOn + text + style.marks.plain + " ";
      } else {
        line += " " + text + (marked ? "*" : " ");
      }
    }
    trimLine(line);
    out += line;
  }

  out += "\n";
  LineChart chart = sweepChart(result);
  chart.title.clear();  // said above the table
  TerminalStyle chartStyle;
  chartStyle.width = style.width;
  chartStyle.utf8 = style.utf8;
  chartStyle.marks = style.marks;
  out += terminalChart(chart, chartStyle);

  const std::vector<Crossing> crossings = findCrossings(result);
  if (!crossings.empty()) out += "\n";
  for (const Crossing& crossing : crossings) {
    out += terminalText(crossingNote(result, crossing), style.utf8) + "\n";
  }
  return out;
}

std::string sweepCsv(const SweepResult& result) {
  const bool kill = result.enemyHp.has_value();
  std::string out = "set-up,mode,field,value,expected,sd,smallest,largest,p5,p50,p95,zero-chance";
  if (kill) out += ",hits-to-kill,hits-50,hits-90,hits-99";
  out += ",figure\r\n";
  for (const SweepSeries& series : result.series) {
    for (std::size_t v = 0; v < series.points.size(); ++v) {
      const PointResult& point = series.points[v];
      std::string row = csvField(series.name) + "," + std::string(modeName(series.setUp.mode)) +
                        "," + fieldText(result) + "," +
                        shortestNumber(static_cast<double>(result.range.values[v]));
      const std::optional<HitFigures>& f = point.figures;
      const auto add = [&](const auto& value) { row += "," + csvNumber(value); };
      const auto known = [&](auto member) {
        return f ? std::optional<double>(static_cast<double>((*f).*member)) : std::nullopt;
      };
      add(known(&HitFigures::expected));
      add(known(&HitFigures::sd));
      add(known(&HitFigures::smallest));
      add(known(&HitFigures::largest));
      add(known(&HitFigures::p5));
      add(known(&HitFigures::p50));
      add(known(&HitFigures::p95));
      add(known(&HitFigures::zeroChance));
      if (kill) {
        const KillFigures* k = f && f->kill ? &*f->kill : nullptr;
        add(k ? k->hitsToKill : std::nullopt);
        add(k ? k->hits50 : std::nullopt);
        add(k ? k->hits90 : std::nullopt);
        add(k ? k->hits99 : std::nullopt);
      }
      add(point.figure);
      out += row + "\r\n";
    }
  }
  return out;
}

std::string sweepJson(const SweepResult& result, std::string_view version) {
  using nlohmann::ordered_json;
  ordered_json root;
  root["program"] = "damage-estimator";
  root["version"] = std::string(version);
  root["field"] = fieldText(result);
  root["from"] = jsonNumber(result.range.from);
  root["to"] = jsonNumber(result.range.to);
  root["step"] = jsonNumber(result.range.step);
  root["figure"] = figureName(result.figure);
  root["enemy-hp"] = result.enemyHp ? jsonNumber(*result.enemyHp) : ordered_json(nullptr);
  ordered_json records = ordered_json::array();
  for (const SweepSeries& series : result.series) {
    for (std::size_t v = 0; v < series.points.size(); ++v) {
      const PointResult& point = series.points[v];
      const std::optional<HitFigures>& f = point.figures;
      ordered_json record;
      record["set-up"] = series.name;
      record["mode"] = std::string(modeName(series.setUp.mode));
      record["value"] = jsonNumber(result.range.values[v]);
      const auto put = [&](const char* key, auto member) {
        record[key] = f ? jsonNumber(static_cast<double>((*f).*member)) : ordered_json(nullptr);
      };
      put("expected", &HitFigures::expected);
      put("sd", &HitFigures::sd);
      put("smallest", &HitFigures::smallest);
      put("largest", &HitFigures::largest);
      put("p5", &HitFigures::p5);
      put("p50", &HitFigures::p50);
      put("p95", &HitFigures::p95);
      put("zero-chance", &HitFigures::zeroChance);
      if (result.enemyHp) {
        const KillFigures* k = f && f->kill ? &*f->kill : nullptr;
        record["hits-to-kill"] = k ? jsonOptional(k->hitsToKill) : ordered_json(nullptr);
        record["hits-50"] = k ? jsonOptional(k->hits50) : ordered_json(nullptr);
        record["hits-90"] = k ? jsonOptional(k->hits90) : ordered_json(nullptr);
        record["hits-99"] = k ? jsonOptional(k->hits99) : ordered_json(nullptr);
      }
      record["figure"] = jsonOptional(point.figure);
      records.push_back(std::move(record));
    }
  }
  root["records"] = std::move(records);
  return jsonDocument(root);
}

std::string sweepSvg(const SweepResult& result) { return lineChartSvg(sweepChart(result)); }
