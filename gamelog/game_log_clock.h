#pragma once

// The local date and time of day that the game log stamps its files and lines with.
struct LocalTime {
  int Year;    // four digits
  int Month;   // 1 to 12
  int Day;     // day of the month, 1 to 31
  int Hour;    // 0 to 23
  int Minute;  // 0 to 59
  int Second;  // 0 to 60
};

// Where the game log reads the clock. The runtime library's local time by default; tests
// set their own clock to write on either side of midnight without waiting for it.
using GameLogClock = LocalTime (*)();
extern GameLogClock Game_Log_Clock;

// The runtime library's time of day, converted to local time; all zero when the runtime
// cannot convert it.
LocalTime Runtime_Local_Time();
