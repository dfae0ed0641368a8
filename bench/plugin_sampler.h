#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>

// The plug-in's share of a thread's time, by sampling: another thread stops the measured
// one every 10 ms and looks whether its instruction pointer lies in the
// plug-in's image. Host routines that the plug-in calls count as the host's; the plug-in's
// own cache misses count as its own.
namespace sim {

class PluginSampler {
 public:
  // Samples the calling thread while it runs between Start and Stop.
  explicit PluginSampler(HMODULE plugin);
  ~PluginSampler();
  PluginSampler(const PluginSampler&) = delete;
  PluginSampler& operator=(const PluginSampler&) = delete;

  void Start();
  void Stop();
  // Samples taken in the last run, and the fraction of them inside the plug-in.
  uint64_t Samples() const { return samples_; }
  double Plugin_Share() const { return samples_ ? double(in_plugin_) / double(samples_) : 0; }

 private:
  static DWORD WINAPI Run(void* self);
  void Sample_Until_Stopped();

  uintptr_t image_begin_ = 0, image_end_ = 0;
  HANDLE measured_ = nullptr;
  HANDLE sampler_ = nullptr;
  std::atomic<bool> stop_{false};
  uint64_t samples_ = 0, in_plugin_ = 0;
};

}  // namespace sim
