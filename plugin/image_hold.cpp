#include "plugin/image_hold.h"

#include "platform/own_image.h"
#include "scripts/live_scripts.h"

namespace {
// The library's own reference to its image, or null.
void* Held_Image = nullptr;
}  // namespace

void Hold_Image_While_Scripts_Live() {
  if (Live_Script_Count() > 0) {
    if (!Held_Image) Held_Image = Hold_Own_Image();
    return;
  }
  void* const held = Held_Image;
  Held_Image = nullptr;
  Release_Own_Image(held);
}
