/*
 * Estimates how much of one thread's time is spent inside the plug-in's image by sampling its
 * instruction pointer. The constructor takes the image bounds from the module's PE headers. Start
 * gets a real handle to the calling thread and starts a sampler thread that suspends it, reads Eip
 * and resumes it every 10 ms until Stop. Counters are reset at each Start, so the accessors report
 * only the last run.
 */
#include "bench/plugin_sampler.h"

#include <cstdio>
#include <cstdlib>

namespace sim {

namespace {
// Stopping a thread costs it about 0.15 ms under Wine: at 100 samples a second the measured
// thread loses under 2 % of its time to the sampler.
constexpr DWORD Milliseconds_Between_Samples = 10;
}

PluginSampler::PluginSampler(HMODULE plugin) {
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(plugin);
  // e_lfanew locates the NT headers; SizeOfImage gives the mapped extent, and the end is
  // exclusive.
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const uint8_t*>(plugin) + dos->e_lfanew);
  image_begin_ = reinterpret_cast<uintptr_t>(plugin);
  image_end_ = image_begin_ + nt->OptionalHeader.SizeOfImage;
}

PluginSampler::~PluginSampler() {
  // A sampler still running when its owner dies is stopped first, so the thread never reads a
  // destroyed object.
  if (sampler_) Stop();
}

void PluginSampler::Start() {
  // GetCurrentThread yields a pseudo-handle that would mean the sampler thread itself there, so a
  // real handle to the measured thread is duplicated.
  if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &measured_,
                       THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, 0)) {
    std::fprintf(stderr, "sampler: cannot open the measured thread (%lu)\n", GetLastError());
    std::abort();
  }
  // Reset before the thread exists, so there is no race on these plain counters.
  samples_ = in_plugin_ = 0;
  stop_ = false;
  sampler_ = CreateThread(nullptr, 0, &Run, this, 0, nullptr);
  if (!sampler_) {
    std::fprintf(stderr, "sampler: cannot start its thread (%lu)\n", GetLastError());
    std::abort();
  }
}

void PluginSampler::Stop() {
  stop_ = true;
  // After the join, the counters are read only by the calling thread.
  WaitForSingleObject(sampler_, INFINITE);
  CloseHandle(sampler_);
  CloseHandle(measured_);
  sampler_ = measured_ = nullptr;
}

DWORD WINAPI PluginSampler::Run(void* self) {
  static_cast<PluginSampler*>(self)->Sample_Until_Stopped();
  return 0;
}

void PluginSampler::Sample_Until_Stopped() {
  while (!stop_) {
    Sleep(Milliseconds_Between_Samples);
    // If a suspend fails, that interval takes no sample and nothing is resumed.
    if (SuspendThread(measured_) == DWORD(-1)) continue;
    CONTEXT context = {};
    context.ContextFlags = CONTEXT_CONTROL;
    if (GetThreadContext(measured_, &context)) {
      ++samples_;
      if (context.Eip >= image_begin_ && context.Eip < image_end_) ++in_plugin_;
    }
    // Resumes after every successful suspend, even when the context could not be read.
    ResumeThread(measured_);
  }
}

}  // namespace sim
