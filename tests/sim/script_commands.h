#pragma once

// Puts every command the simulator answers into a command table, each behind its checking
// stub: the object commands (object_commands.h), Attach_Script and Start_Timer of the
// script host, and the chunk commands of the chunk recorder. Every other word keeps its
// dummy, which reports a fault when called.
namespace sim {

struct CommandTableRecord;
void Install_Script_Commands(CommandTableRecord& table);

}  // namespace sim
