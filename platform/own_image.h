#pragma once

// A reference of this module's own to its image, beside the one the host's LoadLibrary
// gave: while it is held, the host's FreeLibrary leaves the image, and so the code and data
// of this module, where they are. Null when the system gave none.
void* Hold_Own_Image();

// Gives the reference back. Only while the host holds the module too (inside a call from
// the host into the module): the last reference's release unmaps the code that runs it.
void Release_Own_Image(void* image);
