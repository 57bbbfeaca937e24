// SIGINT, SIGTERM and SIGHUP (the terminal that started the game closed) as
// quit requests: the handler only sets a flag, which the front end reports
// through FrontEnd::QuitRequested, so the game ends as F10 ends it and saves
// its results.
#pragma once

namespace syn {

void InstallQuitSignalHandlers();
bool QuitSignalled();

// Keeps these signals away from the threads the window and audio
// libraries start while an object lives (they inherit the blocked mask), so a
// signal reaches the game's thread and interrupts its wait.
class QuitSignalsBlocked {
 public:
  QuitSignalsBlocked();
  ~QuitSignalsBlocked();
  QuitSignalsBlocked(const QuitSignalsBlocked&) = delete;
  QuitSignalsBlocked& operator=(const QuitSignalsBlocked&) = delete;
};

}  // namespace syn
