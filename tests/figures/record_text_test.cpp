// The one number writer and the one text writer of every command's records.
#include "figures/record_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "setups/set_up_text.h"

namespace {

// A Single written for a record: the shortest text that reads back to it,
// read back here as a program would, as a Single and through a double.
TEST(RecordText, SinglesAsTheShortestTextThatReadsBack) {
  struct Case {
    const char* why;
    Single value;
    const char* text;
  };
  const Case cases[] = {
      {"a field typed as 0.1", 0.1f, "0.1"},
      {"a damage of two decimals", 22.15f, "22.15"},
      {"a whole damage", 60.0f, "60"},
      {"a large whole one, exact", 123456792.0f, "123456792"},
      {"an exponent", 3.0e38f, "3e+38"},
      {"the largest Single", std::numeric_limits<Single>::max(), "3.4028235e+38"},
      {"the smallest normal Single", std::numeric_limits<Single>::min(), "1.1754944e-38"},
      {"the smallest subnormal", std::numeric_limits<Single>::denorm_min(), "1e-45"},
      {"a negative one", -2.5f, "-2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string text = shortestNumber(c.value);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr)),
              std::bit_cast<std::uint32_t>(c.value));
    EXPECT_EQ(static_cast<Single>(std::strtod(text.c_str(), nullptr)), c.value);
    // The same digits as `show` writes the value of a field.
    EXPECT_EQ(std::strtod(valueText(c.value).c_str(), nullptr), std::strtod(text.c_str(), nullptr));
    // JSON writes the one text too.
    EXPECT_EQ(jsonDocument(jsonNumber(c.value)), text + "\n");
  }
}

// A figure worked out in double keeps every digit a double needs.
TEST(RecordText, DoublesAsTheShortestTextThatReadsBack) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.1, "0.1"},
      {static_cast<double>(0.1f), "0.10000000149011612"},  // a Single's exact value, as a double
      {1e21, "1e+21"},
      {-0.5, "-0.5"},
      {124.72374949203109, "124.72374949203109"},
      {5e-324, "5e-324"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(shortestNumber(c.value), c.text);
    EXPECT_EQ(jsonDocument(jsonNumber(c.value)), std::string(c.text) + "\n");
  }
  EXPECT_EQ(shortestNumber(147), "147");
  EXPECT_EQ(jsonDocument(jsonNumber(147.0)), "147\n");
  EXPECT_EQ(csvFigure(std::nullopt), "");
  EXPECT_TRUE(jsonFigure(std::nullopt).is_null());
  EXPECT_EQ(csvFigure(std::optional<Single>(0.1f)), "0.1");
}

TEST(RecordText, CsvFieldsQuotedWhereTheyMustBe) {
  struct Case {
    const char* text;
    const char* field;    // csvField
    const char* outside;  // csvText
  };
  const Case cases[] = {
      {"plain", "plain", "plain"},
      {"a,b", "\"a,b\"", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\"", "\"two\r\nlines\""},
      // What a spreadsheet would run as a formula, quoted in outside text.
      {"=1+2", "=1+2", "'=1+2"},
      {"+sword", "+sword", "'+sword"},
      {"-5", "-5", "'-5"},
      {"@SUM(A1)", "@SUM(A1)", "'@SUM(A1)"},
      {"=\"a,b\"", "\"=\"\"a,b\"\"\"", "\"'=\"\"a,b\"\"\""},
      {"sword+1", "sword+1", "sword+1"},
      {"'quoted", "'quoted", "'quoted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(csvField(c.text), c.field);
    EXPECT_EQ(csvText(c.text), c.outside);
  }
}

}  // namespace
