// A front end that passes every call to another one (the replay's, for a
// test that needs its timed script) and, at each poll, after that one's keys,
// lets the test type keys of its own: a player that reacts to the screen.
#pragma once

#include <cstdint>
#include <functional>

#include "pc/frontend.h"

namespace syn::test {

class TappedFrontEnd final : public FrontEnd {
 public:
  using PollTap = std::function<void(KeySink&)>;

  TappedFrontEnd(FrontEnd& inner, PollTap on_poll) : inner_(inner), on_poll_(std::move(on_poll)) {}

  void Present(const EgaAdapter& ega) override { inner_.Present(ega); }
  void PollInput(KeySink& sink) override {
    inner_.PollInput(sink);
    on_poll_(sink);
  }
  void WaitForInput(int64_t max_wait_us) override { inner_.WaitForInput(max_wait_us); }
  void SetTone(int freq_hz) override { inner_.SetTone(freq_hz); }
  int64_t NowMicroseconds() override { return inner_.NowMicroseconds(); }
  void SleepMicroseconds(int64_t us) override { inner_.SleepMicroseconds(us); }
  bool QuitRequested() override { return inner_.QuitRequested(); }

 private:
  FrontEnd& inner_;
  PollTap on_poll_;
};

}  // namespace syn::test
