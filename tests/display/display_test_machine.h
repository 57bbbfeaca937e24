// A machine in graphics mode for the display and screen tests: a front end
// that hands over scripted keys and has no window, and helpers to look at
// and fill display memory directly (past the latches).
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <random>
#include <vector>

#include "display/glyphs.h"
#include "display/linked_images.h"
#include "display/pages.h"
#include "state/state.h"
#include "platform/machine.h"

namespace syn::testing {

// Thrown when a screen waits for a key the script does not have.
struct KeysExhausted {};

class ScriptFrontEnd final : public FrontEnd {
 public:
  std::deque<PcKey> keys;

  void Present(const EgaAdapter&) override {}
  // One key each time the program waits for one, so that no key is typed
  // before the screen is ready for it.
  void PollInput(KeySink& sink) override {
    if (!armed_ || keys.empty()) return;
    armed_ = false;
    sink.KeyArrived(keys.front());
    keys.pop_front();
  }
  void WaitForInput(int64_t max_wait_us) override {
    if (keys.empty()) throw KeysExhausted{};
    now_us_ += max_wait_us;
    armed_ = true;
  }
  void SetTone(int) override {}
  int64_t NowMicroseconds() override { return now_us_ += 10; }
  void SleepMicroseconds(int64_t us) override { now_us_ += us; }
  bool QuitRequested() override { return false; }

 private:
  int64_t now_us_ = 0;
  bool armed_ = false;
};

inline PcKey Key(char c) { return {static_cast<uint8_t>(c), 0}; }
inline PcKey Extended(uint8_t scan) { return {0, scan}; }

// A machine right after the graphics mode has been entered, in its own
// empty current directory.
struct DisplayMachine {
  std::filesystem::path dir;
  ScriptFrontEnd front_end;
  Machine pc;
  Game g;

  explicit DisplayMachine(const std::string& name = "display")
      : dir(MakeDir(name)), pc(front_end, dir), g(pc) {
    PlaceGlyphTables(g);
    pc.graph.RegisterBGIdriver(EgaVgaDriverImage());
    pc.graph.RegisterBGIfont(TriplexFontImage());
    int driver = Graphics::kEga, mode = Graphics::kEgaHiMode;
    pc.graph.InitGraph(driver, mode, "");
    SelectGlyphTable(g, CyrillicGlyphs);
  }
  ~DisplayMachine() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  static std::filesystem::path MakeDir(const std::string& name) {
    const auto d = std::filesystem::temp_directory_path() /
                   ("syn_" + name + "_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(d);
    return d;
  }

  int Pixel(uint16_t page, int x, int y) const { return pc.ega.PixelIndex(page, x, y); }

  // All four planes of the window, byte by byte, for before/after comparisons.
  std::vector<uint8_t> Planes() const {
    std::vector<uint8_t> all;
    all.reserve(4 * EgaAdapter::kPlaneBytes);
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < EgaAdapter::kPlaneBytes; ++i)
        all.push_back(pc.ega.PlaneByte(p, static_cast<uint16_t>(i)));
    return all;
  }

  // Random bytes in all four planes of [from, from + count).
  void Scramble(uint16_t from, int count, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < count; ++i)
        pc.ega.SetPlaneByte(p, static_cast<uint16_t>(from + i), static_cast<uint8_t>(rng()));
  }
};

constexpr int kPageBytes = 28000;  // 350 rows of 80 bytes

}  // namespace syn::testing
