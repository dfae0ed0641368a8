#pragma once
#include <cstdint>
#include <initializer_list>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "tests/sim/game_object.h"

// The host's side of scripts: attaching them to game objects, delivering their events
// through their slots by position, running their timers on a simulated clock and
// destroying them when asked.
//
// Every delivery is one event. A destroy request made during an event is honoured when
// the outermost event ends: the script leaves its object's script array, its timers are
// dropped, and slot 0 is called with flag 1. A request made outside any event (the
// plug-in's stop asks for every script of its own) is honoured as the host's timing says
// (DestroyTiming): at once, inside the request, or only at the host's next frame
// (Honour_Destroy_Requests()), which may come after the plug-in was unloaded.
//
// Once the plug-in's library is unloaded (Image_Gone), a delivery or destruction that would
// call into its image is not made: it is a fault, where a real server would crash.
//
// Every delivery goes through the stack-measuring probe (script_slots.h), as does the call
// of Create_Script, and Attach_Script, Start_Timer and the destroy-request function are
// entered through checking stubs (checked_entry.h).
//
// The log (event_log.h) gets one line per delivery, "<name> on <object id>: <event>":
// created, timer <n> at <seconds>, damaged by <id>, killed by <id>, detached, destroy
// requested, destroyed. Anything the host refuses is a fault (host_faults.h): attaching to
// no live object or by a name no script has, a timer for an unknown script or with an odd
// object or time, a destroy request for an unknown script.
//
// A benchmark may switch the log off and deliver events through its own slot caller, so
// that a long match measures the scripts and not the simulator's checks. Tests keep both.
namespace sim {

// Both cdecl, the default for plain functions here. The attribute is left out of these
// types on purpose: g++ mangles it into a parameter type in some translation units and not
// in others, which breaks the link.
using CreateScriptFunction = void* (*)(const char* name);
using DestroyRequestFunction = void (*)(void* script);
// Calls slot position of the script with count 32-bit stack arguments; answers EAX.
using SlotCaller = uint32_t (*)(void* script, int position, const uint32_t* arguments, size_t count);

// When the host honours a destroy request made outside any event.
enum class DestroyTiming {
  AtOnce,       // inside the request (after Reset)
  AtNextFrame,  // at the next Honour_Destroy_Requests(), the host's next frame
};

class ScriptHost {
 public:
  static ScriptHost& Instance();

  // Starts afresh: no scripts, no timers, clock at 0, no own scripts, destroy requests
  // outside an event honoured at once, no image gone. Scripts are made by create_script
  // (the plug-in's Create_Script).
  void Reset(CreateScriptFunction create_script);
  // The server goes on with its objects and scripts and makes new scripts through
  // create_script: the plug-in was loaded again.
  void Use_Create_Script(CreateScriptFunction create_script) { create_script_ = create_script; }
  void Set_Destroy_Timing(DestroyTiming timing) { destroy_timing_ = timing; }
  // The plug-in's library was unloaded from [base, base + size): from now on, a call into
  // that range is a fault and is not made. Image_Back(): it is loaded again.
  void Image_Gone(const void* base, size_t size);
  void Image_Back() { gone_begin_ = gone_end_ = 0; }
  // Live scripts whose table of slots lies in [base, base + size): a module's scripts.
  size_t Scripts_In(const void* base, size_t size) const;
  // A name the host answers with a script of its own when the plug-in knows no such
  // script (the framework's scripts).
  void Add_Host_Own_Script(const std::string& name);
  // The function to hand to the plug-in's Set_Request_Destroy_Func (a checking stub).
  static DestroyRequestFunction Destroy_Request_Function();
  // Whether events go to the log (on after Reset).
  void Set_Logging(bool on) { logging_ = on; }
  // The caller of the events' slots; null (the state after Reset) calls them through the
  // stack-measuring probe.
  void Set_Slot_Caller(SlotCaller caller) { slot_caller_ = caller; }

  // Attach_Script: creates the script by name, hands over the parameter text, attaches
  // it and delivers On_Created. Answers the script, or null when no script has the name.
  void* Attach(GameObjectRecord* object, const char* name, const char* parameters);
  // Start_Timer: On_Timer_Expired(object, number) after seconds of simulated time.
  void Start_Timer(GameObjectRecord* object, void* script, float seconds, int32_t number);
  // Runs the clock forward, delivering every timer that falls due on the way, in order.
  void Advance(double seconds);
  // Delivers On_Timer_Expired(object, number) to the script now, as one event, whether or
  // not the script started such a timer.
  void Deliver_Timer(GameObjectRecord* object, void* script, int32_t number);
  // Delivers On_Damaged or On_Killed to every script on the victim, in array order. The
  // caller sets the victim's health and armor as the hit left them.
  void Damage(GameObjectRecord* victim, GameObjectRecord* damager, float amount);
  void Kill(GameObjectRecord* victim, GameObjectRecord* killer);
  // The object goes away: every script on it is detached, and whatever is still attached
  // once the requests are honoured is destroyed by the host.
  void Remove_Object(GameObjectRecord* object);
  // Removes every object that still carries scripts (the end of a level, or of a test).
  void Remove_All_Objects();

  void Request_Destroy(void* script);
  // The host's next frame: every destroy request still waiting is honoured.
  void Honour_Destroy_Requests();

  double Now() const { return now_us_ / 1e6; }
  size_t Pending_Timers() const { return pending_timers_; }
  size_t Live_Scripts() const { return scripts_.size(); }
  bool Is_Live(void* script) const { return Find(script) != nullptr; }

 private:
  struct Hosted {
    void* script;
    GameObjectRecord* object;
    std::string name;  // as the script answers it
  };
  struct Timer {
    int64_t due_us;
    GameObjectRecord* object;
    void* script;
    int32_t number;
  };
  // Timers due at one time, in the order they were started; those before next are done.
  struct SameTime {
    std::vector<Timer> timers;
    size_t next = 0;
  };
  using Schedule = std::map<int64_t, SameTime>;
  class Event;

  ScriptHost() = default;
  const Hosted* Find(void* script) const;
  uint32_t Deliver(const Hosted& hosted, int position, std::initializer_list<uint32_t> arguments) const;
  // True, with a fault, when the script's slots lie in the image that is gone.
  bool Leads_Into_Gone_Image(const Hosted& hosted, int position) const;
  void Log_For(const Hosted& hosted, const std::string& what) const;
  std::vector<void*> Scripts_On(GameObjectRecord* object) const;
  void Destroy(void* script);
  void Honour(std::vector<void*>& queue);
  // Takes an entry whose timers are all done out of the schedule, into the spares.
  void Retire(Schedule::iterator due);

  CreateScriptFunction create_script_ = nullptr;
  std::vector<std::string> own_names_;
  std::list<Hosted> scripts_;  // in order of attachment
  std::unordered_map<void*, std::list<Hosted>::iterator> by_address_;
  // Pending timers by due time. Emptied entries are kept for reuse, so that a steady match
  // allocates nothing for its timers.
  Schedule timers_;
  std::vector<Schedule::node_type> spare_times_;
  size_t pending_timers_ = 0;
  std::vector<void*> destroy_queue_;  // asked during an event: honoured at its end
  std::vector<void*> frame_queue_;    // asked outside any event, at the host's next frame
  int64_t now_us_ = 0;
  int event_depth_ = 0;
  DestroyTiming destroy_timing_ = DestroyTiming::AtOnce;
  uintptr_t gone_begin_ = 0, gone_end_ = 0;
  bool logging_ = true;
  SlotCaller slot_caller_ = nullptr;
};

// Command table words of the script commands.
namespace script_word {
constexpr uint32_t Attach_Script = 30, Start_Timer = 32;
}

struct CommandTableRecord;
// Puts Attach_Script and Start_Timer of ScriptHost::Instance() into a command table.
void Install_Script_Host_Commands(CommandTableRecord& table);

}  // namespace sim
