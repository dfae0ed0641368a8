#pragma once
#include <cstddef>
#include <cstdint>

// The pattern that fills every byte of a simulated host object that the plug-in has no
// business reading. Four pattern bytes read as a word give an address inside a read-only
// region that is itself filled with the pattern, so a pointer read from the wrong field
// leads back to the pattern instead of faulting: a wrong field, or a field of a wrong
// object, reads as Pattern_Word() (some 0x6C6C6C6C), never as 0 or null, which would pass
// for a neutral answer. Code run at that address is an I/O instruction, which faults at once.
namespace sim {

uint8_t Pattern_Byte();
uint32_t Pattern_Word();
void Fill_Pattern(void* at, size_t size);

}  // namespace sim
