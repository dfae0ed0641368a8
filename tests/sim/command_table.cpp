/*
 * Fills a new command table: words 0 and 1 with size and version, every later word with a per-word
 * dummy stub that all tables share.
 */
#include "tests/sim/command_table.h"

#include <string>

namespace sim {

const void* CommandTableRecord::Dummy(uint32_t word) {
  static const void* dummies[Words] = {};
  if (!dummies[word]) dummies[word] = Unexpected_Entry(("command " + std::to_string(word)).c_str());
  return dummies[word];
}

CommandTableRecord::CommandTableRecord() {
  words[0] = 816;
  words[1] = 174;
  for (uint32_t word = 2; word < Words; ++word) Set(word, Dummy(word));
}

}  // namespace sim
