#include "frontends/sdl/sdl_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "frontends/sdl/quit_signals.h"
#include "frontends/sdl/sdl_keys.h"
#include "frontends/sdl/view_layout.h"
#include "platform/ega.h"

namespace syn {
namespace {

// sdl_keys.h numbers key positions as SDL's scancodes do.
static_assert(key_pos::kA == SDL_SCANCODE_A && key_pos::kZ == SDL_SCANCODE_Z);
static_assert(key_pos::k1 == SDL_SCANCODE_1 && key_pos::k0 == SDL_SCANCODE_0);
static_assert(key_pos::kReturn == SDL_SCANCODE_RETURN && key_pos::kEscape == SDL_SCANCODE_ESCAPE);
static_assert(key_pos::kBackspace == SDL_SCANCODE_BACKSPACE && key_pos::kTab == SDL_SCANCODE_TAB);
static_assert(key_pos::kSpace == SDL_SCANCODE_SPACE);
static_assert(key_pos::kF1 == SDL_SCANCODE_F1 && key_pos::kF10 == SDL_SCANCODE_F10);
static_assert(key_pos::kF11 == SDL_SCANCODE_F11 && key_pos::kF12 == SDL_SCANCODE_F12);
static_assert(key_pos::kInsert == SDL_SCANCODE_INSERT && key_pos::kHome == SDL_SCANCODE_HOME);
static_assert(key_pos::kPageUp == SDL_SCANCODE_PAGEUP && key_pos::kDelete == SDL_SCANCODE_DELETE);
static_assert(key_pos::kEnd == SDL_SCANCODE_END && key_pos::kPageDown == SDL_SCANCODE_PAGEDOWN);
static_assert(key_pos::kRight == SDL_SCANCODE_RIGHT && key_pos::kLeft == SDL_SCANCODE_LEFT);
static_assert(key_pos::kDown == SDL_SCANCODE_DOWN && key_pos::kUp == SDL_SCANCODE_UP);
static_assert(key_pos::kKeypadEnter == SDL_SCANCODE_KP_ENTER);
static_assert(key_pos::kKeypad1 == SDL_SCANCODE_KP_1 && key_pos::kKeypad1 + 8 == SDL_SCANCODE_KP_9);
static_assert(key_pos::kKeypad0 == SDL_SCANCODE_KP_0 &&
              key_pos::kKeypadPeriod == SDL_SCANCODE_KP_PERIOD);

constexpr const char* kWindowTitle = "Синонимы";
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 240;
// Longest single wait on the event queue: a backstop, so that a quit signal
// that did not interrupt the wait is still seen soon.
constexpr int kWaitSliceMs = 100;
// Below this much time left, a sleep finishes on the system clock instead of
// the event queue, whose timeouts count whole milliseconds.
constexpr int64_t kFineSleepUs = 2000;
constexpr auto kPollPumpInterval = std::chrono::microseconds(1000);

KeyModifiers ModifiersOf(uint16_t mod) {
  KeyModifiers m;
  m.shift = (mod & KMOD_SHIFT) != 0;
  m.ctrl = (mod & KMOD_CTRL) != 0;
  m.alt = (mod & KMOD_LALT) != 0;
  m.alt_gr = (mod & (KMOD_RALT | KMOD_MODE)) != 0;
  m.num_lock = (mod & KMOD_NUM) != 0;
  return m;
}

int64_t LocalTimeOfDayMicroseconds() {
  const auto now = std::chrono::system_clock::now();
  const int64_t since_epoch_us =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(since_epoch_us / 1'000'000);
  std::tm local{};
  localtime_r(&seconds, &local);
  const int64_t second_of_day = (int64_t{local.tm_hour} * 60 + local.tm_min) * 60 + local.tm_sec;
  return second_of_day * 1'000'000 + since_epoch_us % 1'000'000;
}

// The window at the size asked for, made smaller (keeping its shape) when the
// desktop cannot hold it.
void FitToDesktop(int& width, int& height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const double shrink = std::min({1.0, 0.95 * usable.w / width, 0.95 * usable.h / height});
  width = std::max(kMinWindowWidth, static_cast<int>(width * shrink));
  height = std::max(kMinWindowHeight, static_cast<int>(height * shrink));
}

// SDL falls back to drivers that draw nowhere when no display is reachable;
// the game would then wait for keys no one can give. They count only when
// asked for by name (SDL_VIDEODRIVER).
bool IsRealDisplay(const char* driver) {
  if (driver == nullptr) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked != nullptr && name == asked;
}

}  // namespace

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Open(const Options& options, std::string& why_not) {
  std::unique_ptr<SdlFrontEnd> front_end(new SdlFrontEnd(options));
  if (!front_end->OpenWindow(options, why_not)) return nullptr;
  return front_end;
}

SdlFrontEnd::SdlFrontEnd(const Options& options)
    : frame_(static_cast<size_t>(EgaAdapter::kWidth) * EgaAdapter::kHeight, 0),
      latency_log_(options.latency_log_path),
      start_(std::chrono::steady_clock::now()),
      start_of_day_us_(LocalTimeOfDayMicroseconds()) {}

bool SdlFrontEnd::OpenWindow(const Options& options, std::string& why_not) {
  // Quit signals are the program's own business (quit_signals.h).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    why_not = SDL_GetError();
    return false;
  }
  if (!IsRealDisplay(SDL_GetCurrentVideoDriver())) {
    why_not = "no display to open a window on";
    return false;
  }
  int width = options.window_width;
  int height = options.window_height;
  FitToDesktop(width, height);
  window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    why_not = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    why_not = SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    can_prescale_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    max_texture_width_ = info.max_texture_width;
    max_texture_height_ = info.max_texture_height;
  }
  if (!MakePageTexture()) {
    why_not = SDL_GetError();
    return false;
  }

  // Events the game has no use for would only wake its waits.
  for (const uint32_t type : {SDL_KEYUP, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,
                              SDL_MOUSEWHEEL, SDL_FINGERMOTION, SDL_FINGERDOWN, SDL_FINGERUP})
    SDL_EventState(type, SDL_IGNORE);
  SDL_StartTextInput();
  Redraw();

  std::string no_sound;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    audio_ = SdlAudio::Open(no_sound);
  } else {
    no_sound = SDL_GetError();
  }
  if (!audio_) std::fprintf(stderr, "synonyms: no sound (%s)\n", no_sound.c_str());
  return true;
}

bool SdlFrontEnd::MakePageTexture() {
  if (page_texture_ != nullptr) SDL_DestroyTexture(page_texture_);
  page_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    EgaAdapter::kWidth, EgaAdapter::kHeight);
  if (page_texture_ == nullptr) return false;
  SDL_SetTextureScaleMode(page_texture_, SDL_ScaleModeNearest);
  if (have_frame_)
    SDL_UpdateTexture(page_texture_, nullptr, frame_.data(),
                      EgaAdapter::kWidth * static_cast<int>(sizeof(uint32_t)));
  return true;
}

SdlFrontEnd::~SdlFrontEnd() {
  audio_.reset();
  if (prescale_texture_ != nullptr) SDL_DestroyTexture(prescale_texture_);
  if (page_texture_ != nullptr) SDL_DestroyTexture(page_texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlFrontEnd::Present(const EgaAdapter& ega) {
  ega.RenderShownPage(frame_.data());
  border_rgb_ = EgaAdapter::ColourValueToRgb(ega.Border());
  SDL_UpdateTexture(page_texture_, nullptr, frame_.data(),
                    EgaAdapter::kWidth * static_cast<int>(sizeof(uint32_t)));
  have_frame_ = true;
  Redraw();
  latency_log_.FramePresented(NowMicroseconds());
}

void SdlFrontEnd::Redraw() {
  redraw_needed_ = false;
  int out_width = 0, out_height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &out_width, &out_height) != 0) return;
  const ViewLayout view =
      ComputeViewLayout(out_width, out_height, max_texture_width_, max_texture_height_);

  SDL_Texture* source = page_texture_;
  const bool prescale = can_prescale_ && (view.prescale_x > 1 || view.prescale_y > 1);
  if (have_frame_ && prescale) {
    if (prescale_texture_ == nullptr || prescale_x_ != view.prescale_x ||
        prescale_y_ != view.prescale_y) {
      if (prescale_texture_ != nullptr) SDL_DestroyTexture(prescale_texture_);
      prescale_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                            SDL_TEXTUREACCESS_TARGET,
                                            EgaAdapter::kWidth * view.prescale_x,
                                            EgaAdapter::kHeight * view.prescale_y);
      prescale_x_ = view.prescale_x;
      prescale_y_ = view.prescale_y;
      if (prescale_texture_ != nullptr)
        SDL_SetTextureScaleMode(prescale_texture_, SDL_ScaleModeLinear);
    }
    if (prescale_texture_ != nullptr && SDL_SetRenderTarget(renderer_, prescale_texture_) == 0) {
      SDL_RenderCopy(renderer_, page_texture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      source = prescale_texture_;
    }
  }
  // Without the first stage the page is filtered directly (only when the
  // window is smaller than the page, or the renderer cannot draw to textures).
  SDL_SetTextureScaleMode(page_texture_,
                          source == page_texture_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);

  // The bars show the border colour, as the monitor's overscan does.
  SDL_SetRenderDrawColor(renderer_, static_cast<uint8_t>(border_rgb_ >> 16),
                         static_cast<uint8_t>(border_rgb_ >> 8), static_cast<uint8_t>(border_rgb_),
                         255);
  SDL_RenderClear(renderer_);
  if (have_frame_) {
    const SDL_Rect dest{view.x, view.y, view.width, view.height};
    SDL_RenderCopy(renderer_, source, nullptr, &dest);
  }
  SDL_RenderPresent(renderer_);
}

void SdlFrontEnd::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redraw_needed_ = true;
}

void SdlFrontEnd::QueueKey(PcKey key) {
  keys_.push_back(key);
  latency_log_.KeyArrived(NowMicroseconds());
}

void SdlFrontEnd::HandleKeyDown(const SDL_Event& event) {
  KeyPress press;
  press.position = static_cast<int>(event.key.keysym.scancode);
  const SDL_Keycode sym = event.key.keysym.sym;
  if (sym >= SDLK_a && sym <= SDLK_z) press.latin_letter = static_cast<char>(sym);
  press.mods = ModifiersOf(event.key.keysym.mod);

  const KeyDownResult result = TranslateKeyDown(press);
  suppress_text_ = result.suppress_text;
  if (result.toggle_full_screen) {
    if (event.key.repeat == 0) ToggleFullScreen();
    return;
  }
  if (result.key) QueueKey(*result.key);
}

void SdlFrontEnd::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      close_requested_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          close_requested_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          redraw_needed_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event);
      break;
    case SDL_TEXTINPUT:
      // The text of a press that was already a key (or a Ctrl/Alt chord) is
      // dropped; the next key press decides afresh.
      if (suppress_text_) break;
      for (const PcKey key : TranslateText(event.text.text)) QueueKey(key);
      break;
    case SDL_RENDER_DEVICE_RESET:
      if (prescale_texture_ != nullptr) SDL_DestroyTexture(prescale_texture_);
      prescale_texture_ = nullptr;
      MakePageTexture();
      redraw_needed_ = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
      redraw_needed_ = true;
      break;
    default:
      break;
  }
}

void SdlFrontEnd::PumpEvents() {
  last_pump_ = std::chrono::steady_clock::now();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
  if (redraw_needed_) Redraw();
}

bool SdlFrontEnd::WaitEvent(int timeout_ms) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeout_ms) == 0) return false;
  HandleEvent(event);
  return true;
}

void SdlFrontEnd::PollInput(KeySink& sink) {
  // The round polls thousands of times a second; asking the window system
  // once a millisecond is as good for the keys and far cheaper.
  if (std::chrono::steady_clock::now() - last_pump_ >= kPollPumpInterval) PumpEvents();
  while (!keys_.empty()) {
    const PcKey key = keys_.front();
    keys_.pop_front();
    sink.KeyArrived(key);
  }
}

void SdlFrontEnd::WaitForInput(int64_t max_wait_us) {
  PumpEvents();
  if (!keys_.empty() || QuitRequested() || max_wait_us <= 0) return;
  if (max_wait_us < 1000) {
    std::this_thread::sleep_for(std::chrono::microseconds(max_wait_us));
  } else {
    WaitEvent(static_cast<int>(std::min<int64_t>(max_wait_us / 1000, kWaitSliceMs)));
  }
  PumpEvents();
}

void SdlFrontEnd::SleepMicroseconds(int64_t us) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(us);
  for (;;) {
    PumpEvents();
    const int64_t left_us = std::chrono::duration_cast<std::chrono::microseconds>(
                                deadline - std::chrono::steady_clock::now())
                                .count();
    if (left_us <= 0) return;
    if (left_us > kFineSleepUs) {
      WaitEvent(static_cast<int>(std::min<int64_t>((left_us - 1000) / 1000, kWaitSliceMs)));
    } else {
      std::this_thread::sleep_until(deadline);
      return;  // events that came meanwhile are taken by the next poll
    }
  }
}

void SdlFrontEnd::SetTone(int freq_hz) {
  if (audio_) audio_->SetTone(freq_hz);
}

int64_t SdlFrontEnd::NowMicroseconds() {
  return start_of_day_us_ + std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start_)
                                .count();
}

bool SdlFrontEnd::QuitRequested() { return close_requested_ || QuitSignalled(); }

}  // namespace syn
