#pragma once
#include "platform/printf_format.h"

// The header of the plug-in's own game log lines.
inline constexpr const char* GameLogGeneralHeader = "_GENERAL";
// The header that is written even with the game log switched off, and never echoed.
inline constexpr const char* GameLogAlwaysHeader = "_GAMELOG";

// Appends one line "[hh:mm:ss] <header> <message>" to the day's game log file
// "<GameLogName>_<M>-<D>-<YYYY>.txt", as the framework's settings record says at this
// call: with its game log switch off only a "_GAMELOG" line is written, and with its echo
// switch on every other message is also printed on the console (even when the file cannot
// be opened). The file is opened for appending without a sharing restriction and closed
// after the line. Nothing is reported: a file that cannot be opened loses the line.
// Does nothing before the framework has handed over its settings record, or for a null text.
void Write_Game_Log(const char* message, const char* header);

// Formats a message (a format of platform/printed_lines.h) and writes it as above; without
// memory for the message nothing is written.
void Write_Game_Log_Line(const char* header, const char* format, ...) RUNTIME_PRINTF(2, 3);
