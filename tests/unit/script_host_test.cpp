// The simulated host's script hosting, driven through the command table the way the
// plug-in drives it: Attach_Script, Start_Timer, destroy requests, damage and death.
#include "tests/sim/script_slots.h"
#include "tests/unit/script_test_support.h"

namespace script_test {
namespace {

using ScriptHostTest = ScriptTest;

// Copies the script's parameter array, ParameterCount entries read through ScriptImpClass, into
// strings, so a test can compare it with one vector equality.
std::vector<std::string> Parameters_Of(void* script) {
  auto* imp = static_cast<ScriptImpClass*>(script);
  std::vector<std::string> parameters;
  for (int32_t i = 0; i < imp->ParameterCount; ++i) parameters.push_back(imp->Parameters[i]);
  return parameters;
}

// Three attaches are made, but the object ends with two scripts because the unknown name creates
// nothing. The host's own script comes from Add_Host_Own_Script, since the registry has no factory
// of that name.
TEST_F(ScriptHostTest, AttachScriptCreatesByNameHandsOverParametersAttachesAndDeliversCreated) {
  sim::GameObjectRecord& object = New_Object();
  const std::string id = std::to_string(object.Id);
  Host().Add_Host_Own_Script("MDB_SSGM_Block_Refill");
  const auto attach = Host_Command<Command::Attach_Script>();
  attach(&object, "probe_script", "a,b");
  // An unknown name attaches nothing. It adds one log line, which is also the only fault
  // Expect_Faults accepts at the end.
  attach(&object, "no_such_script", "");
  attach(&object, "MDB_SSGM_Block_Refill", "0");

  ASSERT_EQ(object.ScriptCount, 2);
  void* probe = object.Scripts[0];
  EXPECT_EQ(static_cast<ScriptImpClass*>(probe)->Owner, &object);
  EXPECT_EQ(Parameters_Of(probe), (std::vector<std::string>{"a", "b"}));
  void* own = object.Scripts[1];
  // The host's own script is reached only by slot position through Call_Slot, not as a
  // ScriptImpClass.
  EXPECT_STREQ(sim::Call_Slot<const char*>(own, sim::slot::Get_Script_Name), "MDB_SSGM_Block_Refill");
  char parameters[8];
  // The buffer holds 8 bytes and the slot is given 7 as its limit; "0" and its terminator fit well
  // inside.
  sim::Call_Slot<void>(own, sim::slot::Get_Parameter_Text, parameters, uint32_t{7});
  EXPECT_STREQ(parameters, "0");
  // For each event, the host's line comes before the override's line. So the probe logs twice on
  // creation, and the unknown script's fault sits between the two creations.
  EXPECT_EQ(sim::Events(), (std::vector<std::string>{
                               "Probe_Script on " + id + ": created",
                               "probe: created on " + id,
                               "attach no_such_script to " + id + ": no such script",
                               "MDB_SSGM_Block_Refill on " + id + ": created",
                           }));
  Expect_Faults({"attach no_such_script to " + id + ": no such script"});
}

TEST_F(ScriptHostTest, TimersRunOnTheSimulatedClockAndADestroyRequestIsHonouredAfterTheEvent) {
  sim::GameObjectRecord& object = New_Object();
  const std::string id = std::to_string(object.Id);
  Host_Command<Command::Attach_Script>()(&object, "countdown_script", "");
  // With a 0.01 s timer, 0.015 s holds one tick, at 0.01. That gives two events: created and timer
  // 1.
  Host().Advance(0.015);
  EXPECT_EQ(sim::Events().size(), 2u) << "one tick in the first 0.015 s";
  // The rest of the second brings ticks at 0.02 and 0.03. At the third tick the script starts
  // another timer, asks to go and logs, and is destroyed only after that event, so no fourth tick
  // appears.
  Host().Advance(1.0);

  EXPECT_EQ(sim::Events(), (std::vector<std::string>{
                               "countdown_script on " + id + ": created",
                               "countdown_script on " + id + ": timer 1 at 0.01",
                               "countdown_script on " + id + ": timer 1 at 0.02",
                               "countdown_script on " + id + ": timer 1 at 0.03",
                               "countdown_script on " + id + ": destroy requested",
                               "countdown: asked to go after tick 3",
                               "countdown_script on " + id + ": destroyed",
                           }));
  EXPECT_EQ(object.ScriptCount, 0) << "the script left its object";
  EXPECT_EQ(Host().Pending_Timers(), 0u) << "the timer it started before asking was dropped";
  // The clock is the sum of both advances: 0.015 + 1.0 = 1.015.
  EXPECT_DOUBLE_EQ(Host().Now(), 1.015);
}

TEST_F(ScriptHostTest, DamageAndDeathReachEveryScriptOnTheVictimInOrder) {
  sim::GameObjectRecord &victim = New_Object(), &attacker = New_Object(), &bystander = New_Object();
  const std::string v = std::to_string(victim.Id), a = std::to_string(attacker.Id);
  Host().Attach(&victim, "probe_script", "");
  Host().Attach(&victim, "bare_script", "");
  Host().Attach(&bystander, "probe_script", "");
  // Drops the creation lines, so only the damage and death events are compared.
  sim::Clear_Events();

  // The amount, 12.5, does not show in any log line. Only the victim's two scripts hear the event,
  // in attach order, and the bystander's probe hears nothing.
  Host().Damage(&victim, &attacker, 12.5f);
  // A null killer is logged as "none" by both the host and the probe's Id helper.
  Host().Kill(&victim, nullptr);
  EXPECT_EQ(sim::Events(), (std::vector<std::string>{
                               "Probe_Script on " + v + ": damaged by " + a,
                               "probe: damaged on " + v + " by " + a,
                               "bare_script on " + v + ": damaged by " + a,
                               "Probe_Script on " + v + ": killed by none",
                               "probe: killed on " + v + " by none",
                               "bare_script on " + v + ": killed by none",
                           }));
}

// A removed object's scripts are detached; those that ask to go are destroyed at the end
// of that event, and the host destroys the rest itself, so nothing is left either way.
TEST_F(ScriptHostTest, RemovingAnObjectDestroysEveryScriptOnIt) {
  for (bool with_callback : {true, false}) {
    // With a null callback, no request reaches the host, so no "destroy requested" line is
    // expected and the host destroys the script itself.
    DestroyRequestCallback =
        with_callback ? reinterpret_cast<DestroyRequestFunction>(sim::ScriptHost::Destroy_Request_Function()) : nullptr;
    sim::GameObjectRecord& object = New_Object();
    const std::string id = std::to_string(object.Id);
    Host().Attach(&object, "bare_script", "x");
    sim::Clear_Events();
    const uint64_t mark = Memory().Mark();
    Host().Remove_Object(&object);
    std::vector<std::string> expected = {"bare_script on " + id + ": detached"};
    if (with_callback) expected.push_back("bare_script on " + id + ": destroy requested");
    expected.push_back("bare_script on " + id + ": destroyed");
    EXPECT_EQ(sim::Events(), expected) << "with callback: " << with_callback;
    EXPECT_EQ(object.ScriptCount, 0) << "with callback: " << with_callback;
    EXPECT_EQ(Host().Live_Scripts(), 0u) << "with callback: " << with_callback;
    EXPECT_EQ(Memory().Allocations_Since(mark), 0u);
  }
}

TEST_F(ScriptHostTest, RepeatedAndUnknownDestroyRequestsDestroyNothingTwice) {
  // Requests are held until Honour_Destroy_Requests instead of being acted on during the call.
  Host().Set_Destroy_Timing(sim::DestroyTiming::AtNextFrame);
  sim::GameObjectRecord& object = New_Object();
  void* script = Host().Attach(&object, "bare_script", "");
  ASSERT_NE(script, nullptr);
  int32_t not_a_script = 0;
  DestroyRequestCallback(static_cast<ScriptImpClass*>(script));
  // A second request for the same script must not lead to a second destruction.
  DestroyRequestCallback(static_cast<ScriptImpClass*>(script));
  // A pointer to a local integer is not a script the host knows, so the host ignores it and logs a
  // fault.
  DestroyRequestCallback(reinterpret_cast<ScriptImpClass*>(&not_a_script));
  EXPECT_TRUE(Host().Is_Live(script)) << "a request outside any event waits";
  Host().Honour_Destroy_Requests();
  EXPECT_FALSE(Host().Is_Live(script));
  EXPECT_EQ(sim::Events().back(), "bare_script on " + std::to_string(object.Id) + ": destroyed");
  // The unknown-request line sits directly before "destroyed", so honouring the held requests logs
  // one destruction and nothing for the duplicate.
  EXPECT_EQ(sim::Events()[sim::Events().size() - 2], "destroy requested for an unknown script: ignored");
  Expect_Faults({"destroy requested for an unknown script: ignored"});
}

// This test keeps the fixture's destroy timing without calling Set_Destroy_Timing, so a request
// made outside any event destroys the script before DestroyRequestCallback returns.
TEST_F(ScriptHostTest, AHostThatDestroysAtOnceDoesSoInsideARequestOutsideAnEvent) {
  sim::GameObjectRecord& object = New_Object();
  void* script = Host().Attach(&object, "bare_script", "");
  ASSERT_NE(script, nullptr);
  DestroyRequestCallback(static_cast<ScriptImpClass*>(script));
  EXPECT_FALSE(Host().Is_Live(script));
  EXPECT_EQ(sim::Events().back(), "bare_script on " + std::to_string(object.Id) + ": destroyed");
  EXPECT_EQ(object.ScriptCount, 0);
}

}  // namespace
}  // namespace script_test
