// Where a window program's text goes. On Windows the game is a window
// program with no console of its own; what it prints (--help, --version,
// errors) goes to the console it was started from, when there is one, or
// to where its output was sent. Elsewhere nothing needs doing.
#pragma once

namespace syn {

// Joins the console that started the program, once; call it before printing.
// Returns whether standard error reaches anything: a console, a file or a
// pipe (always true outside Windows, where the C library's streams stay as
// they are).
bool UseParentConsole();

}  // namespace syn
