#include "figures/record_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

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
      out += shortestNumber(std::strtod(token.c_str(), nullptr));
    }
    i = end - 1;
  }
  return out;
}

}  // namespace

std::string shortestNumber(double v) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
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

nlohmann::ordered_json jsonNumber(double v) {
  if (std::trunc(v) == v && std::fabs(v) < 0x1p53 && !(v == 0 && std::signbit(v))) {
    return static_cast<std::int64_t>(v);
  }
  return v;
}

std::string jsonDocument(const nlohmann::ordered_json& root) {
  return withShortestNumbers(
             root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) +
         "\n";
}
