// A game on an emulated PC for in-process tests: a front end that types
// scripted keys one at a time, each only once the program waits for a key,
// and a fresh game folder. Graphics are up as start-up leaves them before
// the name prompt.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/glyphs.h"
#include "display/linked_images.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "state/glyph_vector.h"
#include "state/screen_texts.h"
#include "state/state.h"

namespace syn::test {

// Thrown when the program waits for a key and the script has none left.
struct KeysRanOut {};

class ScriptedFrontEnd final : public FrontEnd {
 public:
  void Type(uint8_t ascii, uint8_t scan = 0) { script_.push_back({ascii, scan}); }
  void TypeText(const std::string& text) {
    for (char c : text) Type(static_cast<uint8_t>(c));
  }
  void TypeExtended(uint8_t scan) { Type(0, scan); }

  void Present(const EgaAdapter&) override {}
  void PollInput(KeySink& sink) override {
    if (!armed_) return;
    armed_ = false;
    sink.KeyArrived(script_.front());
    script_.pop_front();
  }
  void WaitForInput(int64_t max_wait_us) override {
    if (script_.empty()) throw KeysRanOut{};
    now_ += max_wait_us;
    armed_ = true;
  }
  void SetTone(int) override {}
  int64_t NowMicroseconds() override { return ++now_; }
  void SleepMicroseconds(int64_t us) override { now_ += us; }
  bool QuitRequested() override { return false; }

 private:
  std::deque<PcKey> script_;
  bool armed_ = false;
  int64_t now_ = int64_t{12} * 3600 * 1'000'000;
};

// A folder of its own under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "syn-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                       std::to_string(::getpid()) + "-" + std::to_string(Serial());
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  static int Serial() {
    static int next = 0;
    return next++;
  }
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The emulated PC in graphics mode with the Cyrillic glyphs selected and the
// screen texts filled, its current directory a fresh folder.
class ScriptedGame {
 public:
  ScriptedGame() : pc(keys, folder.path()), game(pc) {
    PlaceGlyphTables(game);
    pc.graph.RegisterBGIdriver(EgaVgaDriverImage());
    SaveGlyphVector(game);
    int driver = Graphics::kEga, mode = Graphics::kEgaHiMode;
    pc.graph.InitGraph(driver, mode, "");
    SelectGlyphTable(game, CyrillicGlyphs);
    InitScreenTexts(game.s.Texts);
  }
  std::filesystem::path File(const std::string& name) const { return folder.path() / name; }
  // Pixels of colour `colour` in the rectangle (x1, y1)-(x2, y2) of the active page.
  int CountColour(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += pc.graph.GetPixel(x, y) == colour;
    return n;
  }

  TempFolder folder;
  ScriptedFrontEnd keys;
  Machine pc;
  Game game;
  GameState& s = game.s;
};

}  // namespace syn::test
