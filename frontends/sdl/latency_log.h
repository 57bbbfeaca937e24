// The measurement log of key latency, switched on by the environment
// variable SYN_LATENCY_LOG=path. For every key, one line:
//   <arrival_us> <presented_us> <latency_us>
// arrival: the key event taken from the window system's queue; presented:
// the end of the next frame's presentation. Times are the front end's clock
// (microseconds since midnight).
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace syn {

class LatencyLog {
 public:
  // An empty path leaves the log off.
  explicit LatencyLog(const std::string& path);
  bool IsOn() const { return file_.is_open(); }
  void KeyArrived(int64_t time_us);
  void FramePresented(int64_t time_us);

 private:
  std::ofstream file_;
  std::vector<int64_t> waiting_keys_us_;
};

}  // namespace syn
