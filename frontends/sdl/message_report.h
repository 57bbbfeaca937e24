// What the window program has to tell its player, gathered in one place.
// Every message goes to standard error at once, as from any program, and is
// kept. Started from a desktop (a double click, a menu, Explorer) standard
// error reaches no one: there the kept messages are shown at the end in one
// message box, so that no failure and no warning passes unseen. Where a
// terminal or a console shows standard error, or where there is no display
// to show a box on, no box comes.
//
// SYN_MESSAGE_BOX_LOG=path makes the box a line of text instead, appended to
// the file: the box's kind ("error" or "warning") and its text, its line ends
// written as "\n". A box waits for its OK, which a test run has no one to
// press.
#pragma once

#include <string>

namespace syn {

class MessageReport {
 public:
  // Writes `text` (lines, each with its line end) to standard error now and
  // keeps it for the box.
  void Tell(const std::string& text);
  // Keeps `text`, which went to the player another way (the text screen the
  // program prints when it ends), for the box alone.
  void Keep(const std::string& text);
  // The box's text: what was kept, in order, each part's blank lines and
  // trailing blanks left out; empty when nothing was kept.
  std::string BoxText() const;

  // At the program's end: shows BoxText in one box, once, when something
  // was kept and standard error reaches no one: an error ("Синонимы:
  // ошибка") when the program ends with a code other than 0, a warning
  // ("Синонимы: предупреждение") otherwise. Returns when the player closed
  // the box.
  void ShowUnseen(int exit_code);

 private:
  std::string kept_;
  bool shown_ = false;
};

// Whether standard error reaches no one who could read it while a box could
// be shown: on Windows when the program has neither a console nor a file or
// pipe for its output (parent_console.h); elsewhere when standard error is no
// terminal and a display is there (DISPLAY or WAYLAND_DISPLAY).
bool StandardErrorUnseen();

}  // namespace syn
