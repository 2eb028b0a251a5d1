// A slow, plainly written reference for the text of a printed Single, kept
// apart from the program's integer method: the C library writes the exact
// decimal value of the number, and the rounding to 7 digits and the layout
// are done on that text, digit by digit.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace exact_decimal {

// All significant digits of the exact decimal value of |x| (finite, not
// zero), padded with zeros to at least 8, and the power of ten of the first.
struct Expansion {
  std::string digits;
  int firstPower = 0;
};

inline Expansion exactExpansion(float x) {
  const double magnitude = std::fabs(static_cast<double>(x));  // exact
  // A Single is m x 2^-s with m below 2^24, i.e. m x 5^s / 10^s, so it has at
  // most 8 + 0.7 s significant digits (at most 39 when it is a whole number).
  int binaryExponent = 0;
  std::frexp(magnitude, &binaryExponent);
  int places = 24 - binaryExponent;  // binary places after the point, at most
  if (places > 149) places = 149;
  const int precision = places <= 0 ? 40 : 10 + (7 * places) / 10;

  char text[200];
  const int length = std::snprintf(text, sizeof text, "%.*e", precision, magnitude);
  if (length <= 0 || length >= static_cast<int>(sizeof text)) {
    throw std::logic_error("exactExpansion: conversion did not fit");
  }
  // "d.ddd...e+XX"
  Expansion result;
  result.digits.push_back(text[0]);
  int i = 2;
  for (; text[i] != 'e'; ++i) result.digits.push_back(text[i]);
  result.firstPower = std::atoi(text + i + 1);
  // More digits were asked for than the value can have: the last must be a
  // padding zero, or the conversion was not exact.
  if (result.digits.back() != '0') {
    throw std::logic_error("exactExpansion: expansion not exact");
  }
  return result;
}

// The text formatSingle must give for a finite x.
inline std::string referenceFormatSingle(float x) {
  if (x == 0.0f) return " 0";
  const std::string sign = std::signbit(x) ? "-" : " ";
  Expansion exact = exactExpansion(x);
  int power = exact.firstPower;

  // Seven digits; the eighth decides, since halves go away from zero.
  std::string kept = exact.digits.substr(0, 7);
  if (exact.digits[7] >= '5') {
    int i = 6;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i >= 0) {
      ++kept[i];
    } else {
      kept = "1000000";
      ++power;
    }
  }
  while (kept.back() == '0') kept.pop_back();

  const int n = static_cast<int>(kept.size());
  const int placesBefore = power + 1;        // digit places before the point
  const int placesAfter = n - placesBefore;  // where the last digit stands
  std::string body;
  if (placesBefore <= 7 && placesAfter <= 7) {
    if (placesAfter <= 0) {
      body = kept + std::string(static_cast<std::size_t>(-placesAfter), '0');
    } else if (placesBefore > 0) {
      body = kept.substr(0, static_cast<std::size_t>(placesBefore)) + "." +
             kept.substr(static_cast<std::size_t>(placesBefore));
    } else {
      body = "." + std::string(static_cast<std::size_t>(-placesBefore), '0') + kept;
    }
  } else {
    body = kept.substr(0, 1);
    if (n > 1) body += "." + kept.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%+03d", power);
    body += exponent;
  }
  return sign + body;
}

}  // namespace exact_decimal
