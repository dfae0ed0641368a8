/*
 * Scripts three short matches against the simulated host, one for each level. Each step moves
 * simulated time with At, acts through match_, and records a labelled step in timeline_. A fighter
 * holds its name, player, team and current soldier, and Spawn and the switches replace that
 * soldier and tell timeline_ about the new one. Each level begins with timeline_.Level_Loaded and
 * the period in force, and its times are offsets from the level's start.
 */
#include "tests/demo/demo_match.h"

#include <cstdio>
#include <string>

#include "tests/sim/host_world.h"

namespace demo {

namespace {
// %g drops trailing zeros: 5.0f gives "5 s" and 0.5f gives "0.5 s".
std::string Seconds(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", double(seconds));
  return text;
}
}  // namespace

// Takes an absolute time: from 2.2, At(2.5) advances the match by 0.3 s, and timeline_ is then
// told the time that the advance started from.
void DemoMatch::At(double seconds) {
  const double since = match_.Now();
  match_.Advance(seconds - since);
  timeline_.Passed(since);
}

// Replaces the fighter's soldier pointer and tells timeline_ which name and player the new soldier
// belongs to; both switches below do the same.
void DemoMatch::Spawn(Fighter& fighter, const char* preset) {
  fighter.soldier = &match_.Spawn(fighter.player, fighter.team, preset);
  timeline_.Player_Soldier(fighter.name, fighter.player, *fighter.soldier);
}

// order chooses which soldier the host handles first; with NewFirst the new soldier exists before
// the old one goes.
void DemoMatch::Switch(Fighter& fighter, sim::SwitchOrder order, const char* preset) {
  fighter.soldier = &match_.Switch(*fighter.soldier, order, preset);
  timeline_.Player_Soldier(fighter.name, fighter.player, *fighter.soldier);
}

void DemoMatch::Switch_Late(Fighter& fighter, double delay, const char* preset) {
  fighter.soldier = &match_.Switch_Late(*fighter.soldier, delay, preset);
  timeline_.Player_Soldier(fighter.name, fighter.player, *fighter.soldier);
}

void DemoMatch::First_Level(float combat_time) {
  timeline_.Level_Loaded(combat_time);
  const double start = match_.Now();
  // Offsets from the level's start: at(1.0) is one second after the spawns.
  auto at = [&](double seconds) { At(start + seconds); };
  std::printf("\nA short match. Team 0: Ann and Ben; team 1: Cid and Dee. The rifleman is free on both teams,\n"
              "the grenadier costs 150 credits. The combat period in force is %s.\n\n",
              Seconds(combat_time).c_str());
  match_.Sell("rifleman", 0, 0);
  match_.Sell("grenadier", 150, 150);
  Spawn(ann_, "grenadier");
  Spawn(ben_, "rifleman");
  Spawn(cid_, "grenadier");
  Spawn(dee_, "rifleman");
  match_.Attach(*ann_.soldier, "vantor_block_refill");
  timeline_.Step(match_.Now(), "Everyone spawns; the server also puts vantor_block_refill on Ann");

  at(1.0);
  match_.Hit(*ann_.soldier, cid_.soldier, 70, 50);
  timeline_.Step(match_.Now(), "Cid, on foot, shoots Ann: 70 health and 50 armor left");

  at(1.5);
  match_.Hit(*ann_.soldier, ben_.soldier, 64, 44);
  timeline_.Step(match_.Now(), "Ben hits his team mate Ann by mistake: no new period, her fractions are recorded");

  at(2.2);
  sim::Match::Refill(*ann_.soldier, 100, 100);
  timeline_.Step(match_.Now(), "Ann picks up a health crate: 100 health, 100 armor, and no damage event follows");

  at(2.5);
  timeline_.Step(match_.Now(), "vantor_block_refill's half-second tick");

  at(3.0);
  Switch_Late(ann_, 0.03, "rifleman");
  timeline_.Step(match_.Now(),
                 "Ann switches to a free rifleman; the host removes her old soldier and makes the new one\n"
                 "           0.03 s later. She is paged and held at her start fractions, 70 and 50, and her\n"
                 "           period counts on, the 0.03 s included");

  at(3.2);
  sim::GameObjectRecord& tank = match_.Vehicle();
  timeline_.Name_Object(tank, "Dee's tank");
  // Dee enters the tank before the hit, so the damage comes from a vehicle, which starts no period
  // in this level.
  sim::Match::Enter_Vehicle(*dee_.soldier, tank);
  match_.Hit(*ben_.soldier, dee_.soldier, 40, 0);
  timeline_.Step(match_.Now(), "Dee, in a tank, shells Ben: damage from a vehicle starts no period");

  at(3.6);
  match_.Hit(*ben_.soldier, cid_.soldier, 30, 0);
  timeline_.Step(match_.Now(), "Cid, on foot, shoots Ben");

  at(4.0);
  match_.Hit(*cid_.soldier, ben_.soldier, 80, 20);
  timeline_.Step(match_.Now(), "Ben shoots back at Cid");

  at(4.5);
  match_.Kill(*ben_.soldier, cid_.soldier);
  timeline_.Step(match_.Now(), "Cid kills Ben: his period ends, and a dead player gets no page");

  at(4.6);
  match_.Remove(*ben_.soldier);
  Spawn(ben_, "rifleman");
  timeline_.Step(match_.Now(), "Ben respawns as a free rifleman: out of combat, so no page and full health");

  at(5.0);
  match_.Hit(*ann_.soldier, cid_.soldier, 50, 20);
  timeline_.Step(match_.Now(), "Cid shoots Ann's new soldier: her period starts again from the full " +
                                   Seconds(combat_time) + "; a restart sends no page");

  at(7.0);
  Switch(ann_, sim::SwitchOrder::NewFirst, "grenadier");
  timeline_.Step(match_.Now(),
                 "Ann switches to a grenadier, which costs: no page, full health. The host creates her new\n"
                 "           soldier first; the period moves to it and counts on");

  // Taken from Ben's return fire at 4.0: with a period of 5 this is 9.0 s, after the switch at
  // 7.0; a period under 3 would put it before that step.
  at(4.0 + combat_time);
  timeline_.Step(match_.Now(), Seconds(combat_time) + " after Ben's return fire, Cid's period runs out");

  // 5.0 plus the period, which is 10.0 s with 5, measured from Cid's last hit on Ann.
  at(5.0 + combat_time);
  timeline_.Step(match_.Now(), Seconds(combat_time) + " after Cid's last hit on Ann, on her previous soldier");
}

// Removing every object and clearing the world stand for the host's level end, and timeline_ is
// then brought up to the current time.
void DemoMatch::End_Level() {
  match_.Host().Remove_All_Objects();
  sim::HostWorld::Instance().Clear();
  timeline_.Passed(match_.Now());
  std::printf("The level ends: the host removes every soldier and object.\n\n");
}

void DemoMatch::Second_Level(float combat_time) {
  timeline_.Level_Loaded(combat_time);
  const double start = match_.Now();
  std::printf("\nThe next level, with a combat period of %s.\n\n", Seconds(combat_time).c_str());
  match_.Sell("rifleman", 0, 0);
  Spawn(ann_, "rifleman");
  Spawn(ben_, "rifleman");
  Spawn(cid_, "rifleman");
  Spawn(dee_, "rifleman");
  timeline_.Step(match_.Now(), "Everyone spawns");

  At(start + 1.0);
  match_.Hit(*dee_.soldier, ben_.soldier, 45, 60);
  timeline_.Step(match_.Now(), "Ben shoots Dee");

  // With a period of 3 this is start + 4.0, 300 ticks of 0.01 s after the hit, whose sum in 32-bit
  // floats falls just short of 3.
  At(start + 1.0 + combat_time);
  timeline_.Step(match_.Now(), Seconds(combat_time) + " later: " + std::to_string(int(combat_time * 100 + 0.5)) +
                                   " steps of 0.01 s sum to just under " + Seconds(combat_time) + " in 32-bit floats");
  // One more tick of 0.01 s past the step above.
  At(start + 1.01 + combat_time);
  timeline_.Step(match_.Now(), "One tick more");
  End_Level();
}

void DemoMatch::Vehicle_Level(float combat_time) {
  timeline_.Level_Loaded(combat_time);
  const double start = match_.Now();
  std::printf("\nA level of Tank_Valley.lvl, with a combat period of %s and hits from vehicles counted.\n\n",
              Seconds(combat_time).c_str());
  match_.Sell("rifleman", 0, 0);
  Spawn(ann_, "rifleman");
  Spawn(ben_, "rifleman");
  Spawn(cid_, "rifleman");
  Spawn(dee_, "rifleman");
  sim::GameObjectRecord& tank = match_.Vehicle();
  timeline_.Name_Object(tank, "Dee's tank");
  // Dee is in the tank before Ben is hit, so the shell is a hit from a vehicle, which this level's
  // section counts.
  sim::Match::Enter_Vehicle(*dee_.soldier, tank);
  timeline_.Step(match_.Now(), "Everyone spawns; Dee climbs into a tank");

  At(start + 1.0);
  match_.Hit(*ben_.soldier, dee_.soldier, 40, 0);
  timeline_.Step(match_.Now(), "Dee, in the tank, shells Ben: with CombatFromVehicles=1 this starts his period");

  At(start + 2.0);
  Switch(ben_, sim::SwitchOrder::NewFirst, "rifleman");
  timeline_.Step(match_.Now(), "Ben switches to a free rifleman: paged, and held at 40 health and 0 armor");

  // 1.01 plus 4 gives start + 5.01, which is the shell at start + 1.0 plus the period and one
  // tick.
  At(start + 1.01 + combat_time);
  timeline_.Step(match_.Now(), Seconds(combat_time) + " and a tick after the shell, Ben's period runs out");
  End_Level();
}

}  // namespace demo
