#pragma once
#include <string>
#include <vector>

// The server's files as a test reads them, relative to the working directory.
namespace sim {

// The game log files "<prefix>_<date>.txt", sorted.
std::vector<std::string> Game_Log_Files(const std::string& prefix);
// All lines of those files, file after file, as they are on disk (CR LF line ends).
std::string Game_Log(const std::string& prefix);
// The game log's date text for the local date now: "<M>-<D>-<YYYY>".
std::string Todays_Date_Text();

}  // namespace sim
