#pragma once
#include <cstdint>

#include "host/command_table.h"

// Health and armor as fractions of their maximum: how the refill guard records a soldier's
// state and later puts it back on a soldier.
//
// A fraction is recorded only when the quotient is a finite 32-bit float, so a zero
// maximum leaves the earlier record in place; a value is applied only when maximum x
// fraction is finite, so the guard never writes NaN or infinity into a soldier.

// The value as a 32-bit float. x87 arithmetic may keep a result in a wider register; the
// guard's sums and comparisons are defined on the rounded 32-bit value.
inline float As_Stored_Float(float value) {
  volatile float stored = value;
  return stored;
}

// Stores the value at place as a 32-bit float and answers it as stored, read back from
// there: one store and one load, for a value that is kept anyway.
inline float Store_As_Float(float& place, float value) {
  volatile float& stored = place;
  stored = value;
  return stored;
}

// health / maximum health of the object; false (and fraction untouched) when not finite.
bool Read_Health_Fraction(GameObject* object, float& fraction);
// armor / maximum armor of the object; false (and fraction untouched) when not finite.
bool Read_Armor_Fraction(GameObject* object, float& fraction);
// Sets health to maximum health x fraction, unless that product is not finite.
void Apply_Health_Fraction(GameObject* object, float fraction);
// Sets armor to maximum armor x fraction, unless that product is not finite.
void Apply_Armor_Fraction(GameObject* object, float fraction);
