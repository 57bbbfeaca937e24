/*
 * Logs how long each key took from its arrival to the first frame presented after its delivery.
 */
#include "frontends/sdl/latency_log.h"

namespace syn {

LatencyLog::LatencyLog(const std::string& path) {
  if (path.empty()) return;
  file_.open(path, std::ios::out | std::ios::trunc);  // IsOn tells whether it opened
}

void LatencyLog::KeyArrived(int64_t time_us) {
  if (IsOn()) arrived_keys_us_.push_back(time_us);
}

void LatencyLog::KeysDelivered() {
  if (arrived_keys_us_.empty()) return;
  delivered_keys_us_.insert(delivered_keys_us_.end(), arrived_keys_us_.begin(), arrived_keys_us_.end());
  arrived_keys_us_.clear();
}

// Keys not yet delivered wait for a later frame. A key at 1000 shown at 17000 writes "1000 17000
// 16000".
void LatencyLog::FramePresented(int64_t time_us) {
  if (!IsOn() || delivered_keys_us_.empty()) return;
  for (const int64_t key_us : delivered_keys_us_)
    file_ << key_us << ' ' << time_us << ' ' << (time_us - key_us) << '\n';
  file_.flush();
  delivered_keys_us_.clear();
}

}  // namespace syn
