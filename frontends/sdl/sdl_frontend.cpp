#include "frontends/sdl/sdl_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "frontends/keys/key_translation.h"
#include "frontends/sdl/quit_signals.h"
#include "frontends/sdl/view_layout.h"
#include "pc/ega.h"
#include "program_version.h"
#if defined(SYN_WINDOW_ICON)
#include "window_icon.h"
#endif

namespace syn {
namespace {

// The key translation numbers key positions as SDL's scancodes do.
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
static_assert(key_pos::kKeypad0 == SDL_SCANCODE_KP_0 && key_pos::kKeypadPeriod == SDL_SCANCODE_KP_PERIOD);

constexpr const char* kWindowTitle = "Синонимы";
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 240;
constexpr int kVideoAttempts = 3;           // SDL's video started at most this often
constexpr Uint32 kVideoRetryPauseMs = 100;  // between two starts
// Longest single wait on the event queue: a backstop, so that a quit signal
// that did not interrupt the wait is still seen soon.
constexpr int64_t kWaitSliceUs = 100'000;
// Waits on the X11 connection leave SDL's own event handling (which also
// keeps the screen saver off) unread while nothing comes; it runs at least
// this often.
constexpr auto kLongestUnreadQueue = std::chrono::seconds(1);
// A poll right after a wait (within this) takes what the wait read.
constexpr auto kFreshQueue = std::chrono::milliseconds(1);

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
#if defined(_WIN32)
  localtime_s(&local, &seconds);
#else  // POSIX systems
  localtime_r(&seconds, &local);
#endif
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

// Whether a remembered window place is still on one of the displays (they
// may have changed since): otherwise the window is centred.
bool IsOnADisplay(int x, int y) {
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    if (x >= bounds.x && x < bounds.x + bounds.w && y >= bounds.y && y < bounds.y + bounds.h) return true;
  }
  return false;
}

// The window carries the program's icon (the desktop's task lists show it);
// a build without the painter leaves the system's.
void SetWindowIcon(SDL_Window* window) {
#if defined(SYN_WINDOW_ICON)
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(kWindowIconPixels),
                                                         kWindowIconSize, kWindowIconSize, 32,
                                                         kWindowIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
#else
  (void)window;
#endif
}

bool IsFullScreen(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// A Wayland window is never told where it is (SDL reports 0, 0 there).
bool WindowPlaceIsKnown() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver == nullptr || std::string(driver) != "wayland";
}

// The window's size, and its place where it can be known; otherwise the
// place in `settings` (from the last session that knew it) stays.
void ReadSizeAndPlace(SDL_Window* window, WindowSettings& settings) {
  SDL_GetWindowSize(window, &settings.width, &settings.height);
  if (!WindowPlaceIsKnown()) return;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  settings.x = x;
  settings.y = y;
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

// Starts SDL's video on a real display. On a busy machine the display's
// first connection can fail and SDL then settles for a driver that shows
// nothing, though the display is there a moment later: where a display is
// named, video is started again, at most kVideoAttempts times.
bool InitVideo(std::string& why_not) {
#if defined(_WIN32)
  const bool display_named = true;
#else
  const bool display_named = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
#endif
  for (int attempt = 1;; ++attempt) {
    const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (started && IsRealDisplay(SDL_GetCurrentVideoDriver())) return true;
    why_not = started ? "no display to open a window on" : SDL_GetError();
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!display_named || attempt == kVideoAttempts) return false;
    SDL_Delay(kVideoRetryPauseMs);
  }
}

}  // namespace

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Open(const Options& options, MessageReport& report,
                                               std::string& why_not) {
  std::unique_ptr<SdlFrontEnd> front_end(new SdlFrontEnd(options, report));
  if (!front_end->OpenWindow(options, why_not)) return nullptr;
  if (!options.latency_log_path.empty() && !front_end->latency_log_.IsOn())
    report.Tell("synonyms: cannot write the latency log " + options.latency_log_path + "\n");
  return front_end;
}

SdlFrontEnd::SdlFrontEnd(const Options& options, MessageReport& report)
    : report_(report),
      latency_log_(options.latency_log_path),
      start_(std::chrono::steady_clock::now()),
      start_of_day_us_(LocalTimeOfDayMicroseconds()) {}

bool SdlFrontEnd::OpenWindow(const Options& options, std::string& why_not) {
  // Quit signals are the program's own business (quit_signals.h).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Windows: per-monitor DPI awareness, as the program's manifest declares
  // it, and sizes in the display's own pixels, not scaled by its DPI: the
  // window settings, the fit to the desktop and the whole-factor scale of
  // the page are all in pixels, so Windows stretches nothing.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "0");
  // The desktop ties the running window to its desktop entry (name, icon,
  // launcher) by the X11 window class and the Wayland app id: both are the
  // entry's id. SDL 2 reads them from the environment only, where a value
  // the player set is left as it is.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", kDesktopEntryId, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopEntryId, 0);
  if (!InitVideo(why_not)) return false;
  // On X11 the window's pixels stay in the X server's own shared-memory
  // image, updated rectangle by rectangle, rather than going through a 3D
  // renderer that redraws the whole window per update. (Other systems have
  // only the renderer's way.)
  if (std::string(SDL_GetCurrentVideoDriver()) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  windowed_ = options.window;
  int width = windowed_.width;
  int height = windowed_.height;
  FitToDesktop(width, height);
  const bool keep_place = windowed_.x && windowed_.y && IsOnADisplay(*windowed_.x, *windowed_.y);
  const int x = keep_place ? *windowed_.x : SDL_WINDOWPOS_CENTERED;
  const int y = keep_place ? *windowed_.y : SDL_WINDOWPOS_CENTERED;
  window_ =
      SDL_CreateWindow(kWindowTitle, x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    why_not = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
  SetWindowIcon(window_);
  // Made full screen once it exists, as Alt+Enter does, so that leaving full
  // screen brings back the remembered window.
  if (windowed_.full_screen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  x11_wait_ = std::make_unique<X11EventWait>(window_);
  if (SDL_GetWindowSurface(window_) == nullptr) {
    why_not = SDL_GetError();
    return false;
  }

  // Events the game has no use for would only wake its waits.
  for (const uint32_t type : {SDL_KEYUP, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,
                              SDL_MOUSEWHEEL, SDL_FINGERMOTION, SDL_FINGERDOWN, SDL_FINGERUP})
    SDL_EventState(type, SDL_IGNORE);
  SDL_StartTextInput();
  Redraw();

  return true;
}

void SdlFrontEnd::OpenAudio() {
  // At the first tone: until the game sounds, no audio thread runs at all.
  audio_tried_ = true;
  const QuitSignalsBlocked blocked;  // the audio thread leaves signals to the game's
  std::string no_sound;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    audio_ = SdlAudio::Open(no_sound);
  } else {
    no_sound = SDL_GetError();
  }
  if (!audio_) report_.Tell("synonyms: no sound (" + no_sound + ")\n");
}

SdlFrontEnd::~SdlFrontEnd() {
  audio_.reset();
  if (staging_ != nullptr) SDL_FreeSurface(staging_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlFrontEnd::Present(const EgaAdapter& ega) {
  bool whole = false;
  const std::vector<PixelRect> changed = shown_.Update(ega, whole);
  have_frame_ = true;
  if (whole) {
    Redraw();
  } else if (!changed.empty()) {
    DrawPageRects(changed);
  }
  latency_log_.FramePresented(NowMicroseconds());
}

void SdlFrontEnd::DrawScaled(SDL_Surface* surface, const PixelRect& out_rect) {
  if (out_rect.IsEmpty()) return;
  if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    auto* origin = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                               static_cast<std::ptrdiff_t>(view_.y) * surface->pitch) +
                   view_.x;
    scaler_.Scale(shown_.Pixels().data(), out_rect, origin, surface->pitch / 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return;
  }
  // Other pixel formats: scaled as XRGB, then converted by a blit.
  if (staging_ == nullptr || staging_->w != view_.width || staging_->h != view_.height) {
    if (staging_ != nullptr) SDL_FreeSurface(staging_);
    staging_ = SDL_CreateRGBSurfaceWithFormat(0, view_.width, view_.height, 32, SDL_PIXELFORMAT_RGB888);
    if (staging_ == nullptr) return;
  }
  scaler_.Scale(shown_.Pixels().data(), out_rect, static_cast<uint32_t*>(staging_->pixels),
                staging_->pitch / 4);
  SDL_Rect from{out_rect.x0, out_rect.y0, out_rect.x1 - out_rect.x0, out_rect.y1 - out_rect.y0};
  SDL_Rect to{view_.x + out_rect.x0, view_.y + out_rect.y0, from.w, from.h};
  SDL_BlitSurface(staging_, &from, surface, &to);
}

void SdlFrontEnd::Redraw() {
  redraw_needed_ = false;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  surface_width_ = surface->w;
  surface_height_ = surface->h;
  view_ = ComputeViewLayout(surface->w, surface->h);
  scaler_.SetLayout(view_);
  // The bars show the border colour, as the monitor's overscan does.
  const uint32_t border = shown_.BorderRgb();
  SDL_FillRect(surface, nullptr,
               SDL_MapRGB(surface->format, static_cast<uint8_t>(border >> 16),
                          static_cast<uint8_t>(border >> 8), static_cast<uint8_t>(border)));
  if (have_frame_) DrawScaled(surface, PixelRect{0, 0, view_.width, view_.height});
  SDL_UpdateWindowSurface(window_);
}

void SdlFrontEnd::DrawPageRects(const std::vector<PixelRect>& page_rects) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->w != surface_width_ || surface->h != surface_height_) {
    Redraw();  // the window changed size meanwhile
    return;
  }
  std::vector<SDL_Rect> shown;
  for (const PixelRect& page_rect : page_rects) {
    const PixelRect out = scaler_.OutputRect(page_rect);
    if (out.IsEmpty()) continue;
    DrawScaled(surface, out);
    shown.push_back(SDL_Rect{view_.x + out.x0, view_.y + out.y0, out.x1 - out.x0, out.y1 - out.y0});
  }
  if (!shown.empty()) SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
}

void SdlFrontEnd::RememberWindowedPlace() {
  if (!IsFullScreen(window_)) ReadSizeAndPlace(window_, windowed_);
}

WindowSettings SdlFrontEnd::CurrentWindowSettings() const {
  WindowSettings now = windowed_;
  now.full_screen = IsFullScreen(window_);
  if (!now.full_screen) ReadSizeAndPlace(window_, now);
  return now;
}

void SdlFrontEnd::ToggleFullScreen() {
  RememberWindowedPlace();
  const bool full = IsFullScreen(window_);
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
    case SDL_QUIT: close_requested_ = true; break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: close_requested_ = true; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: redraw_needed_ = true; break;
        default: break;
      }
      break;
    case SDL_KEYDOWN: HandleKeyDown(event); break;
    case SDL_TEXTINPUT:
      // The text of a press that was already a key (or a Ctrl/Alt chord) is
      // dropped; the next key press decides afresh.
      if (suppress_text_) break;
      for (const PcKey key : TranslateText(event.text.text)) QueueKey(key);
      break;
    default: break;
  }
}

void SdlFrontEnd::HandleQueuedEvents() {
  // Takes what SDL has queued without reading the window system again:
  // every read of the connection costs system calls.
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(event);
  if (redraw_needed_) Redraw();
  queue_read_at_ = std::chrono::steady_clock::now();
}

void SdlFrontEnd::PumpEvents() {
  SDL_PumpEvents();
  last_pump_ = std::chrono::steady_clock::now();
  HandleQueuedEvents();
}

void SdlFrontEnd::WaitEvent(int64_t timeout_us) {
  if (x11_wait_->IsAvailable()) {
    const bool input = x11_wait_->Wait(std::min(timeout_us, kWaitSliceUs));
    if (input || std::chrono::steady_clock::now() - last_pump_ >= kLongestUnreadQueue) {
      PumpEvents();
    } else {
      queue_read_at_ = std::chrono::steady_clock::now();  // nothing on the connection
    }
    return;
  }
  // SDL's wait blocks on the window system's connection (and wakes for its
  // events at once); it reads the connection itself. It counts whole
  // milliseconds, so a wait is rounded up, never cut short: a wait that
  // ended early would only be asked again.
  const int timeout_ms = static_cast<int>((std::clamp<int64_t>(timeout_us, 0, kWaitSliceUs) + 999) / 1000);
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeout_ms) != 0) HandleEvent(event);
  last_pump_ = std::chrono::steady_clock::now();
  HandleQueuedEvents();
}

void SdlFrontEnd::PollInput(KeySink& sink) {
  if (audio_ && audio_->DueToClose()) {
    const QuitSignalsBlocked blocked;  // the closing thread leaves signals to the game's
    audio_->CloseWhenSilent();
  }
  // A wait that has just returned has read the connection already.
  if (std::chrono::steady_clock::now() - queue_read_at_ > kFreshQueue) PumpEvents();
  while (!keys_.empty()) {
    const PcKey key = keys_.front();
    keys_.pop_front();
    sink.KeyArrived(key);
  }
  latency_log_.KeysDelivered();
}

void SdlFrontEnd::WaitForInput(int64_t max_wait_us) {
  if (!keys_.empty() || QuitRequested() || max_wait_us <= 0) return;
  WaitEvent(max_wait_us);
}

int64_t SdlFrontEnd::WaitForInputUntil(int64_t deadline_us) {
  for (;;) {
    const int64_t now = NowMicroseconds();
    if (now >= deadline_us || !keys_.empty() || QuitRequested()) return now;
    WaitEvent(deadline_us - now);
    // An event that brought no key (a window event) waits on.
  }
}

void SdlFrontEnd::SleepMicroseconds(int64_t us) {
  // Pauses only: input waits in the window system's queue meanwhile, and the
  // console takes it when the slice is over.
  if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
}

void SdlFrontEnd::SetTone(int freq_hz) {
  if (!audio_tried_ && freq_hz > 0) OpenAudio();
  if (!audio_) return;
  const QuitSignalsBlocked blocked;  // a device opened again starts its thread here
  audio_->SetTone(freq_hz);
}

int64_t SdlFrontEnd::NowMicroseconds() {
  return start_of_day_us_ +
         std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_)
             .count();
}

bool SdlFrontEnd::QuitRequested() { return close_requested_ || QuitSignalled(); }

}  // namespace syn
