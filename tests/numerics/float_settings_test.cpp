#include "numerics/float_settings.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

std::uint16_t extendedControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void setExtendedControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

std::uint32_t sseControlWord() {
  std::uint32_t word = 0;
  asm volatile("stmxcsr %0" : "=m"(word));
  return word;
}

void setSseControlWord(std::uint32_t word) { asm volatile("ldmxcsr %0" : : "m"(word)); }

constexpr std::uint16_t precisionField = 0x0300;  // 11: 64-bit significand
constexpr std::uint16_t roundingField = 0x0C00;   // 00: to nearest
constexpr std::uint16_t exceptionMasks = 0x003F;

class FloatSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    savedExtended_ = extendedControlWord();
    savedSse_ = sseControlWord();
  }
  void TearDown() override {
    setExtendedControlWord(savedExtended_);
    setSseControlWord(savedSse_);
  }

 private:
  std::uint16_t savedExtended_ = 0;
  std::uint32_t savedSse_ = 0;
};

TEST_F(FloatSettingsTest, FullPrecisionAndNearestWhateverWasInForce) {
  struct Case {
    std::uint16_t inherited;
    const char* why;
  } cases[] = {
      {0x0C7F, "24-bit precision, rounding toward zero"},
      {0x027F, "53-bit precision, nearest"},
      {0x047F, "64-bit precision, rounding down"},
      {0x0B7F, "64-bit precision, rounding up"},
      {0x037F, "already as wanted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    setExtendedControlWord(c.inherited);
    establishFloatSettings();
    const std::uint16_t word = extendedControlWord();
    EXPECT_EQ(word & precisionField, precisionField);
    EXPECT_EQ(word & roundingField, 0);
    EXPECT_EQ(word & exceptionMasks, exceptionMasks);

    // And the unit behaves that way: 1 + 2^-40 survives only with more than a
    // 24-bit significand, 1 + 2^-63 only with 64 bits, and the tie 1 + 2^-64
    // goes to the even 1 only when rounding to nearest.
    volatile long double one = 1.0L, a = 0x1p-40L, b = 0x1p-63L, tie = 0x1p-64L;
    EXPECT_NE(one + a, 1.0L);
    EXPECT_NE(one + b, 1.0L);
    EXPECT_EQ(one + tie, 1.0L);
    EXPECT_EQ(-one - tie, -1.0L);
  }
}

TEST_F(FloatSettingsTest, SseUnitRoundsToNearestWithoutFlushing) {
  setSseControlWord(0x1F80 | 0x6000 | 0x8040);  // toward zero, flush to zero, subnormals as zero
  establishFloatSettings();
  EXPECT_EQ(sseControlWord() & 0xFFC0, 0x1F80);
  volatile float smallest = 0x1p-126f, half = 0.5f;
  EXPECT_EQ(smallest * half, 0x1p-127f);  // a subnormal result is kept
}

}  // namespace
