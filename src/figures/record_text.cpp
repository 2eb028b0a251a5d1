#include "figures/record_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "setups/set_up_text.h"

namespace {

// The shortest text that reads back to the same double.
std::string doubleText(double v) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

// The double a record holds for the number: a Single as the double its
// shortest text reads as (0.1f as 0.1), which reads back to the Single as a
// Single and through a double alike; so the CSV field and the JSON number,
// both written from this double, are one text.
double recordValue(RecordNumber v) {
  if (!v.single || !std::isfinite(v.value)) return v.value;
  const std::string text = valueText(static_cast<Single>(v.value));
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// nlohmann-json writes a double with Grisu2, which now and then takes a digit
// more than needed; every number with a fraction or an exponent is written
// again as the shortest text that reads back to the same double.
std::string withShortestNumbers(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < text.size()) {
        out += text[++i];
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
      out += c;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) {
      out += c;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() &&
           std::string_view("0123456789+-.eE").find(text[end]) != std::string_view::npos) {
      ++end;
    }
    const std::string token = text.substr(i, end - i);
    if (token.find_first_of(".eE") == std::string::npos) {
      out += token;
    } else {
      out += doubleText(std::strtod(token.c_str(), nullptr));
    }
    i = end - 1;
  }
  return out;
}

}  // namespace

std::string shortestNumber(RecordNumber v) { return doubleText(recordValue(v)); }

std::string csvFigure(const std::optional<RecordNumber>& v) {
  return v ? shortestNumber(*v) : std::string();
}

std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string csvText(std::string_view outside) {
  if (!outside.empty() &&
      std::string_view("=+-@").find(outside.front()) != std::string_view::npos) {
    return csvField("'" + std::string(outside));
  }
  return csvField(outside);
}

nlohmann::ordered_json jsonNumber(RecordNumber v) {
  const double value = recordValue(v);
  if (std::trunc(value) == value && std::fabs(value) < 0x1p53 &&
      !(value == 0 && std::signbit(value))) {
    return static_cast<std::int64_t>(value);
  }
  return value;
}

nlohmann::ordered_json jsonFigure(const std::optional<RecordNumber>& v) {
  return v ? jsonNumber(*v) : nlohmann::ordered_json(nullptr);
}

std::string jsonDocument(const nlohmann::ordered_json& root) {
  return withShortestNumbers(
             root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) +
         "\n";
}
