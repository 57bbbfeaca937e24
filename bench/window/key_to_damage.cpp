// Key latency measured from outside a program: injects keys into the X
// server (XTEST) and times each to the first damage (XDAMAGE) of the
// program's window, that is to the moment its new picture reached the
// server. One line a key: the latency in microseconds, or "none" when the
// window showed nothing new within half a second.
//
//   key_to_damage WINDOW_ID GAP_MS KEYSYM...    (e.g. 0x200002 150 a b BackSpace)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

constexpr int kTimeoutMs = 500;

int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Waits for the window's next damage; false after the timeout.
bool AwaitDamage(Display* display, int damage_event_base, int64_t deadline_us) {
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == damage_event_base + XDamageNotify) return true;
    }
    const int64_t left_us = deadline_us - NowUs();
    if (left_us <= 0) return false;
    pollfd p{ConnectionNumber(display), POLLIN, 0};
    poll(&p, 1, static_cast<int>((left_us + 999) / 1000));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: key_to_damage WINDOW_ID GAP_MS KEYSYM...\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  int damage_event_base = 0, damage_error_base = 0, xtest = 0, major = 0, minor = 0;
  if (!XDamageQueryExtension(display, &damage_event_base, &damage_error_base) ||
      !XTestQueryExtension(display, &xtest, &xtest, &major, &minor)) {
    std::fprintf(stderr, "key_to_damage: the X server lacks DAMAGE or XTEST\n");
    return 1;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int gap_ms = std::atoi(argv[2]);
  const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  for (int i = 3; i < argc; ++i) {
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(argv[i]));
    if (code == 0) {
      std::fprintf(stderr, "key_to_damage: no key for %s\n", argv[i]);
      return 2;
    }
    // Forget what the window showed so far, then press and release.
    XDamageSubtract(display, damage, None, None);
    XSync(display, False);
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
    }
    const int64_t sent_us = NowUs();
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    if (AwaitDamage(display, damage_event_base, sent_us + kTimeoutMs * 1000)) {
      std::printf("%lld\n", static_cast<long long>(NowUs() - sent_us));
    } else {
      std::printf("none\n");
    }
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(gap_ms));
  }
  XDamageDestroy(display, damage);
  XCloseDisplay(display);
  return 0;
}
