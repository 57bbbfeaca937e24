#include "frontends/sdl/window_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace syn {
namespace {

namespace fs = std::filesystem;

TEST(WindowSettings, TextRoundTrip) {
  WindowSettings placed;
  placed.full_screen = true;
  placed.width = 800;
  placed.height = 600;
  placed.x = -20;  // left of the first display is a place too
  placed.y = 40;
  const WindowSettings centred;
  for (const WindowSettings& s : {placed, centred})
    EXPECT_EQ(ParseWindowSettings(FormatWindowSettings(s)), s);
}

TEST(WindowSettings, WhatIsNotUnderstoodKeepsItsDefault) {
  struct Case {
    const char* text;
    WindowSettings expected;
  };
  WindowSettings wide;
  wide.width = 1000;
  WindowSettings full;
  full.full_screen = true;
  const Case cases[] = {
      {"", {}},
      {"\x7f\x45LF\x01\x02 binary", {}},
      {"width=abc\nheight=-5\nfullscreen=yes\n", {}},
      {"width=100\nheight=99999\n", {}},  // out of range
      {"width=1000 \n", {}},              // trailing blank
      {"width=1000\r\nnoise\nunknown=1\n", wide},
      {"fullscreen=1", full},
      {"x=10\n", {}},  // a place needs both coordinates
      {"x=10\ny=1000000\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWindowSettings(c.text), c.expected) << c.text;
}

class SettingsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("syn_settings_" + std::to_string(std::random_device{}()));
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(SettingsFolder, MissingOrUnreadableFileGivesTheDefaults) {
  EXPECT_EQ(LoadWindowSettings(root_ / "missing" / kWindowSettingsFileName), WindowSettings{});
  fs::create_directories(root_ / "a_folder");
  EXPECT_EQ(LoadWindowSettings(root_ / "a_folder"), WindowSettings{});
}

TEST_F(SettingsFolder, SaveMakesTheFolderAndReplacesTheOldFile) {
  const fs::path file = root_ / "config" / "synonyms" / kWindowSettingsFileName;
  WindowSettings s;
  s.width = 700;
  ASSERT_EQ(SaveWindowSettings(file, s), "");
  s.full_screen = true;
  ASSERT_EQ(SaveWindowSettings(file, s), "");
  EXPECT_EQ(LoadWindowSettings(file), s);
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);

  std::ofstream(root_ / "blocker") << "x";  // a file where the folder should be
  EXPECT_NE(SaveWindowSettings(root_ / "blocker" / kWindowSettingsFileName, s), "");
}

}  // namespace
}  // namespace syn
