// The window's speaker device through SDL's dummy audio driver: a silence
// closes it once it has lasted, and the next tone opens it again and plays.
#include "frontends/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace syn {
namespace {

// Short, so that the test waits little; the order of events is the same.
constexpr int64_t kShortSilenceUs = 50'000;

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    std::string why_not;
    audio_ = SdlAudio::Open(why_not, kShortSilenceUs);
    ASSERT_TRUE(audio_) << why_not;
  }
  void TearDown() override {
    audio_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Polls as the front end does between its waits, until the device has
  // closed (false when it is still open after far longer than it should be).
  bool PolledUntilClosed() {
    for (int i = 0; i < 1000 && audio_->DeviceOpen(); ++i) {
      audio_->CloseWhenSilent();
      SDL_Delay(10);
    }
    return !audio_->DeviceOpen();
  }

  std::unique_ptr<SdlAudio> audio_;
};

TEST_F(SdlAudioTest, SilenceClosesTheDeviceAndTheNextToneOpensItAgain) {
  EXPECT_TRUE(audio_->DeviceOpen());
  EXPECT_FALSE(audio_->Playing());  // opened paused, before the first tone
  audio_->SetTone(440);
  EXPECT_TRUE(audio_->Playing());
  audio_->SetTone(0);
  audio_->CloseWhenSilent();  // the silence has not lasted yet
  EXPECT_TRUE(audio_->DeviceOpen());

  ASSERT_TRUE(PolledUntilClosed());
  audio_->SetTone(0);  // silence asks for no device
  EXPECT_FALSE(audio_->DeviceOpen());
  audio_->SetTone(880);
  EXPECT_TRUE(audio_->Playing());

  // And again: the device closes and opens as often as the game falls silent.
  audio_->SetTone(0);
  ASSERT_TRUE(PolledUntilClosed());
  audio_->SetTone(660);
  EXPECT_TRUE(audio_->Playing());
}

}  // namespace
}  // namespace syn
