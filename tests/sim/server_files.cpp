/*
 * Finds the server's game log files in the working directory, joins their text, and builds the
 * log's date text from the local clock.
 */
#include "tests/sim/server_files.h"

#include <ctime>

#include "tests/sim/working_directory.h"

namespace sim {

std::vector<std::string> Game_Log_Files(const std::string& prefix) {
  const std::string start = prefix + "_", end = ".txt";
  std::vector<std::string> logs;
  for (const std::string& name : Files_In("."))
    if (name.size() > start.size() + end.size() && name.compare(0, start.size(), start) == 0 &&
        name.compare(name.size() - end.size(), end.size(), end) == 0)
      logs.push_back(name);
  return logs;
}

std::string Game_Log(const std::string& prefix) {
  std::string lines;
  for (const std::string& name : Game_Log_Files(prefix)) lines += Read_File(name);
  return lines;
}

std::string Todays_Date_Text() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  // tm_mon counts from 0 and tm_year from 1900, so March of 2024 gives "3-…-2024".
  return std::to_string(local->tm_mon + 1) + "-" + std::to_string(local->tm_mday) + "-" +
         std::to_string(local->tm_year + 1900);
}

}  // namespace sim
