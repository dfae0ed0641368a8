#pragma once

// The combat trail's header and the words its lines' fields take. The lines' formats are
// in platform/printed_lines.h (Line::Trail_*); config/INSTALL.txt lists each line and
// explains these words, which the printed_lines test checks.

// The header of every trail line: any header but the framework's own special one makes an
// ordinary game log line.
inline constexpr char Trail_Header[] = "_COMBATTRAIL";

// order= of a switch: the host made the new soldier while the old one was still there, or
// removed the old one first (the new one then took the period over after gap= seconds).
inline constexpr char Trail_New_First[] = "new-first";
inline constexpr char Trail_Old_First[] = "old-first";

// reason= of a period's end.
inline constexpr char Trail_Ran_Out[] = "ran-out";                    // its seconds ran out
inline constexpr char Trail_Died[] = "died";                         // the soldier carrying it died
inline constexpr char Trail_Level_Load[] = "level-load";             // a level load ended it
inline constexpr char Trail_Left[] = "left";                         // no new soldier within 0.25 s
inline constexpr char Trail_No_Other_Soldier[] = "no-other-soldier";  // none left to count the gap on
inline constexpr char Trail_No_Memory[] = "no-memory";               // no countdown could be made
inline constexpr char Trail_Unload[] = "unload";                     // the plug-in was stopped
