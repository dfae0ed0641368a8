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

// Median time of one call of work, over rounds of many calls. After each call, untimed,
// comes undo (for work that cannot run twice in a row, such as a start without its stop).
template <class Work, class Undo>
double Median_Seconds(Work work, Undo undo, int calls_per_round, int rounds = 15) {
  std::vector<double> per_call;
  for (int round = 0; round < rounds; ++round) {
    double spent = 0;
    for (int i = 0; i < calls_per_round; ++i) {
      const double start = Seconds_Now();
      work();
      spent += Seconds_Now() - start;
      undo();
    }
    per_call.push_back(spent / calls_per_round);
  }
  return Median(per_call);
}

}  // namespace sim
