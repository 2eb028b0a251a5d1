// The text of a printed number: a sign position (blank or "-"), then the
// digits. printItem adds the trailing blank.
#pragma once

#include "console/text_string.h"
#include "numerics/arithmetic.h"

// " 0", " 123", "-32768".
TextString formatInteger16(Integer16 v);

// At most 7 significant digits, halves rounded away from zero, no leading "0"
// before the point and no trailing zeros; exponent form ("1.234568E+07",
// "1.23456E-03") when the fixed form would need more than 7 digit places.
TextString formatSingle(Single x);
