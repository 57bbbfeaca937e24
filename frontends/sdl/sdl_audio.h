// The PC speaker through an SDL audio device. Without a device the game runs
// silent. The device runs only while the speaker sounds (and until its
// silence has been played): it starts paused, a tone resumes it.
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

  // From now on the speaker sounds freq_hz (0: silent). A tone resumes a
  // paused device.
  void SetTone(int freq_hz);
  // Pauses the device once the speaker's silence has been played out, so
  // that the audio thread stops rendering samples while nothing sounds.
  void PauseWhenSilent();

 private:
  SdlAudio() = default;
  static void Callback(void* self, uint8_t* stream, int length_bytes);

  uint32_t device_ = 0;
  bool paused_ = true;
  std::unique_ptr<ToneRenderer> renderer_;  // made once the device's rate is known
};

}  // namespace syn
