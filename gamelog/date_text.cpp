#include "gamelog/date_text.h"

#include <cstdio>

const char* Date_Text(int month, int day, int year) {
  // Room for three 32-bit integers with their signs and two dashes.
  static char text[40];
  std::snprintf(text, sizeof text, "%d-%d-%04d", month, day, year);
  return text;
}
