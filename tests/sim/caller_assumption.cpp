#include "tests/sim/caller_assumption.h"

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

}  // namespace

uint32_t Assumed_Removal(const uint8_t* code) {
  for (int step = 0; step < Instructions_Read; ++step) {
    const uint8_t* at = code;
    while (*at == 0x66 || *at == 0xF2 || *at == 0xF3) ++at;  // operand size, SSE prefixes
    const uint8_t op = *at++;
    if (op == 0x83 && at[0] == 0xEC) return at[1];
    if (op == 0x81 && at[0] == 0xEC) {
      uint32_t bytes;
      std::memcpy(&bytes, at + 1, sizeof bytes);
      return bytes;
    }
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
        if (Writes_Esp_Register(m)) return 0;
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
        if (m.reg == Esp) return 0;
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
        if (writes && Writes_Esp_Register(m)) return 0;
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
        if (!sse && !extend && !set) return 0;
        const ModRM m = Decode_ModRM(at);
        if ((extend && m.reg == Esp) || (set && Writes_Esp_Register(m))) return 0;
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
        return 0;
    }
    code = at;
  }
  return 0;
}

}  // namespace sim
