#pragma once
#include <cstdint>

#include "settings/host_ini.h"

// What a level load reads from the settings file and puts in force.
struct SettingValues {
  float CombatTime;     // TimeBeforeRefillIsAllowed: seconds of a combat period
  bool CombatTrail;     // CombatTrail is 1: the combat trail writes its lines
  bool CombatMessages;  // CombatMessages is 1: players are paged as their periods start and end
  bool CombatFromVehicles;  // CombatFromVehicles is 1: a hit by an enemy soldier in a vehicle counts
};

// The plug-in's settings file, "Brakewater.ini" in the server's working directory. At
// every level load it is copied to ./data/TEMPBrakewater.ini, which the host parses; the
// copy is deleted again when the loader goes. Every name and text it holds comes from the
// host allocator.
class SettingsFile {
 public:
  // Sets the names; touches no file. A name whose memory the host allocator did not give
  // stays null, and the steps that need it are skipped.
  SettingsFile();
  // Releases the parsed file, deletes the temporary copy and gives both names back.
  ~SettingsFile();
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  // Deletes the temporary copy, copies ./<FileName> to ./data/<TempName>, and replaces Ini
  // with the host's parse of the bare TempName. On a host build without the parser entries
  // it does nothing.
  void Reload();

  // Reads "TimeBeforeRefillIsAllowed" into values.CombatTime: from section "General" (1.0
  // when absent), then from the section the framework names, which overrides it. Reads
  // "CombatTrail", "CombatMessages" and "CombatFromVehicles" the same way: true when the
  // value that applies is 1;
  // absent, 0 or any other value is false. When any differs from the one held before and no
  // change has been reported since Reported was last cleared, writes one game log line under
  // "_GENERAL". A missing or unparsed file gives the defaults. On a host build without the
  // parser entries the values in force stay.
  void Read_Settings(SettingValues& values);

  char* FileName;    // "Brakewater.ini"
  char* TempName;    // "TEMP" + FileName; exactly the length of FileName plus 5 bytes
  HostIniHolder Ini;  // the host's parse of the temporary copy; null until the first Reload
  bool Reported;     // a change has been reported since the caller last cleared this
  bool CopyMade;     // the last Reload copied the settings file to the temporary copy
};
