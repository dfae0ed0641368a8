/*
 * Simulates the host's settings files with one singleton. Each load parses a file into maps keyed
 * first by lowercased section and then by lowercased key. The result is kept in live_ under the
 * address of a new IniObject. Every Load, Release and Get_Float call is appended to calls_,
 * including refused and null ones. The free routines forward to the singleton, and INI_Get_Float
 * adds the configured excess to the float answer as a long double.
 */
#include "tests/sim/ini_files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "tests/sim/host_faults.h"

namespace sim {

namespace {

std::string Lower(std::string text) {
  // The cast to unsigned char keeps tolower defined for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  // A line of nothing but white space trims to "".
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Cuts at the first ';' or '#' anywhere in the value, so "a#b" gives "a"; with neither, npos keeps
// the whole text.
std::string Without_Comment(const std::string& text) { return text.substr(0, text.find_first_of(";#")); }

// A value read as a number: its leading number, or nothing when it does not start with one.
bool Read_Number(const std::string& text, float& number) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const float read = std::strtof(begin, &end);
  if (end == begin) return false;
  number = read;
  return true;
}

// One object per load, so that every load answers a distinct address.
struct IniObject {
  int tag;
};

}  // namespace

IniFiles& IniFiles::Instance() {
  static IniFiles files;
  return files;
}

void IniFiles::Reset() {
  calls_.clear();
  answer_null_ = false;
  excess_ = 0;
}

size_t IniFiles::Count(IniCall::Kind kind) const {
  return std::count_if(calls_.begin(), calls_.end(), [kind](const IniCall& call) { return call.kind == kind; });
}

// A missing file fails the first getline, so it yields no sections. For a key given twice in a
// section, the last one wins.
IniFiles::Sections IniFiles::Parse(const std::string& path) {
  Sections sections;
  std::ifstream file(path);
  std::string line, section;
  bool in_section = false;
  while (std::getline(file, line)) {
    const std::string text = Trimmed(line);
    if (text.empty() || text[0] == ';' || text[0] == '#') continue;
    if (text[0] == '[') {
      const size_t close = text.find(']');
      // A header without ']' drops every following key until a valid header appears.
      in_section = close != std::string::npos;
      if (in_section) section = Lower(Trimmed(text.substr(1, close - 1)));
      continue;
    }
    const size_t equals = text.find('=');
    if (!in_section || equals == std::string::npos) continue;
    // The comment is stripped before trimming, so "2.5 ; fast" becomes "2.5".
    sections[section][Lower(Trimmed(text.substr(0, equals)))] = Trimmed(Without_Comment(text.substr(equals + 1)));
  }
  return sections;
}

void* IniFiles::Load(const char* bare_name) {
  // A null name is reported and then loads "./data/" as an empty name.
  if (!bare_name) Report_Fault("Load_INI: null file name");
  const std::string name = bare_name ? bare_name : "";
  if (answer_null_) {
    // While answer_null_ is set, nothing is parsed and the load is still recorded, with a null
    // object.
    calls_.push_back({IniCall::Load, nullptr, name, "", 0, 0});
    return nullptr;
  }
  void* object = new IniObject{static_cast<int>(calls_.size())};
  live_[object] = Parse("./data/" + name);
  calls_.push_back({IniCall::Load, object, name, "", 0, 0});
  return object;
}

void IniFiles::Release(void* object) {
  // Recorded before the check, so a refused release also appears in the calls.
  calls_.push_back({IniCall::Release, object, "", "", 0, 0});
  if (!live_.erase(object)) {
    Report_Fault("Release_INI: " + std::string(object ? "an object that is not live" : "null"));
    return;
  }
  delete static_cast<IniObject*>(object);
}

float IniFiles::Get_Float(void* object, const char* section, const char* key, float default_value) {
  float answer = default_value;
  // Null names are reported, and the default is answered without a lookup.
  if (!section || !key) Report_Fault("INI_Get_Float: null section or key name");
  const auto found = live_.find(object);
  if (found != live_.end() && section && key) {
    const auto in_section = found->second.find(Lower(section));
    if (in_section != found->second.end()) {
      const auto value = in_section->second.find(Lower(key));
      if (value != in_section->second.end()) Read_Number(value->second, answer);
    }
  }
  calls_.push_back({IniCall::Get_Float, object, section ? section : "(null)", key ? key : "(null)", default_value,
                    answer});
  return answer;
}

void* Load_INI(const char* bare_name) { return IniFiles::Instance().Load(bare_name); }

void Release_INI(void* object) { IniFiles::Instance().Release(object); }

long double INI_Get_Float(void* object, const char* section, const char* key, float default_value) {
  IniFiles& files = IniFiles::Instance();
  // With an answer of 8.0 and an excess of 2^-40, ST0 holds 8 + 2^-40.
  return files.Get_Float(object, section, key, default_value) + files.Excess();
}

bool Is_Ini_Object(const void* object) { return IniFiles::Instance().Is_Live(object); }

}  // namespace sim
