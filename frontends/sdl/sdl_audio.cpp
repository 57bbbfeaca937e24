#include "frontends/sdl/sdl_audio.h"

#include <SDL.h>

#include <chrono>
#include <span>

namespace syn {
namespace {

constexpr int kWantedRateHz = 48000;
// About 43 ms a buffer: the audio thread wakes 23 times a second. The sound
// then follows the picture by about that much, well within what goes
// unnoticed (sound up to about 100 ms behind the picture), and the tone
// changes keep their spacing (tone_renderer.h).
constexpr int kWantedBufferSamples = 2048;
// The stream runs one buffer and this margin behind the game's clock.
constexpr int64_t kDelayMarginUs = 2000;

int64_t SteadyMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& why_not) {
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  SDL_AudioSpec want{};
  want.freq = kWantedRateHz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kWantedBufferSamples;
  want.callback = &SdlAudio::Callback;
  want.userdata = audio.get();
  SDL_AudioSpec have{};
  // The device opens paused: the callback runs only once a tone sounds.
  audio->device_ = SDL_OpenAudioDevice(
      nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (audio->device_ == 0) {
    why_not = SDL_GetError();
    return nullptr;
  }
  const int64_t buffer_us = int64_t{have.samples} * 1'000'000 / have.freq;
  audio->renderer_ = std::make_unique<ToneRenderer>(have.freq, buffer_us + kDelayMarginUs);
  return audio;  // paused until the first tone
}

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudio::SetTone(int freq_hz) {
  renderer_->Schedule(SteadyMicroseconds(), freq_hz);
  if (freq_hz == 0 || !paused_) return;
  renderer_->RestartStream();
  SDL_PauseAudioDevice(device_, 0);
  paused_ = false;
}

void SdlAudio::PauseWhenSilent() {
  if (paused_ || !renderer_->IsSilent()) return;
  // Silence and no change to come: the stream ends at level 0, no click.
  SDL_PauseAudioDevice(device_, 1);
  paused_ = true;
}

void SdlAudio::Callback(void* self, uint8_t* stream, int length_bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  std::span<int16_t> out(reinterpret_cast<int16_t*>(stream),
                         static_cast<size_t>(length_bytes) / sizeof(int16_t));
  audio->renderer_->Render(out, SteadyMicroseconds());
}

}  // namespace syn
