#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The host's settings-file parser. Load_INI looks a bare file name up in the data folder
// (./data/<name>, relative to the working directory) and parses it into a new object:
//   [section]            a section header
//   key=value            a key of the current section; white space around both is dropped
//   ; comment, # comment  whole-line comments, and comments after a value
// Section and key names compare without regard to letter case. INI_Get_Float answers the
// value read as a number, or the default when the section, the key or a number is absent.
// The number is read as strtof reads it, as a typical host parser does: its leading number
// ("2.5s" is 2.5), "nan" and "inf" as such, a value beyond the float range as infinite, and
// a text that does not start with a number ("abc") as no number.
// A file that does not exist gives an object without sections, whose reads give their
// defaults. The objects are the host's own memory, not the tracking allocator's.
//
// Every call is recorded, in order, for the tests. The routines are entered through their
// checking stubs (Install_Build); INI_Get_Float on anything but a live object is refused
// there, and a release of an object that is not live is a fault (host_faults.h).
namespace sim {

struct IniCall {
  enum Kind { Load, Release, Get_Float } kind;
  const void* object;    // the object loaded, released or read
  std::string name;      // Load: the bare file name; Get_Float: the section
  std::string key;       // Get_Float: the key
  float value = 0;       // Get_Float: the default given
  float answer = 0;      // Get_Float: the value answered
};

class IniFiles {
 public:
  static IniFiles& Instance();

  // Forgets the record and the switches. Objects still live stay live.
  void Reset();
  // Load_INI answers null from now on (for the tests of a host that gives nothing).
  void Answer_Null_From_Load(bool answer_null) { answer_null_ = answer_null; }
  // INI_Get_Float answers in ST0 its value plus excess, unrounded, as a host's x87 code may
  // leave it (for 8.0 and an excess of 2^-40: 8 + 2^-40, which is 8.0 as a float).
  void Answer_With_Excess_Precision(long double excess) { excess_ = excess; }

  const std::vector<IniCall>& Calls() const { return calls_; }
  size_t Count(IniCall::Kind kind) const;
  // Objects loaded and not yet released.
  size_t Live_Objects() const { return live_.size(); }
  bool Is_Live(const void* object) const { return live_.count(object) != 0; }

  void* Load(const char* bare_name);
  void Release(void* object);
  float Get_Float(void* object, const char* section, const char* key, float default_value);
  long double Excess() const { return excess_; }

 private:
  IniFiles() = default;
  using Sections = std::map<std::string, std::map<std::string, std::string>>;
  static Sections Parse(const std::string& path);

  std::map<const void*, Sections> live_;
  std::vector<IniCall> calls_;
  bool answer_null_ = false;
  long double excess_ = 0;
};

// The host routines, placed at each build's addresses by Install_Build, and the ECX check
// of INI_Get_Float: a live settings-file object. INI_Get_Float answers in ST0 like the
// host's float routine; as a long double, so that it can leave more than a float's bits.
void* __attribute__((cdecl)) Load_INI(const char* bare_name);
void __attribute__((cdecl)) Release_INI(void* object);
long double __attribute__((thiscall)) INI_Get_Float(void* object, const char* section, const char* key,
                                                    float default_value);
bool Is_Ini_Object(const void* object);

}  // namespace sim
