/*
 * Checks that ParseArguments and WindowOptionsOf turn window arguments into the mute and
 * full-screen choices, whatever their order.
 */
#include "frontends/sdl/command_line.h"

#include <gtest/gtest.h>

namespace syn {
namespace {

TEST(WindowOptions, MuteAndTheLastOfFullScreenAndWindow) {
  struct Case {
    std::vector<std::string> args;
    bool mute;
    // Empty when neither option is given, which is distinct from false, an explicit request for a
    // window.
    std::optional<bool> full_screen;
  };
  const Case cases[] = {
      {{}, false, std::nullopt},
      {{"--mute"}, true, std::nullopt},
      {{"--fullscreen"}, false, true},
      {{"--window"}, false, false},
      {{"--fullscreen", "--window"}, false, false},
      {{"--window", "--mute", "--fullscreen"}, true, true},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += " '" + a + "'";
    const ParsedArguments parsed = ParseArguments(Program::kWindow, c.args);
    // The options are read only from arguments that parsed without a problem.
    ASSERT_EQ(parsed.problem, "") << shown;
    const WindowOptions o = WindowOptionsOf(parsed);
    EXPECT_EQ(o.mute, c.mute) << shown;
    EXPECT_EQ(o.full_screen, c.full_screen) << shown;
  }
}

}  // namespace
}  // namespace syn
