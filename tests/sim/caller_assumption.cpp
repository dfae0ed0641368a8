#include "tests/sim/caller_assumption.h"

#include <windows.h>

#include <cstring>

namespace sim {

namespace {

constexpr int Esp = 4;
constexpr int Instructions_Read = 8;

struct ModRM {
  int mod, reg, rm;
  int length;  // ModRM byte, SIB and displacement
};

ModRM Decode_ModRM(const uint8_t* at) {
  ModRM m{at[0] >> 6, (at[0] >> 3) & 7, at[0] & 7, 1};
  if (m.mod == 3) return m;
  int base = m.rm;
  if (m.rm == 4) {
    base = at[1] & 7;
    ++m.length;
  }
  if (m.mod == 1) m.length += 1;
  if (m.mod == 2 || (m.mod == 0 && base == 5)) m.length += 4;
  return m;
}

bool Writes_Esp_Register(const ModRM& m) { return m.mod == 3 && m.rm == Esp; }

// Steps over one instruction that neither uses ESP nor transfers control (moves of the
// result, register arithmetic, x87 and SSE moves); null at any other.
const uint8_t* Step_Over(const uint8_t* at) {
  while (*at == 0x66 || *at == 0xF2 || *at == 0xF3) ++at;  // operand size, SSE prefixes
  const uint8_t op = *at++;
  switch (op) {
    // reg <- r/m, and ALU forms: the register operand is the destination for 8B, 8A,
    // 8D and the odd-numbered 0x03/0x0B/... forms; the r/m operand for 89, 88 and the
    // 0x01/0x09/... forms. Either way a write to ESP ends the reading.
    case 0x89:
    case 0x88:
    case 0x01:
    case 0x09:
    case 0x21:
    case 0x29:
    case 0x31: {
      const ModRM m = Decode_ModRM(at);
      if (Writes_Esp_Register(m)) return nullptr;
      at += m.length;
      break;
    }
    case 0x8B:
    case 0x8A:
    case 0x8D:
    case 0x03:
    case 0x0B:
    case 0x23:
    case 0x2B:
    case 0x33: {
      const ModRM m = Decode_ModRM(at);
      if (m.reg == Esp) return nullptr;
      at += m.length;
      break;
    }
    case 0x85:
    case 0x84:
    case 0x39:
    case 0x3B:
    case 0x38:
    case 0x3A: {  // test, cmp
      at += Decode_ModRM(at).length;
      break;
    }
    case 0xC7:
    case 0xC6:
    case 0x80:
    case 0x83:
    case 0x81: {  // with an immediate
      const ModRM m = Decode_ModRM(at);
      const bool writes = op == 0xC7 || op == 0xC6 || m.reg != 7;  // cmp (/7) only reads
      if (writes && Writes_Esp_Register(m)) return nullptr;
      at += m.length + (op == 0xC7 || op == 0x81 ? 4 : 1);
      break;
    }
    case 0xD8:
    case 0xD9:
    case 0xDA:
    case 0xDB:
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF:  // x87
      at += Decode_ModRM(at).length;
      break;
    case 0x0F: {
      const uint8_t second = *at++;
      const bool sse = (second >= 0x10 && second <= 0x17) || (second >= 0x28 && second <= 0x2F) ||
                       (second >= 0x51 && second <= 0x5F) || second == 0x6E || second == 0x7E || second == 0xD6;
      const bool extend = second == 0xB6 || second == 0xB7 || second == 0xBE || second == 0xBF;
      const bool set = second >= 0x90 && second <= 0x9F;
      if (!sse && !extend && !set) return nullptr;
      const ModRM m = Decode_ModRM(at);
      if ((extend && m.reg == Esp) || (set && Writes_Esp_Register(m))) return nullptr;
      at += m.length;
      break;
    }
    case 0x90:
    case 0x98:
    case 0x99:  // nop, cwde, cdq
      break;
    default:
      if (op >= 0xB8 && op <= 0xBF && op != 0xB8 + Esp) {  // mov r32, imm32
        at += 4;
        break;
      }
      return nullptr;
  }
  return at;
}

// The immediate of `sub $n, %esp` or `add $n, %esp` at the instruction, if it is one.
bool Esp_Adjustment(const uint8_t* at, uint8_t modrm, uint32_t& bytes) {
  if (at[0] == 0x83 && at[1] == modrm) {
    bytes = at[2];
    return true;
  }
  if (at[0] == 0x81 && at[1] == modrm) {
    std::memcpy(&bytes, at + 2, sizeof bytes);
    return true;
  }
  return false;
}
constexpr uint8_t Sub_Esp = 0xEC, Add_Esp = 0xC4;

constexpr uint32_t Not_Seen = 0xFFFFFFFF;

// Reads forward from the return address: the n of a `sub $n, %esp` (the caller re-reserves
// what the callee removed), 0 for an `add $n, %esp` (the caller removes its own pushes),
// Not_Seen when neither comes before an instruction that uses ESP otherwise.
uint32_t Read_Forward(const uint8_t* at) {
  for (int step = 0; step < Instructions_Read && at; ++step) {
    uint32_t bytes = 0;
    if (Esp_Adjustment(at, Sub_Esp, bytes)) return bytes;
    if (Esp_Adjustment(at, Add_Esp, bytes)) return 0;
    at = Step_Over(at);
  }
  return Not_Seen;
}

// Whether the word is the address just after a call instruction in executable memory.
bool Is_Return_Address(uint32_t word);

enum class Epilogue { Returns_Home, Returns_Astray, Not_Reached };

// Follows the caller from the return address to its own `ret` over ESP-free instructions,
// `add $n, %esp` and register pops, with ESP as the callee left it: whether that `ret`
// would find a return address on the stack. Clang folds the re-reserving `sub` after a
// call into the epilogue (`pop %esi; ret`, or a smaller `add`), so at an epilogue this is
// the only way to tell which removal the caller counted on.
Epilogue Follow_To_Return(const uint8_t* at, const uint8_t* esp) {
  for (int step = 0; step < 2 * Instructions_Read && at; ++step) {
    uint32_t bytes = 0;
    if (Esp_Adjustment(at, Sub_Esp, bytes)) return Epilogue::Not_Reached;
    if (Esp_Adjustment(at, Add_Esp, bytes)) {
      esp += bytes;
      at += at[0] == 0x83 ? 3 : 6;
    } else if (*at >= 0x58 && *at <= 0x5F && *at != 0x58 + Esp) {  // pop %reg
      esp += 4;
      ++at;
    } else if (*at == 0xC3 || *at == 0xC2) {  // ret, ret $n
      uint32_t word;
      std::memcpy(&word, esp, sizeof word);
      return Is_Return_Address(word) ? Epilogue::Returns_Home : Epilogue::Returns_Astray;
    } else {
      at = Step_Over(at);
    }
  }
  return Epilogue::Not_Reached;
}

// The length of the call instruction that ends at the return address, or 0 for none known.
int Call_Length(const uint8_t* r) {
  if (r[-5] == 0xE8) return 5;                                                   // call rel32
  if (r[-2] == 0xFF && (r[-1] & 0xF8) == 0xD0 && r[-1] != 0xD4) return 2;        // call *%reg
  if (r[-2] == 0xFF && (r[-1] & 0xF8) == 0x10 && r[-1] != 0x14 && r[-1] != 0x15) return 2;  // call *(%reg)
  if (r[-3] == 0xFF && (r[-2] & 0xF8) == 0x50 && r[-2] != 0x54) return 3;        // call *disp8(%reg)
  if (r[-4] == 0xFF && r[-3] == 0x54 && r[-2] == 0x24) return 4;                 // call *disp8(%esp)
  if (r[-6] == 0xFF && (r[-5] == 0x15 || ((r[-5] & 0xF8) == 0x90 && r[-5] != 0x94))) return 6;  // abs32, disp32
  return 0;
}

bool Is_Return_Address(uint32_t word) {
  MEMORY_BASIC_INFORMATION info{};
  const auto* code = reinterpret_cast<const uint8_t*>(word);
  if (word < 8 || !VirtualQuery(code - 8, &info, sizeof info)) return false;
  const DWORD executable = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  const auto region_end = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
  return info.State == MEM_COMMIT && (info.Protect & executable) && word <= region_end && Call_Length(code) != 0;
}

// The length of an instruction ending at end that loads ECX (the object of a member call)
// from a register, a constant or memory off a register, or 0.
int Ecx_Load_Length(const uint8_t* end) {
  if (end[-5] == 0xB9) return 5;                                                    // mov $imm32, %ecx
  if (end[-2] == 0x89 && (end[-1] & 0xC7) == 0xC1) return 2;                        // mov %reg, %ecx
  if (end[-2] == 0x8B && (end[-1] & 0xF8) == 0xC8) return 2;                        // mov %reg, %ecx
  if ((end[-4] == 0x8B || end[-4] == 0x8D) && end[-3] == 0x4C && end[-2] == 0x24) return 4;  // disp8(%esp)
  if ((end[-3] == 0x8B || end[-3] == 0x8D) && (end[-2] & 0xF8) == 0x48 && end[-2] != 0x4C) return 3;  // disp8(%reg)
  return 0;
}

// Whether the instruction ending at end stores into the argument area at the bottom of the
// frame: a move of a register, a constant or an x87 or SSE value to (%esp) or disp8(%esp).
bool Stores_To_Stack(const uint8_t* end) {
  const auto at_esp = [](const uint8_t* modrm) { return (modrm[0] & 0xC7) == 0x04 && modrm[1] == 0x24; };
  const auto off_esp = [](const uint8_t* modrm) { return (modrm[0] & 0xC7) == 0x44 && modrm[1] == 0x24; };
  const auto store = [](uint8_t op) { return op == 0x89 || op == 0x88 || op == 0xD9 || op == 0xDD || op == 0x11; };
  return (store(end[-3]) && at_esp(end - 2)) || (store(end[-4]) && off_esp(end - 3)) ||
         (end[-7] == 0xC7 && at_esp(end - 6)) || (end[-8] == 0xC7 && off_esp(end - 7));
}

// Whether the instruction ending at end pushes a word: a push of a register, a constant or
// a word off a register. Bytes that also end a load or store off ESP or EBP with an 8-bit
// displacement are not taken for a one-byte push.
bool Push_Ends_At(const uint8_t* end) {
  if (end[-2] == 0x6A || end[-5] == 0x68) return true;                                     // push $imm
  if (end[-4] == 0xFF && end[-3] == 0x74 && end[-2] == 0x24) return true;                  // push disp8(%esp)
  if (end[-3] == 0xFF && (end[-2] & 0xF8) == 0x70 && end[-2] != 0x74) return true;         // push disp8(%reg)
  const bool ends_displacement = ((end[-3] & 0xC7) == 0x44 && end[-2] == 0x24) || (end[-2] & 0xC7) == 0x45;
  return (end[-1] & 0xF8) == 0x50 && !ends_displacement;                                  // push %reg
}

// A caller that pushes its arguments (rather than storing them into space reserved below
// its frame) and then reserves nothing after the call takes the callee to remove them.
bool Pushes_Its_Arguments(const uint8_t* return_address) {
  const int call = Call_Length(return_address);
  if (call == 0) return false;
  const uint8_t* end = return_address - call;
  if (Stores_To_Stack(end)) return false;
  if (Push_Ends_At(end)) return true;
  const int load = Ecx_Load_Length(end);
  return load != 0 && !Stores_To_Stack(end - load) && Push_Ends_At(end - load);
}

}  // namespace

uint32_t Assumed_Removal(const uint32_t* entry_esp, uint32_t stack_arguments) {
  const auto* return_address = reinterpret_cast<const uint8_t*>(entry_esp[0]);
  const auto* above_return = reinterpret_cast<const uint8_t*>(entry_esp + 1);
  const uint32_t pushed = 4 * stack_arguments;
  if (pushed != 0) {
    const Epilogue if_removed = Follow_To_Return(return_address, above_return + pushed);
    const Epilogue if_kept = Follow_To_Return(return_address, above_return);
    if (if_removed == Epilogue::Returns_Home && if_kept == Epilogue::Returns_Astray) return pushed;
    if (if_kept == Epilogue::Returns_Home && if_removed == Epilogue::Returns_Astray) return 0;
  }
  const uint32_t seen = Read_Forward(return_address);
  if (seen != Not_Seen) return seen;
  return Pushes_Its_Arguments(return_address) ? pushed : 0;
}

}  // namespace sim
