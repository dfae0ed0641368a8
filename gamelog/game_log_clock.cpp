/*
 * Supplies the game log's default clock: the runtime library's current time, broken into local
 * calendar fields.
 */
#include "gamelog/game_log_clock.h"

#include <ctime>

GameLogClock Game_Log_Clock = &Runtime_Local_Time;

LocalTime Runtime_Local_Time() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  if (!local) return LocalTime{};
  // The tm fields count years from 1900 and months from 0, so both are shifted here.
  return LocalTime{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                   local->tm_hour,        local->tm_min,     local->tm_sec};
}
