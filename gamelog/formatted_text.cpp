/*
 * Builds printf-style text in a stack buffer and copies it into an exact-size host array owned by
 * a move-only FormattedText. That owner returns the array to the host allocator when it is
 * dropped.
 */
#include "gamelog/formatted_text.h"

#include <cstdarg>
#include <cstring>
#include <utility>

#include "engine/host_allocator.h"
#include "platform/runtime_format.h"

FormattedText::~FormattedText() {
  // A moved-from or invalid text holds null, so it releases nothing.
  if (Buffer) Host_Release_Array(Buffer);
}

FormattedText::FormattedText(FormattedText&& other) noexcept
    : Buffer(std::exchange(other.Buffer, nullptr)), Size(std::exchange(other.Size, 0)) {}

FormattedText& FormattedText::operator=(FormattedText&& other) noexcept {
  if (this != &other) {
    // The old buffer is released before a new one is adopted; self-assignment is skipped so
    // nothing is released twice.
    if (Buffer) Host_Release_Array(Buffer);
    Buffer = std::exchange(other.Buffer, nullptr);
    Size = std::exchange(other.Size, 0);
  }
  return *this;
}

FormattedText FormattedText::Adopt(char* buffer, uint32_t length) {
  FormattedText text;
  text.Buffer = buffer;
  // A null buffer forces Length to 0, so an invalid text never reports a size.
  text.Size = buffer ? length : 0;
  return text;
}

FormattedText Format_String(const char* format, ...) {
  va_list args;  // NOLINT(cppcoreguidelines-init-variables): va_start initialises it
  va_start(args, format);
  FormattedText text = Format_String_List(format, args);
  va_end(args);
  return text;
}

FormattedText Format_String_List(const char* format, va_list args) {
  char output[FormatStringMaxLength + 1];
  // A cut result keeps its first 2047 characters.
  Runtime_Format_List(output, sizeof output, format, args);

  const auto length = static_cast<uint32_t>(std::strlen(output));
  // One byte more for the terminator: "abc" gets a 4-byte array.
  auto* buffer = static_cast<char*>(Host_Allocate_Array(length + 1));
  if (buffer) std::memcpy(buffer, output, length + 1);
  return FormattedText::Adopt(buffer, length);
}
