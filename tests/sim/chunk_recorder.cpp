/*
 * Implements the chunk commands with one recorder. The cdecl entry functions below sit in the
 * command table and forward each call to ChunkRecorder::Instance(). The recorder logs the call to
 * calls_, checks the saver or loader against its own marker bytes, then appends to saved_ or reads
 * from playback_. The two open commands log only after that check. Loading walks playback_ with
 * next_chunk_, next_micro_ and read_offset_, so the expected order is: open chunk, open
 * micro-chunk, load data, close micro-chunk, close chunk. Some misuse only faults and goes on;
 * misuse that would index missing data also returns early.
 */
#include "tests/sim/chunk_recorder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tests/sim/command_table.h"
#include "tests/sim/host_faults.h"

namespace sim {

namespace {

// Formats as 0x and eight upper-case hex digits, e.g. 255 gives 0x000000FF; the 16-byte buffer
// holds those ten characters and the terminator.
std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

// The table entries: cdecl, as the host's commands are.
#define CDECL __attribute__((cdecl))
// The stack-argument counts given in Install_Chunk_Commands must match these parameter lists, e.g.
// two words here (saver, id), since the stubs check callers against them.
void CDECL Save_Begin_Chunk_Command(void* saver, uint32_t id) { ChunkRecorder::Instance().Save_Begin_Chunk(saver, id); }
void CDECL Save_Data_Command(void* saver, uint32_t id, uint32_t size, const void* data) {
  ChunkRecorder::Instance().Save_Data(saver, id, size, data);
}
void CDECL Save_End_Chunk_Command(void* saver) { ChunkRecorder::Instance().Save_End_Chunk(saver); }
bool CDECL Load_Open_Chunk_Command(void* loader, uint32_t* id) {
  return ChunkRecorder::Instance().Load_Open_Chunk(loader, id);
}
bool CDECL Load_Open_Micro_Chunk_Command(void* loader, uint32_t* id) {
  return ChunkRecorder::Instance().Load_Open_Micro_Chunk(loader, id);
}
void CDECL Load_Data_Command(void* loader, uint32_t size, void* data) {
  ChunkRecorder::Instance().Load_Data(loader, size, data);
}
void CDECL Load_Close_Micro_Chunk_Command(void* loader) { ChunkRecorder::Instance().Load_Close_Micro_Chunk(loader); }
void CDECL Load_Close_Chunk_Command(void* loader) { ChunkRecorder::Instance().Load_Close_Chunk(loader); }
#undef CDECL

}  // namespace

// One recorder per process, made on first use; only its Saver() and Loader() addresses pass
// Check_Saver and Check_Loader.
ChunkRecorder& ChunkRecorder::Instance() {
  static ChunkRecorder recorder;
  return recorder;
}

// The fault log gets the text with a chunk-commands prefix, while faults_ keeps the bare text that
// Faults() returns.
void ChunkRecorder::Fault(std::string text) {
  Report_Fault("chunk commands: " + text);
  faults_.push_back(std::move(text));
}

// Play_Back with an empty list also clears the load cursors and open flags; saver_ and loader_
// stay, so addresses handed out earlier remain valid.
void ChunkRecorder::Reset() {
  saved_.clear();
  saving_ = false;
  Play_Back({});
  calls_.clear();
  faults_.clear();
}

// Every cursor restarts at the first chunk with nothing open, abandoning any load sequence in
// progress.
void ChunkRecorder::Play_Back(std::vector<Chunk> chunks) {
  playback_ = std::move(chunks);
  next_chunk_ = 0;
  chunk_open_ = micro_open_ = false;
  next_micro_ = read_offset_ = 0;
}

// An identity check only: the saver is valid exactly when it is the address of saver_; the byte's
// content is never read.
bool ChunkRecorder::Check_Saver(void* saver, const char* command) {
  if (saver == &saver_) return true;
  Fault(std::string(command) + " with a foreign saver");
  return false;
}

bool ChunkRecorder::Check_Loader(void* loader, const char* command) {
  if (loader == &loader_) return true;
  Fault(std::string(command) + " with a foreign loader");
  return false;
}

// A begin inside an open chunk faults but still starts a new chunk, so later data goes to the
// newer one and a single end closes both.
void ChunkRecorder::Save_Begin_Chunk(void* saver, uint32_t id) {
  Call("save begin chunk " + Hex(id));
  if (!Check_Saver(saver, "save begin chunk")) return;
  if (saving_) Fault("save begin chunk inside an open chunk");
  saved_.push_back(Chunk{id, {}});
  saving_ = true;
}

// E.g. id 3 with 8 bytes logs "save data 3, 8 bytes" and appends MicroChunk{3, those 8 bytes} to
// the chunk last begun.
void ChunkRecorder::Save_Data(void* saver, uint32_t id, uint32_t size, const void* data) {
  Call("save data " + std::to_string(id) + ", " + std::to_string(size) + " bytes");
  if (!Check_Saver(saver, "save data")) return;
  // Returning the void Fault call ends the command, so saved_.back() is never reached when no
  // chunk was begun.
  if (!saving_) return Fault("save data outside a chunk");
  const auto* bytes = static_cast<const uint8_t*>(data);
  saved_.back().micro_chunks.push_back(MicroChunk{id, std::vector<uint8_t>(bytes, bytes + size)});
}

void ChunkRecorder::Save_End_Chunk(void* saver) {
  Call("save end chunk");
  if (!Check_Saver(saver, "save end chunk")) return;
  if (!saving_) Fault("save end chunk without an open chunk");
  saving_ = false;
}

// Opening while a chunk is open faults but goes on; next_chunk_ only advances on close, so the
// same chunk is offered again. With playback_ used up it answers false and leaves *id untouched.
bool ChunkRecorder::Load_Open_Chunk(void* loader, uint32_t* id) {
  if (!Check_Loader(loader, "load open chunk")) return false;
  if (chunk_open_) Fault("load open chunk while a chunk is open");
  if (next_chunk_ == playback_.size()) {
    Call("load open chunk: none left");
    return false;
  }
  *id = playback_[next_chunk_].id;
  Call("load open chunk " + Hex(*id));
  chunk_open_ = true;
  micro_open_ = false;
  next_micro_ = 0;
  return true;
}

// chunk_open_ guarantees next_chunk_ indexes a real chunk. Only Load_Close_Micro_Chunk advances
// next_micro_, so a second open without a close offers the same micro-chunk and restarts its read
// offset.
bool ChunkRecorder::Load_Open_Micro_Chunk(void* loader, uint32_t* id) {
  if (!Check_Loader(loader, "load open micro-chunk")) return false;
  if (!chunk_open_) {
    Fault("load open micro-chunk outside a chunk");
    return false;
  }
  if (micro_open_) Fault("load open micro-chunk while one is open");
  const Chunk& chunk = playback_[next_chunk_];
  if (next_micro_ == chunk.micro_chunks.size()) {
    Call("load open micro-chunk: none left");
    return false;
  }
  *id = chunk.micro_chunks[next_micro_].id;
  Call("load open micro-chunk " + std::to_string(*id));
  micro_open_ = true;
  read_offset_ = 0;
  return true;
}

// Copies at most what is left and advances read_offset_ by the amount copied. E.g. a 10-byte
// micro-chunk read as 4 then 8 bytes: the second call finds 6 available, faults, copies 6 and
// leaves the last 2 bytes of data unwritten.
void ChunkRecorder::Load_Data(void* loader, uint32_t size, void* data) {
  Call("load data " + std::to_string(size) + " bytes");
  if (!Check_Loader(loader, "load data")) return;
  if (!micro_open_) return Fault("load data outside a micro-chunk");
  const MicroChunk& micro = playback_[next_chunk_].micro_chunks[next_micro_];
  const size_t available = micro.bytes.size() - read_offset_;
  if (size > available)
    Fault("load data of " + std::to_string(size) + " bytes with " + std::to_string(available) +
          " left in micro-chunk " + std::to_string(micro.id));
  const size_t count = std::min<size_t>(size, available);
  // count is zero when the micro-chunk is exhausted or size is 0, and the copy is skipped.
  if (count) std::memcpy(data, micro.bytes.data() + read_offset_, count);
  read_offset_ += count;
}

void ChunkRecorder::Load_Close_Micro_Chunk(void* loader) {
  Call("load close micro-chunk");
  if (!Check_Loader(loader, "load close micro-chunk")) return;
  if (!micro_open_) return Fault("load close micro-chunk without an open one");
  micro_open_ = false;
  // Moves on whether or not the micro-chunk was read to its end.
  ++next_micro_;
}

void ChunkRecorder::Load_Close_Chunk(void* loader) {
  Call("load close chunk");
  if (!Check_Loader(loader, "load close chunk")) return;
  if (!chunk_open_) return Fault("load close chunk without an open one");
  // Faults but still closes both and advances to the following chunk.
  if (micro_open_) Fault("load close chunk with a micro-chunk open");
  chunk_open_ = micro_open_ = false;
  ++next_chunk_;
}

// Each count is the parameter count of the matching _Command function, e.g. Save_Data takes saver,
// id, size and data, so 4.
void Install_Chunk_Commands(CommandTableRecord& table) {
  using C = Convention;
  auto code = [](auto function) { return reinterpret_cast<const void*>(function); };
  Install_Command(table, chunk_word::Save_Data, {"Save_Data", C::Cdecl, 4, code(&Save_Data_Command)});
  Install_Command(table, chunk_word::Load_Open_Micro_Chunk,
                  {"Load_Open_Micro_Chunk", C::Cdecl, 2, code(&Load_Open_Micro_Chunk_Command)});
  Install_Command(table, chunk_word::Load_Data, {"Load_Data", C::Cdecl, 3, code(&Load_Data_Command)});
  Install_Command(table, chunk_word::Load_Close_Micro_Chunk,
                  {"Load_Close_Micro_Chunk", C::Cdecl, 1, code(&Load_Close_Micro_Chunk_Command)});
  Install_Command(table, chunk_word::Save_Begin_Chunk,
                  {"Save_Begin_Chunk", C::Cdecl, 2, code(&Save_Begin_Chunk_Command)});
  Install_Command(table, chunk_word::Save_End_Chunk, {"Save_End_Chunk", C::Cdecl, 1, code(&Save_End_Chunk_Command)});
  Install_Command(table, chunk_word::Load_Open_Chunk, {"Load_Open_Chunk", C::Cdecl, 2, code(&Load_Open_Chunk_Command)});
  Install_Command(table, chunk_word::Load_Close_Chunk,
                  {"Load_Close_Chunk", C::Cdecl, 1, code(&Load_Close_Chunk_Command)});
}

}  // namespace sim
