#pragma once
#include <cstdarg>
#include <cstdint>

#include "platform/printf_format.h"

// A text built by Format_String, in a buffer from the host allocator that goes back to it
// when the text is dropped. A text whose buffer could not be had is invalid: Text() is
// null, and callers skip whatever needed it.
class FormattedText {
 public:
  FormattedText() = default;
  ~FormattedText();
  FormattedText(FormattedText&& other) noexcept;
  FormattedText& operator=(FormattedText&& other) noexcept;
  FormattedText(const FormattedText&) = delete;
  FormattedText& operator=(const FormattedText&) = delete;

  // Takes ownership of a host-allocated, zero-terminated buffer (or null).
  static FormattedText Adopt(char* buffer, uint32_t length);

  bool Is_Valid() const { return Buffer != nullptr; }
  const char* Text() const { return Buffer; }
  uint32_t Length() const { return Size; }

 private:
  char* Buffer = nullptr;
  uint32_t Size = 0;
};

// At most this many characters of output; a longer result is cut there.
constexpr uint32_t FormatStringMaxLength = 2047;

// printf-style formatting into a new text by the C runtime the library imports (msvcrt,
// see platform/runtime_format.h). The output is built in a 2048-byte buffer, so a result
// longer than 2047 characters is cut to its first 2047, never overrun. Invalid when the
// host allocator gives nothing.
FormattedText Format_String(const char* format, ...) RUNTIME_PRINTF(1, 2);
FormattedText Format_String_List(const char* format, va_list args);
