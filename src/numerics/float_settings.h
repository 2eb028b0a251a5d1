// The floating-point settings of the whole run.
#pragma once

// Puts the x87 unit into round-to-nearest with a 64-bit significand, whatever
// the process inherited. Faults are found by explicit checks where values are
// stored or converted, so no hardware trap is enabled.
void establishFloatSettings();
