#pragma once

// The host's settings-file parser, reached through its three per-build entries. The
// plug-in never looks inside a settings-file object.
using HostIniObject = void;

// True when the running host build has all three parser entries (Load_INI, Release_INI,
// INI_Get_Float). Without them nothing is parsed and nothing is called.
bool Host_Has_Ini_Parser();

// Owns one settings-file object of the host: whenever the object is replaced or dropped,
// and when the holder goes, the object is handed back with Release_INI.
class HostIniHolder {
 public:
  HostIniHolder() = default;
  ~HostIniHolder() { Reset(); }
  HostIniHolder(const HostIniHolder&) = delete;
  HostIniHolder& operator=(const HostIniHolder&) = delete;

  HostIniObject* Get() const { return Object; }
  // Releases the held object, if any, and holds the given one (which may be null).
  void Reset(HostIniObject* object = nullptr);

 private:
  HostIniObject* Object = nullptr;
};

// Load_INI: the host's parse of a bare file name, which it looks up in its data folder.
// Null when the host gives nothing or has no parser.
HostIniObject* Load_Host_Ini(const char* bare_file_name);

// INI_Get_Float on an object, rounded to the 32-bit float it stands for; the default for a
// null object, or without a parser.
float Host_Ini_Float(HostIniObject* ini, const char* section, const char* entry, float default_value);
