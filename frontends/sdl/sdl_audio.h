// The PC speaker through an SDL audio device. Without a device the game runs
// silent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "frontends/sdl/tone_renderer.h"

namespace syn {

class SdlAudio {
 public:
  // Opens the default output device (SDL's audio subsystem must be up);
  // nullptr and a reason when there is none.
  static std::unique_ptr<SdlAudio> Open(std::string& why_not);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // From now on the speaker sounds freq_hz (0: silent).
  void SetTone(int freq_hz);

 private:
  SdlAudio() = default;
  static void Callback(void* self, uint8_t* stream, int length_bytes);

  uint32_t device_ = 0;
  std::unique_ptr<ToneRenderer> renderer_;  // made once the device's rate is known
};

}  // namespace syn
