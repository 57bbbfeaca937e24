// The PC speaker through an SDL audio device. Without a device the game runs
// silent. The device is open only while the speaker sounds and for a short
// while after: a tone opens it (the first time, or again after a silence),
// and once the speaker has been silent for kCloseAfterSilenceUs it is
// closed, so that no audio thread wakes while a round waits in silence.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "frontends/sdl/tone_renderer.h"

namespace syn {

class SdlAudio {
 public:
  // Silence for this long closes the device; a tone within it finds the
  // device still running (a letter found a second after the last one).
  static constexpr int64_t kCloseAfterSilenceUs = 1'000'000;

  // Opens the default output device (SDL's audio subsystem must be up);
  // nullptr and a reason when there is none. It closes after
  // close_after_silence_us of silence.
  static std::unique_ptr<SdlAudio> Open(std::string& why_not,
                                        int64_t close_after_silence_us = kCloseAfterSilenceUs);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // From now on the speaker sounds freq_hz (0: silent). A tone starts the
  // device, opening it again when it was closed (the device's thread is
  // started here: the caller keeps the quit signals blocked).
  void SetTone(int freq_hz);
  // Closes the device once the speaker's silence has been played out and
  // has lasted the time given to Open. The close waits for the device's
  // thread to end its last buffer, so it runs on a thread of its own (started
  // here: the caller keeps the quit signals blocked).
  void CloseWhenSilent();
  // Whether CloseWhenSilent would close the device now.
  bool DueToClose();
  // Whether the device is open, and whether it plays (open and not paused).
  bool DeviceOpen() const { return device_ != 0; }
  bool Playing() const { return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING; }

 private:
  SdlAudio() = default;
  bool OpenDevice(std::string& why_not);
  void FinishClosing();
  static void Callback(void* self, uint8_t* stream, int length_bytes);

  SDL_AudioSpec want_{};
  uint32_t device_ = 0;  // 0 while closed
  bool paused_ = true;
  int64_t close_after_silence_us_ = kCloseAfterSilenceUs;
  int64_t silent_since_us_ = 0;             // 0: not known to be silent
  std::thread closing_;                     // the last close, until joined
  std::unique_ptr<ToneRenderer> renderer_;  // made once the device's rate is known
  int rate_hz_ = 0;                         // the renderer's rate and delay
  int64_t delay_us_ = 0;
};

}  // namespace syn
