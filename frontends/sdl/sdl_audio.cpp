#include "frontends/sdl/sdl_audio.h"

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

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& why_not, int64_t close_after_silence_us) {
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  audio->close_after_silence_us_ = close_after_silence_us;
  audio->want_.freq = kWantedRateHz;
  audio->want_.format = AUDIO_S16SYS;
  audio->want_.channels = 1;
  audio->want_.samples = kWantedBufferSamples;
  audio->want_.callback = &SdlAudio::Callback;
  audio->want_.userdata = audio.get();
  if (!audio->OpenDevice(why_not)) return nullptr;
  return audio;  // paused until the first tone
}

bool SdlAudio::OpenDevice(std::string& why_not) {
  SDL_AudioSpec have{};
  // The device opens paused: the callback runs only once a tone sounds.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want_, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    why_not = SDL_GetError();
    return false;
  }
  paused_ = true;
  const int64_t delay_us = int64_t{have.samples} * 1'000'000 / have.freq + kDelayMarginUs;
  // The same device gives the same rate again: the renderer is kept then.
  if (!renderer_ || have.freq != rate_hz_ || delay_us != delay_us_) {
    renderer_ = std::make_unique<ToneRenderer>(have.freq, delay_us);
    rate_hz_ = have.freq;
    delay_us_ = delay_us;
  }
  return true;
}

SdlAudio::~SdlAudio() {
  FinishClosing();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudio::FinishClosing() {
  if (closing_.joinable()) closing_.join();
}

void SdlAudio::SetTone(int freq_hz) {
  // The change's time is taken before a device is opened: the stream starts
  // one delay behind real time, so the tone still lands at its own sample.
  const int64_t now_us = SteadyMicroseconds();
  silent_since_us_ = 0;
  if (device_ == 0 && freq_hz != 0) {
    // The closed device's thread must have ended before another renders.
    FinishClosing();
    std::string why_not;
    if (!OpenDevice(why_not)) return;  // silent from here on, until a device opens again
  }
  if (device_ == 0) return;
  renderer_->Schedule(now_us, freq_hz);
  if (freq_hz == 0 || !paused_) return;
  renderer_->RestartStream();
  SDL_PauseAudioDevice(device_, 0);
  paused_ = false;
}

bool SdlAudio::DueToClose() {
  if (device_ == 0) return false;
  if (!renderer_->IsSilent()) {
    silent_since_us_ = 0;
    return false;
  }
  const int64_t now = SteadyMicroseconds();
  if (silent_since_us_ == 0) silent_since_us_ = now;
  return now - silent_since_us_ >= close_after_silence_us_;
}

void SdlAudio::CloseWhenSilent() {
  if (!DueToClose()) return;
  // Silence and no change to come: the stream ends at level 0, no click.
  FinishClosing();
  closing_ = std::thread([device = device_] { SDL_CloseAudioDevice(device); });
  device_ = 0;
  paused_ = true;
  silent_since_us_ = 0;
}

void SdlAudio::Callback(void* self, uint8_t* stream, int length_bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  std::span<int16_t> out(reinterpret_cast<int16_t*>(stream),
                         static_cast<size_t>(length_bytes) / sizeof(int16_t));
  audio->renderer_->Render(out, SteadyMicroseconds());
}

}  // namespace syn
