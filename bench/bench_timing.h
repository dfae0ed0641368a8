#pragma once
#include <windows.h>

#include <algorithm>
#include <vector>

// Timing for the benchmark: a high-resolution clock and medians over rounds.
namespace sim {

inline double Seconds_Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return double(counter.QuadPart) / double(frequency.QuadPart);
}

inline double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Median time of one call of work, over rounds of many calls.
template <class Work>
double Median_Seconds(Work work, int calls_per_round, int rounds = 15) {
  std::vector<double> per_call;
  for (int round = 0; round < rounds; ++round) {
    const double start = Seconds_Now();
    for (int i = 0; i < calls_per_round; ++i) work();
    per_call.push_back((Seconds_Now() - start) / calls_per_round);
  }
  return Median(per_call);
}

}  // namespace sim
