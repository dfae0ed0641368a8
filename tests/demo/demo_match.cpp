#include "tests/demo/demo_match.h"

#include <cstdio>

#include "tests/demo/match_timeline.h"
#include "tests/sim/host_world.h"
#include "tests/sim/match.h"

namespace demo {

namespace {

struct Fighter {
  const char* name;
  int32_t player;
  int32_t team;
  sim::GameObjectRecord* soldier = nullptr;
};

}  // namespace

void Play_Match() {
  sim::Match match;
  Timeline timeline(8.0f);
  auto at = [&](double seconds) {
    const double since = match.Now();
    match.Advance(seconds - since);
    timeline.Passed(since);
  };
  auto spawn = [&](Fighter& fighter, const char* preset) {
    fighter.soldier = &match.Spawn(fighter.player, fighter.team, preset);
    timeline.Player_Soldier(fighter.name, fighter.player, *fighter.soldier);
  };

  std::printf("\nA short match. Team 0: Ann and Ben; team 1: Cid and Dee. The rifleman is free on both\n"
              "teams, the grenadier costs 150 credits. The combat period is 8 s until the first level load.\n"
              "Each step shows what the plug-in did in it (>), then every player's soldier (|).\n\n");
  match.Sell("rifleman", 0, 0);
  match.Sell("grenadier", 150, 150);
  Fighter ann{"Ann", 1, 0}, ben{"Ben", 2, 0}, cid{"Cid", 3, 1}, dee{"Dee", 4, 1};
  spawn(ann, "grenadier");
  spawn(ben, "rifleman");
  spawn(cid, "grenadier");
  spawn(dee, "rifleman");
  match.Attach(*ann.soldier, "vantor_block_refill");
  timeline.Step(match.Now(), "Everyone spawns; the server also puts vantor_block_refill on Ann");

  at(1.0);
  match.Hit(*ann.soldier, cid.soldier, 70, 50);
  timeline.Step(match.Now(), "Cid, on foot, shoots Ann: 70 health and 50 armor left");

  at(1.5);
  match.Hit(*ann.soldier, ben.soldier, 64, 44);
  timeline.Step(match.Now(), "Ben hits his team mate Ann by mistake: no new period, her fractions are recorded");

  at(2.2);
  sim::Match::Refill(*ann.soldier, 100, 100);
  timeline.Step(match.Now(), "Ann picks up a health crate: 100 health, 100 armor, and no damage event follows");

  at(2.5);
  timeline.Step(match.Now(), "vantor_block_refill's half-second tick");

  at(3.0);
  match.Remove(*ann.soldier);
  spawn(ann, "rifleman");
  timeline.Step(match.Now(),
                "Ann switches to a free rifleman: paged and held at her start fractions, 70 and 50. Her old\n"
                "           soldier goes, and with it the countdown: her combat state stays until a new period");

  at(3.2);
  sim::GameObjectRecord& tank = match.Vehicle();
  timeline.Name_Object(tank, "Dee's tank");
  sim::Match::Enter_Vehicle(*dee.soldier, tank);
  match.Hit(*ben.soldier, dee.soldier, 40, 0);
  timeline.Step(match.Now(), "Dee, in a tank, shells Ben: damage from a vehicle starts no period");

  at(3.6);
  match.Hit(*ben.soldier, cid.soldier, 30, 0);
  timeline.Step(match.Now(), "Cid, on foot, shoots Ben");

  at(4.0);
  match.Hit(*cid.soldier, ben.soldier, 80, 20);
  timeline.Step(match.Now(), "Ben shoots back at Cid");

  at(5.0);
  match.Kill(*ben.soldier, cid.soldier);
  timeline.Step(match.Now(), "Cid kills Ben");

  at(5.1);
  match.Remove(*ben.soldier);
  spawn(ben, "rifleman");
  timeline.Step(match.Now(), "Ben respawns as a free rifleman: out of combat, so no page and full health");

  at(6.0);
  match.Hit(*ann.soldier, cid.soldier, 50, 20);
  timeline.Step(match.Now(), "Cid shoots Ann's new soldier: her period starts again from the full 8 s");

  at(12.0);
  timeline.Step(match.Now(), "Eight seconds after Ben's return fire");

  at(14.0);
  timeline.Step(match.Now(), "Eight seconds after Cid's last hit on Ann");

  sim::Match::Host().Remove_All_Objects();
  sim::HostWorld::Instance().Clear();
  std::printf("The match is over: the host removed every soldier.\n\n");
}

}  // namespace demo
