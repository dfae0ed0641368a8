#pragma once

// The library's image stays loaded while any of its scripts lives, whatever the host's
// timing: a stop retires every script and asks the host to destroy each, but the host may
// do so only later, after its FreeLibrary, and each destruction runs the script's slot 0
// in this image. So the library holds a reference to its own image while scripts live, and
// gives it back at a later call from the host that finds none alive (the next start, level
// load or stop, in this load or in the next load of the same image).
//
// Called only from the exports, while the host holds the library itself, so that giving
// the reference back never unmaps the code that runs.
void Hold_Image_While_Scripts_Live();
