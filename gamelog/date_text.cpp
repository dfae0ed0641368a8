#include "gamelog/date_text.h"

#include "platform/printed_lines.h"
#include "platform/runtime_format.h"

const char* Date_Text(int month, int day, int year) {
  // Room for three 32-bit integers with their signs and two dashes.
  static char text[40];
  Runtime_Format(text, sizeof text, Text::Game_Log_Date, month, day, year);
  return text;
}
