// The measurement log of key latency, switched on by the environment
// variable SYN_LATENCY_LOG=path. For every key, one line:
//   <arrival_us> <presented_us> <latency_us>
// arrival: the key event taken from the window system's queue; presented:
// the end of the first frame presented after the key was handed to the game
// (the game draws a key's effect after it took the key, and nothing is
// presented between its taking and its drawing, so that frame is the one
// that shows it; a frame presented while the key still waited in the front
// end is not). Times are the front end's clock (microseconds since midnight).
// The Wayland window test waits for each key's line before the next key.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace syn {

class LatencyLog {
 public:
  // An empty path leaves the log off; so does a file that cannot be written
  // (IsOn says which).
  explicit LatencyLog(const std::string& path);
  bool IsOn() const { return file_.is_open(); }
  void KeyArrived(int64_t time_us);
  void KeysDelivered();  // every key arrived so far went to the game
  void FramePresented(int64_t time_us);

 private:
  std::ofstream file_;
  std::vector<int64_t> arrived_keys_us_;    // still in the front end
  std::vector<int64_t> delivered_keys_us_;  // with the game, not yet shown
};

}  // namespace syn
