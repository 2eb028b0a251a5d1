#include "console/text_string.h"

bool textEquals(std::string_view a, std::string_view b) {
  // std::string_view compares through char_traits<char>, which compares as
  // unsigned char, so bytes above 127 order and match as the bytes they are.
  return a.size() == b.size() && a == b;
}
