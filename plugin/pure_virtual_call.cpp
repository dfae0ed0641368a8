// The target of the slots that have no body (Create of ScriptFactory, the observer slots of
// GameObjObserverClass): clang's virtual tables name it for them. libstdc++'s own prints a
// message and ends the process through std::terminate, and so would link the runtime's
// whole exception support, which the DLL leaves out (docs/building-and-release.md). No
// object of those classes is ever used as one: a call that gets here is a fault in the
// plug-in, and it stops right there.
extern "C" void __cxa_pure_virtual() {  // NOLINT(bugprone-reserved-identifier): the runtime's name
  __builtin_trap();
}
