#pragma once

namespace demo {

// Plays a short scripted match on the simulated server, whose plug-in is started and
// whose script host makes scripts through it, and prints its timeline. At the end the host
// removes every object.
void Play_Match();

}  // namespace demo
