// POSIX signals end the game as closing the window does. Elsewhere (a
// system without them) there is nothing to catch, and nothing is installed.
#include "frontends/sdl/quit_signals.h"

#include <atomic>

#if defined(__unix__) || defined(__APPLE__)
#include <pthread.h>
#include <signal.h>

#include <initializer_list>
#define SYN_POSIX_SIGNALS 1
#endif

namespace syn {
namespace {

std::atomic<bool> g_quit_signalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

#if defined(SYN_POSIX_SIGNALS)
extern "C" void OnQuitSignal(int /*signal*/) { g_quit_signalled.store(true); }

sigset_t QuitSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}
#endif

}  // namespace

#if defined(SYN_POSIX_SIGNALS)
void InstallQuitSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking wait returns at once
  for (const int quit_signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(quit_signal, &action, nullptr);
}

bool QuitSignalled() { return g_quit_signalled.load(); }

QuitSignalsBlocked::QuitSignalsBlocked() {
  const sigset_t set = QuitSignalSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

QuitSignalsBlocked::~QuitSignalsBlocked() {
  const sigset_t set = QuitSignalSet();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}
#else
void InstallQuitSignalHandlers() {}
bool QuitSignalled() { return false; }
QuitSignalsBlocked::QuitSignalsBlocked() = default;
QuitSignalsBlocked::~QuitSignalsBlocked() = default;
#endif

}  // namespace syn
