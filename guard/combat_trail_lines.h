#pragma once

// The combat trail's game log lines, each written once here. Every line goes to the game log
// under Trail_Header and begins with "player=<id> <event>"; its other fields follow in the
// order given, as key=value without spaces, so that a script can split a line at its spaces.
// config/INSTALL.txt documents each line with these fields.

// The header of every trail line: any header but the framework's own special one is an
// ordinary game log line.
inline constexpr char Trail_Header[] = "_COMBATTRAIL";  // A period starts from out of combat: who hit (a player's id; team0 for an object that no
// player controls; none for a countdown that the server attached without a hit the guard
// saw), and the start fractions of health and armor that a free character will get.
inline constexpr char Trail_Start_By_Player_Line[] = "player=%d start damager=%d health=%f armor=%f";
inline constexpr char Trail_Start_By_Object_Line[] = "player=%d start damager=team0 health=%f armor=%f";
inline constexpr char Trail_Start_Without_Hit_Line[] = "player=%d start damager=none health=%f armor=%f";  // A new soldier of the player during a period. order: Trail_New_First or Trail_Old_First;
// gap: the seconds between the old soldier's removal and the new one's creation, counted in
// 0.01 s ticks (0.00 for new-first). A free character is paged and set: page is the seconds
// the page told, health and armor the fractions set.
inline constexpr char Trail_Switch_Free_Line[] = "player=%d switch free order=%s gap=%.2f page=%f health=%f armor=%f";
inline constexpr char Trail_Switch_Costly_Line[] = "player=%d switch costly order=%s gap=%.2f";  // The host made the new soldier while the old one was still there.
inline constexpr char Trail_New_First[] = "new-first";  // The host removed the old soldier first; the new one took the period over after the gap.
inline constexpr char Trail_Old_First[] = "old-first";  // A period ends: why (one of the reasons below), and how many further hits restarted it
// since it started.
inline constexpr char Trail_End_Line[] = "player=%d end reason=%s restarts=%d";
inline constexpr char Trail_Ran_Out[] = "ran-out";  // its seconds ran out
inline constexpr char Trail_Died[] = "died";  // the soldier carrying it died
inline constexpr char Trail_Level_Load[] = "level-load";  // a level load ended it
inline constexpr char Trail_Left[] = "left";  // no new soldier came within 0.25 s
inline constexpr char Trail_No_Other_Soldier[] = "no-other-soldier";  // none left to count the gap on
inline constexpr char Trail_No_Memory[] = "no-memory";  // no countdown could be made

// A player goes unguarded: guarded players are already on the server, the most it guards.
inline constexpr char Trail_Unguarded_Line[] = "player=%d unguarded guarded=%d";
