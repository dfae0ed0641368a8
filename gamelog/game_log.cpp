#include "gamelog/game_log.h"

#include <share.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "gamelog/date_text.h"
#include "gamelog/formatted_text.h"
#include "gamelog/game_log_clock.h"
#include "host/framework_records.h"
#include "platform/console.h"
#include "platform/printed_lines.h"

namespace {

// The header is compared exactly: same length, same bytes, same letter case.
bool Is_Always_Header(const char* header) { return std::strcmp(header, GameLogAlwaysHeader) == 0; }

// Opened for appending in text mode (line ends become CR LF), shared with other readers
// and writers. Null when the file cannot be opened.
std::FILE* Open_For_Appending(const FormattedText& name) {
  return name.Is_Valid() ? _fsopen(name.Text(), "at", _SH_DENYNO) : nullptr;
}

}  // namespace

void Write_Game_Log(const char* message, const char* header) {
  const FrameworkSettings* settings = Framework_Settings;
  if (!settings || !message || !header) return;
  const bool always = Is_Always_Header(header);
  if (!settings->GameLogEnabled && !always) return;

  // One reading of the clock for both the file's date and the line's time, so that a line
  // written at midnight never lands in the previous day's file with the new day's time.
  const LocalTime now = Game_Log_Clock();
  std::FILE* file = [&] {
    const FormattedText name =
        Format_String(Text::Game_Log_File, settings->GameLogName.Text(), Date_Text(now.Month, now.Day, now.Year));
    return Open_For_Appending(name);
  }();

  if (settings->EchoGameLog && !always) Console_Print(Text::Game_Log_Echo, message);

  if (!file) return;
  const FormattedText line =
      Format_String(Text::Game_Log_Line, now.Hour, now.Minute, now.Second, header, message);
  if (line.Is_Valid()) {
    std::fputs(line.Text(), file);
    std::fputs("\n", file);
    std::fflush(file);
  }
  std::fclose(file);
}

void Write_Game_Log_Line(const char* header, const char* format, ...) {
  va_list args;  // NOLINT(cppcoreguidelines-init-variables): va_start initialises it
  va_start(args, format);
  const FormattedText message = Format_String_List(format, args);
  va_end(args);
  if (message.Is_Valid()) Write_Game_Log(message.Text(), header);
}
