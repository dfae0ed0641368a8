/*
 * Converts a soldier's health and armor to and from fractions of their maximum through host
 * commands, rounding each quotient and product to a stored 32-bit float and skipping any result
 * that is not finite.
 */
#include "guard/health_fractions.h"

#include <cmath>

namespace {

bool Read_Fraction(float value, float maximum, float& fraction) {
  // A zero maximum gives infinity, or NaN for 0/0, so the caller's earlier fraction stays; 50 of
  // 100 stores 0.5.
  const float quotient = As_Stored_Float(value / maximum);
  if (!std::isfinite(quotient)) return false;
  fraction = quotient;
  return true;
}

template <class SetCommand>
void Apply_Fraction(GameObject* object, float maximum, float fraction) {
  // A maximum of 100 and a fraction of 0.5 set 50; a product that overflows to infinity is not
  // set.
  const float value = As_Stored_Float(maximum * fraction);
  if (std::isfinite(value)) Host_Command<SetCommand>()(object, value);
}

}  // namespace

bool Read_Health_Fraction(GameObject* object, float& fraction) {
  const float health = Host_Command<Command::Get_Health>()(object);
  return Read_Fraction(health, Host_Command<Command::Get_Max_Health>()(object), fraction);
}

bool Read_Armor_Fraction(GameObject* object, float& fraction) {
  const float armor = Host_Command<Command::Get_Armor>()(object);
  return Read_Fraction(armor, Host_Command<Command::Get_Max_Armor>()(object), fraction);
}

void Apply_Health_Fraction(GameObject* object, float fraction) {
  Apply_Fraction<Command::Set_Health>(object, Host_Command<Command::Get_Max_Health>()(object), fraction);
}

void Apply_Armor_Fraction(GameObject* object, float fraction) {
  Apply_Fraction<Command::Set_Armor>(object, Host_Command<Command::Get_Max_Armor>()(object), fraction);
}
