/*
 * Hosts the plug-in's scripts the way the game server does. A script is made by the plug-in's
 * Create_Script, or as a host-own script for a registered name, and gets a record in a list that
 * is also indexed by script address. The host calls the script's slots to deliver its parameters,
 * attachment, creation, timers, damage, deaths, detachment and destruction. Every delivery runs
 * inside an Event: destroy requests made while one is open wait until the outermost event ends,
 * while those made outside any event are honoured at once or kept for the frame, according to
 * destroy_timing_. Once Image_Gone has recorded an unloaded image, any call that would lead into
 * it becomes a fault instead.
 */
#include "tests/sim/script_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tests/sim/call_probe.h"
#include "tests/sim/command_table.h"
#include "tests/sim/event_log.h"
#include "tests/sim/host_faults.h"
#include "tests/sim/host_own_script.h"
#include "tests/sim/script_slots.h"

namespace sim {

namespace {

std::string Id_Of(const GameObjectRecord* object) { return object ? std::to_string(object->Id) : "none"; }

std::string Seconds(int64_t microseconds) {
  char text[32];
  // 1500000 microseconds prints as "1.5".
  std::snprintf(text, sizeof text, "%g", microseconds / 1e6);
  return text;
}

// The cdecl entries the command table calls; each passes its arguments on to the one ScriptHost.
void __attribute__((cdecl)) Attach_Script_Command(GameObjectRecord* object, const char* name, const char* parameters) {
  ScriptHost::Instance().Attach(object, name, parameters);
}

void __attribute__((cdecl)) Start_Timer_Command(GameObjectRecord* object, void* script, float seconds, int32_t number) {
  ScriptHost::Instance().Start_Timer(object, script, seconds, number);
}

void __attribute__((cdecl)) Destroy_Request_Callback(void* script) { ScriptHost::Instance().Request_Destroy(script); }

template <class F>
const void* Code(F function) {
  return reinterpret_cast<const void*>(function);
}

}  // namespace

// One delivery; the outermost one honours the destroy requests made during it.
class ScriptHost::Event {
 public:
  // event_depth_ counts nested deliveries; a delivery that starts another only deepens it.
  explicit Event(ScriptHost& host) : host_(host) { ++host_.event_depth_; }
  ~Event() {
    // Only the outermost event honours the destroy queue, after every delivery inside it has
    // returned.
    if (--host_.event_depth_ == 0) host_.Honour(host_.destroy_queue_);
  }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

 private:
  ScriptHost& host_;
};

ScriptHost& ScriptHost::Instance() {
  static ScriptHost host;
  return host;
}

// Every record is dropped here without calling any script's Destroy slot.
void ScriptHost::Reset(CreateScriptFunction create_script) {
  create_script_ = create_script;
  own_names_.clear();
  scripts_.clear();
  by_address_.clear();
  timers_.clear();
  spare_times_.clear();
  pending_timers_ = 0;
  destroy_queue_.clear();
  frame_queue_.clear();
  now_us_ = 0;
  event_depth_ = 0;
  destroy_timing_ = DestroyTiming::AtOnce;
  gone_begin_ = gone_end_ = 0;
  logging_ = true;
  slot_caller_ = nullptr;
}

void ScriptHost::Add_Host_Own_Script(const std::string& name) { own_names_.push_back(name); }

DestroyRequestFunction ScriptHost::Destroy_Request_Function() {
  // The checked entry is built once and then handed out on every call.
  static const auto entry = reinterpret_cast<DestroyRequestFunction>(const_cast<void*>(
      Checked_Entry({"DestroyRequestCallback", Convention::Cdecl, 1, Code(&Destroy_Request_Callback)})));
  return entry;
}

void ScriptHost::Image_Gone(const void* base, size_t size) {
  gone_begin_ = reinterpret_cast<uintptr_t>(base);
  // A later call replaces the range; begin equal to end means no image is gone.
  gone_end_ = gone_begin_ + size;
}

size_t ScriptHost::Scripts_In(const void* base, size_t size) const {
  const auto begin = reinterpret_cast<uintptr_t>(base), end = begin + size;
  size_t count = 0;
  for (const Hosted& hosted : scripts_) {
    // The first word of a script object is the address of its table of slots, which is what gets
    // compared with the range.
    const auto table = *static_cast<const uintptr_t*>(hosted.script);
    count += table >= begin && table < end;
  }
  return count;
}

// The script's table of slots is read from its object, which the host allocator holds; the
// table itself, and the slots' code, would be in the image.
bool ScriptHost::Leads_Into_Gone_Image(const Hosted& hosted, int position) const {
  if (gone_begin_ == gone_end_) return false;
  const auto table = *static_cast<const uintptr_t*>(hosted.script);
  if (table < gone_begin_ || table >= gone_end_) return false;
  Report_Fault(hosted.name + " slot " + std::to_string(position) +
               ": the host would call into brakewater.dll, which is unloaded (a real server crashes here)");
  return true;
}

uint32_t ScriptHost::Deliver(const Hosted& hosted, int position, std::initializer_list<uint32_t> arguments) const {
  if (Leads_Into_Gone_Image(hosted, position)) return 0;
  // When a slot caller is set, it makes every delivery in place of the checked call.
  if (slot_caller_) return slot_caller_(hosted.script, position, arguments.begin(), arguments.size());
  return Call_Slot_Checked(hosted.script, position, arguments, hosted.name);
}

const ScriptHost::Hosted* ScriptHost::Find(void* script) const {
  const auto found = by_address_.find(script);
  // A pointer into the record list; Destroy erases the record, after which the pointer must not be
  // used.
  return found == by_address_.end() ? nullptr : &*found->second;
}

void ScriptHost::Log_For(const Hosted& hosted, const std::string& what) const {
  if (logging_) Log(hosted.name + " on " + Id_Of(hosted.object) + ": " + what);
}

std::vector<void*> ScriptHost::Scripts_On(GameObjectRecord* object) const {
  std::vector<void*> scripts(object->Scripts, object->Scripts + object->ScriptCount);
  // Only scripts the host has a record of are kept, in the object's own order.
  scripts.erase(std::remove_if(scripts.begin(), scripts.end(), [this](void* s) { return !Find(s); }), scripts.end());
  return scripts;
}

void* ScriptHost::Attach(GameObjectRecord* object, const char* name, const char* parameters) {
  const std::string shown = name ? name : "(null)";
  if (!GameObjectRecord::Is_Live(object)) {
    Report_Fault("Attach_Script " + shown + ": " + (object ? "no live game object" : "no object"));
    return nullptr;
  }
  if (!name) {
    Report_Fault("Attach_Script to " + Id_Of(object) + ": null script name");
    return nullptr;
  }
  void* script = nullptr;
  // The plug-in is asked first; a host-own script is made only when it answers null and the name
  // was registered.
  if (create_script_)
    script = reinterpret_cast<void*>(
        Call_Checked("Create_Script", Convention::Cdecl, Code(create_script_), nullptr, {Word(name)}));
  if (!script && std::find(own_names_.begin(), own_names_.end(), name) != own_names_.end())
    script = Create_Host_Own_Script(name);
  if (!script) {
    Report_Fault("attach " + shown + " to " + Id_Of(object) + ": no such script");
    return nullptr;
  }
  const auto* answered =
      reinterpret_cast<const char*>(Call_Slot_Checked(script, slot::Get_Script_Name, {}, "the new " + shown));
  scripts_.push_back(Hosted{script, object, answered ? answered : "(null)"});
  by_address_[script] = std::prev(scripts_.end());
  // A copy, so the record can be destroyed during the deliveries below without leaving this
  // dangling.
  const Hosted hosted = scripts_.back();
  // Destroy requests made during creation wait until On_Created has returned.
  Event event(*this);
  Deliver(hosted, slot::Set_Parameter_Text, {Word(parameters)});
  Deliver(hosted, slot::Attach_To_Object, {Word(object)});
  // The order is fixed: parameters, attachment, then the object lists the script, then On_Created.
  object->Add_Script(script);
  Log_For(hosted, "created");
  Deliver(hosted, slot::On_Created, {Word(object)});
  return script;
}

// A timer falls due at least one microsecond later, so a script that keeps restarting
// a zero-second timer cannot hold the clock still.
void ScriptHost::Start_Timer(GameObjectRecord* object, void* script, float seconds, int32_t number) {
  const Hosted* hosted = Find(script);
  if (!hosted) {
    Report_Fault("Start_Timer " + std::to_string(number) + " for an unknown script: ignored");
    return;
  }
  if (!GameObjectRecord::Is_Live(object) || !std::isfinite(seconds) || seconds < 0) {
    Report_Fault("Start_Timer " + std::to_string(number) + " for " + hosted->name + ": odd object " + Id_Of(object) +
                 " or seconds " + std::to_string(seconds));
    return;
  }
  // Rounded half away from zero, as llround does for a number that is not negative.
  const double scaled = double(seconds) * 1e6;
  int64_t rounded = static_cast<int64_t>(scaled);
  // Half away from zero: a scaled value of 1.5 becomes 2 and 1.4 becomes 1.
  if (scaled - double(rounded) >= 0.5) ++rounded;
  // A zero or tiny delay still comes due one microsecond from now.
  const int64_t due = now_us_ + std::max<int64_t>(1, rounded);
  auto same_time = timers_.find(due);
  if (same_time == timers_.end()) {
    // A node left by an earlier retired due time is reused instead of allocating a new one.
    if (spare_times_.empty()) {
      same_time = timers_.emplace(due, SameTime{}).first;
    } else {
      Schedule::node_type spare = std::move(spare_times_.back());
      spare_times_.pop_back();
      spare.key() = due;
      same_time = timers_.insert(std::move(spare)).position;
    }
  }
  // Timers with the same due time fire in the order they were started.
  same_time->second.timers.push_back(Timer{due, object, script, number});
  ++pending_timers_;
}

void ScriptHost::Advance(double seconds) {
  const int64_t until = now_us_ + std::llround(seconds * 1e6);
  // The schedule is read again each pass, so timers started during a delivery that fall due before
  // until also fire in this call.
  while (!timers_.empty() && timers_.begin()->first <= until) {
    const auto due = timers_.begin();
    SameTime& same_time = due->second;
    // A copy, since the delivery may start or drop timers and so change the vector.
    const Timer timer = same_time.timers[same_time.next++];
    // The node is retired before the delivery, so a timer started for the same due time gets a
    // fresh node.
    if (same_time.next == same_time.timers.size()) Retire(due);
    --pending_timers_;
    // During the delivery the clock reads the timer's own due time.
    now_us_ = timer.due_us;
    Deliver_Timer(timer.object, timer.script, timer.number);
  }
  // Whatever fired, the clock ends exactly at until.
  now_us_ = until;
}

void ScriptHost::Retire(Schedule::iterator due) {
  // The emptied node keeps its storage and waits in spare_times_ for reuse.
  Schedule::node_type node = timers_.extract(due);
  node.mapped().timers.clear();
  node.mapped().next = 0;
  spare_times_.push_back(std::move(node));
}

void ScriptHost::Deliver_Timer(GameObjectRecord* object, void* script, int32_t number) {
  const Hosted* found = Find(script);
  if (!found) {
    Report_Fault("timer " + std::to_string(number) + " for an unknown script: not delivered");
    return;
  }
  Event event(*this);
  // Scripts leave only when the outermost event ends, so the record outlives the delivery.
  const Hosted& hosted = *found;
  if (logging_) Log_For(hosted, "timer " + std::to_string(number) + " at " + Seconds(now_us_));
  Deliver(hosted, slot::On_Timer_Expired, {Word(object), static_cast<uint32_t>(number)});
}

void ScriptHost::Damage(GameObjectRecord* victim, GameObjectRecord* damager, float amount) {
  Event event(*this);
  for (void* script : Scripts_On(victim)) {
    if (!Find(script)) continue;
    // Checked and copied again, as an earlier delivery in this loop may have changed the records.
    const Hosted hosted = *Find(script);
    Log_For(hosted, "damaged by " + Id_Of(damager));
    Deliver(hosted, slot::On_Damaged, {Word(victim), Word(damager), Float_Bits(amount)});
  }
}

void ScriptHost::Kill(GameObjectRecord* victim, GameObjectRecord* killer) {
  Event event(*this);
  for (void* script : Scripts_On(victim)) {
    if (!Find(script)) continue;
    const Hosted hosted = *Find(script);
    Log_For(hosted, "killed by " + Id_Of(killer));
    Deliver(hosted, slot::On_Killed, {Word(victim), Word(killer)});
  }
}

// The inner block makes every detach one event: destroy requests made during it are honoured as it
// closes, before the loop below.
void ScriptHost::Remove_Object(GameObjectRecord* object) {
  {
    Event event(*this);
    for (void* script : Scripts_On(object)) {
      if (!Find(script)) continue;
      const Hosted hosted = *Find(script);
      Log_For(hosted, "detached");
      Deliver(hosted, slot::Detach_From_Object, {0});
    }
  }
  // Scripts already destroyed by those requests are no longer listed, so each is destroyed once.
  for (void* script : Scripts_On(object)) Destroy(script);
}

void ScriptHost::Remove_All_Objects() {
  while (!scripts_.empty()) Remove_Object(scripts_.front().object);
}

void ScriptHost::Request_Destroy(void* script) {
  const Hosted* hosted = Find(script);
  if (!hosted) {
    Report_Fault("destroy requested for an unknown script: ignored");
    return;
  }
  Log_For(*hosted, "destroy requested");
  // Outside any event with AtOnce timing the script goes now; otherwise it waits in the event
  // queue or, outside an event, in the frame queue.
  if (event_depth_ == 0 && destroy_timing_ == DestroyTiming::AtOnce) {
    Destroy(script);
    return;
  }
  std::vector<void*>& queue = event_depth_ == 0 ? frame_queue_ : destroy_queue_;
  // A script already queued is not queued twice.
  if (std::find(queue.begin(), queue.end(), script) == queue.end()) queue.push_back(script);
}

void ScriptHost::Honour_Destroy_Requests() {
  Honour(destroy_queue_);
  // Requests from events go first, then those kept for the frame.
  Honour(frame_queue_);
}

void ScriptHost::Honour(std::vector<void*>& queue) {
  while (!queue.empty()) {
    void* script = queue.front();
    // The entry leaves the queue before Destroy, so requests a Destroy slot makes are appended
    // safely.
    queue.erase(queue.begin());
    // Scripts destroyed in the meantime are skipped.
    if (Find(script)) Destroy(script);
  }
}

void ScriptHost::Destroy(void* script) {
  // The script must be known; the copy outlives the erase below.
  const Hosted hosted = *Find(script);
  hosted.object->Remove_Script(script);
  for (auto due = timers_.begin(); due != timers_.end();) {
    std::vector<Timer>& timers = due->second.timers;
    // Only timers not yet delivered, from next on, are dropped.
    const auto kept = std::remove_if(timers.begin() + due->second.next, timers.end(),
                                     [script](const Timer& t) { return t.script == script; });
    pending_timers_ -= static_cast<size_t>(timers.end() - kept);
    timers.erase(kept, timers.end());
    // The iterator moves on before Retire extracts the node it pointed to.
    const auto retired = due++;
    if (retired->second.next == timers.size()) Retire(retired);
  }
  const auto found = by_address_.find(script);
  // The record goes before the Destroy slot runs, so anything the script asks about itself there
  // meets an unknown script.
  scripts_.erase(found->second);
  by_address_.erase(found);
  Log_For(hosted, "destroyed");
  // When the table lies in the unloaded image the fault is reported and the slot is not called.
  if (Leads_Into_Gone_Image(hosted, slot::Destroy)) return;
  // The Destroy slot gets 1 and must answer the script's own address.
  const uint32_t answered = Deliver(hosted, slot::Destroy, {1});
  if (answered != Word(script)) Report_Fault(hosted.name + ": slot 0 answered another address than the script's");
}

void Install_Script_Host_Commands(CommandTableRecord& table) {
  Install_Command(table, script_word::Attach_Script,
                  {"Attach_Script", Convention::Cdecl, 3, Code(&Attach_Script_Command)});
  Install_Command(table, script_word::Start_Timer, {"Start_Timer", Convention::Cdecl, 4, Code(&Start_Timer_Command)});
}

}  // namespace sim
