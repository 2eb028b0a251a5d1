// The steps of the program that can end it with a run-time error, and the
// address each one shows in the report.
//
// An address belongs to its step, not to a place in the source: moving,
// editing or reformatting code never changes what a user reads. The numbers
// below are fixed for good; a new step that can fail gets a new row with
// numbers of its own (never reuse one), and the manual's table of addresses
// (doc/damage-estimator.1, DIAGNOSTICS) lists the same rows, checked by
// tests/lifecycle/error_location_test.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The two numbers printed as "SSSS:OOOO" in the report.
struct ErrorLocation {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;

  friend constexpr bool operator==(const ErrorLocation&, const ErrorLocation&) = default;
};

enum class ErrorSite : std::uint8_t {
  // An operation whose operands the program bounds itself: loop counters,
  // hit table indexes, the fixed colours of the announcement. It has no
  // address because it cannot fail; were it ever to, the report shows
  // 0000:0000.
  cannotFail,

  // Redirected input ending at a prompt (error 62).
  modePrompt,
  againPrompt,
  weaponStrength,
  weaponMinDamage,
  weaponMaxDamage,
  weaponRequiredStrength,
  weaponEnemyAc,
  weaponPowerfulBlow,
  weaponArmorPiercing,
  bowStrength,
  bowAgility,
  bowMinDamage,
  bowMaxDamage,
  bowRequiredStrength,
  bowRequiredAgility,
  bowEnemyAc,
  bowPowerfulBlow,
  bowArmorPiercing,

  // Stores of values that come from the answers (error 6).
  formBonus,
  baseDamage,
  blowRoll,
  pierceRoll,
  effectiveAc,
  hitDamage,
  totalDamage,
  averageDamage,
  exactBlowRoll,
  exactPierceRoll,
};

struct ErrorSiteRow {
  ErrorSite site;
  ErrorLocation location;
  std::string_view step;  // the manual's words for it
};

// The one table of addresses, in the order of ErrorSite.
inline constexpr std::array errorSiteTable{
    ErrorSiteRow{ErrorSite::cannotFail, {0x0000, 0x0000}, "a step that cannot fail"},
    ErrorSiteRow{ErrorSite::modePrompt, {0xD094, 0x0025}, "the mode prompt"},
    ErrorSiteRow{ErrorSite::againPrompt, {0xD094, 0x003D}, "the exit or restart prompt"},
    ErrorSiteRow{ErrorSite::weaponStrength, {0x2781, 0x001C}, "weapon form: boosted strength"},
    ErrorSiteRow{ErrorSite::weaponMinDamage, {0x2781, 0x001D}, "weapon form: min damage"},
    ErrorSiteRow{ErrorSite::weaponMaxDamage, {0x2781, 0x001E}, "weapon form: max damage"},
    ErrorSiteRow{
        ErrorSite::weaponRequiredStrength, {0x2781, 0x001F}, "weapon form: required strength"},
    ErrorSiteRow{ErrorSite::weaponEnemyAc, {0x2781, 0x0020}, "weapon form: enemy AC"},
    ErrorSiteRow{ErrorSite::weaponPowerfulBlow, {0x2781, 0x0021}, "weapon form: powerful blow"},
    ErrorSiteRow{ErrorSite::weaponArmorPiercing, {0x2781, 0x0022}, "weapon form: armor piercing"},
    ErrorSiteRow{ErrorSite::bowStrength, {0x2781, 0x0027}, "bow form: boosted strength"},
    ErrorSiteRow{ErrorSite::bowAgility, {0x2781, 0x0028}, "bow form: boosted agility"},
    ErrorSiteRow{ErrorSite::bowMinDamage, {0x2781, 0x0029}, "bow form: min damage"},
    ErrorSiteRow{ErrorSite::bowMaxDamage, {0x2781, 0x002A}, "bow form: max damage"},
    ErrorSiteRow{ErrorSite::bowRequiredStrength, {0x2781, 0x002B}, "bow form: required strength"},
    ErrorSiteRow{ErrorSite::bowRequiredAgility, {0x2781, 0x002C}, "bow form: required agility"},
    ErrorSiteRow{ErrorSite::bowEnemyAc, {0x2781, 0x002D}, "bow form: enemy AC"},
    ErrorSiteRow{ErrorSite::bowPowerfulBlow, {0x2781, 0x002E}, "bow form: powerful blow"},
    ErrorSiteRow{ErrorSite::bowArmorPiercing, {0x2781, 0x002F}, "bow form: armor piercing"},
    ErrorSiteRow{ErrorSite::formBonus, {0x2781, 0x0015}, "a form's strength or agility bonus"},
    ErrorSiteRow{ErrorSite::baseDamage, {0x336E, 0x0020}, "a hit's base damage"},
    ErrorSiteRow{ErrorSite::blowRoll, {0x1667, 0x002A}, "a hit's powerful blow roll"},
    ErrorSiteRow{ErrorSite::pierceRoll, {0x1667, 0x002C}, "a hit's armor piercing roll"},
    ErrorSiteRow{ErrorSite::effectiveAc, {0x336E, 0x002B}, "a hit's enemy AC after armor piercing"},
    ErrorSiteRow{ErrorSite::hitDamage, {0x336E, 0x0032}, "a hit's damage"},
    ErrorSiteRow{ErrorSite::totalDamage, {0x1667, 0x0031}, "the total damage of the hits"},
    ErrorSiteRow{ErrorSite::averageDamage, {0x68B4, 0x000E}, "the average damage"},
    ErrorSiteRow{ErrorSite::exactBlowRoll, {0xD4FD, 0x00DD}, "exact figures: a powerful blow roll"},
    ErrorSiteRow{
        ErrorSite::exactPierceRoll, {0xD4FD, 0x00CF}, "exact figures: an armor piercing roll"},
};

constexpr const ErrorSiteRow& errorSiteRow(ErrorSite site) {
  return errorSiteTable[static_cast<std::size_t>(site)];
}

constexpr ErrorLocation errorLocation(ErrorSite site) { return errorSiteRow(site).location; }

// The table is in enum order, so a look-up is an index.
static_assert([] {
  for (std::size_t i = 0; i < errorSiteTable.size(); ++i) {
    if (static_cast<std::size_t>(errorSiteTable[i].site) != i) return false;
  }
  return errorSiteTable.back().site == ErrorSite::exactPierceRoll;
}());
