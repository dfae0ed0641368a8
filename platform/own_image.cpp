/*
 * Takes and gives back an extra reference to this module's image, found from the address of one of
 * its functions.
 */
#include "platform/own_image.h"

#include <windows.h>

void* Hold_Own_Image() {
  HMODULE image = nullptr;
  const auto* const address = reinterpret_cast<LPCSTR>(&Hold_Own_Image);
  // Without GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT this call raises the image's reference
  // count, which Release_Own_Image lowers again.
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, address, &image)) return nullptr;
  return image;
}

void Release_Own_Image(void* image) {
  if (image) FreeLibrary(static_cast<HMODULE>(image));
}
