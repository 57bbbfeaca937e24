#include "frontends/sdl/window_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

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

// A missing file is the first run's: the defaults, and nothing to say. Any
// other file that is not a small regular file gives the defaults and says
// why, without waiting on a pipe or reading a device without end.
TEST_F(SettingsFolder, OnlyASmallRegularFileIsRead) {
  WindowSettings wide;
  wide.width = 1000;
  std::ofstream(root_ / "wide") << FormatWindowSettings(wide);
  std::ofstream(root_ / "huge") << FormatWindowSettings(wide) << std::string(8192, '#');
  fs::create_directories(root_ / "a_folder");
  ASSERT_EQ(::mkfifo((root_ / "pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", root_ / "zeros");
  struct Case {
    const char* name;
    std::optional<WindowSettings> read;  // nullopt: an error
    const char* why;
  };
  const Case cases[] = {
      {"missing", WindowSettings{}, ""},
      {"wide", wide, ""},
      {"a_folder", std::nullopt, "not a regular file"},
      {"pipe", std::nullopt, "not a regular file"},
      {"zeros", std::nullopt, "not a regular file"},
      {"huge", std::nullopt, "larger than 4096 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostResult<WindowSettings> loaded = LoadWindowSettings(root_ / c.name);
    ASSERT_EQ(loaded.ok(), c.read.has_value());
    if (loaded) {
      EXPECT_EQ(loaded.value(), *c.read);
    } else {
      EXPECT_EQ(loaded.error().message, (root_ / c.name).string() + ": " + c.why);
    }
  }
}

// Two copies of the program closing at the same moment both keep their
// settings: each writes a file of its own before the rename.
TEST_F(SettingsFolder, CopiesSavingAtOnceAllSucceed) {
  const fs::path file = root_ / kWindowSettingsFileName;
  constexpr int kSaves = 200;
  std::atomic<int> failures{0};
  const auto save_often = [&](int width) {
    WindowSettings s;
    s.width = width;
    for (int i = 0; i < kSaves; ++i)
      if (!SaveWindowSettings(file, s).ok()) ++failures;
  };
  std::thread first(save_often, 700), second(save_often, 900);
  first.join();
  second.join();
  EXPECT_EQ(failures, 0);
  const int width = LoadWindowSettings(file).value().width;
  EXPECT_TRUE(width == 700 || width == 900) << width;
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}

TEST_F(SettingsFolder, SaveMakesTheFolderAndReplacesTheOldFile) {
  const fs::path file = root_ / "config" / "synonyms" / kWindowSettingsFileName;
  WindowSettings s;
  s.width = 700;
  ASSERT_TRUE(SaveWindowSettings(file, s).ok());
  s.full_screen = true;
  ASSERT_TRUE(SaveWindowSettings(file, s).ok());
  EXPECT_EQ(LoadWindowSettings(file).value(), s);
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);

  std::ofstream(root_ / "blocker") << "x";  // a file where the folder should be
  EXPECT_FALSE(SaveWindowSettings(root_ / "blocker" / kWindowSettingsFileName, s).ok());
}

// A copy killed between writing its new settings and the rename leaves that
// file behind: the next save removes it once it is a minute old, and leaves
// the file another copy is writing now.
TEST_F(SettingsFolder, SaveRemovesWhatAKilledSaveLeft) {
  const std::string name = kWindowSettingsFileName;
  const fs::path killed = root_ / (name + ".new-0123456789abcdef"),
                 writing = root_ / (name + ".new-fedcba9876543210");
  std::ofstream(killed) << "width=700\n";
  std::ofstream(writing) << "width=900\n";
  fs::last_write_time(killed, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  ASSERT_TRUE(SaveWindowSettings(root_ / name, WindowSettings{}).ok());
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(writing));
}

}  // namespace
}  // namespace syn
