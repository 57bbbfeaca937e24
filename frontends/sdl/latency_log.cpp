#include "frontends/sdl/latency_log.h"

#include <iostream>

namespace syn {

LatencyLog::LatencyLog(const std::string& path) {
  if (path.empty()) return;
  file_.open(path, std::ios::out | std::ios::trunc);
  if (!file_.is_open()) std::cerr << "synonyms: cannot write the latency log " << path << '\n';
}

void LatencyLog::KeyArrived(int64_t time_us) {
  if (IsOn()) waiting_keys_us_.push_back(time_us);
}

void LatencyLog::FramePresented(int64_t time_us) {
  if (!IsOn() || waiting_keys_us_.empty()) return;
  for (const int64_t key_us : waiting_keys_us_)
    file_ << key_us << ' ' << time_us << ' ' << (time_us - key_us) << '\n';
  file_.flush();
  waiting_keys_us_.clear();
}

}  // namespace syn
