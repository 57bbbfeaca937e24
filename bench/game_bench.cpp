// The program's pace on the real clock: how often key waiting lets its caller
// poll, how many passes the round's loop makes a second, and how long the
// program takes from its start to the title on the screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "data/results.h"
#include "data/word_list.h"
#include "display/glyphs.h"
#include "display/linked_images.h"
#include "display/palette.h"
#include "display/pictures.h"
#include "game/program.h"
#include "game/round.h"
#include "pc/machine.h"
#include "screens/level.h"
#include "state/glyph_vector.h"
#include "state/screen_texts.h"

namespace syn::bench {
namespace {

constexpr double kTargetPerSecond = 1'000'000.0 / static_cast<double>(Console::kKeyPollQuantumUs);

std::string AgainstTarget(double per_second) {
  return Fixed(per_second, 0) + " a second (target " + Fixed(kTargetPerSecond, 0) + ", " +
         Fixed(100.0 * per_second / kTargetPerSecond, 1) + " %)";
}

void BM_KeyPressedPacing(benchmark::State& state) {
  RealTimeFrontEnd front_end;
  auto pc = std::make_unique<Machine>(front_end, GameFolder());
  const double ns = TimeLoop(state, [&] { benchmark::DoNotOptimize(pc->console.KeyPressed()); });
  state.SetLabel("Console::KeyPressed calls with a sleeping front end: " + AgainstTarget(1e9 / ns));
}
BENCHMARK(BM_KeyPressedPacing)->UseRealTime()->MinTime(3.0)->Unit(benchmark::kMicrosecond);

// The game brought up as start-up does, without its screens: graphics, word
// list, pictures, palette, texts, level 3; then one round with no key typed,
// which runs until its clock has taken all twenty steps.
void BM_RoundLoopPassRate(benchmark::State& state) {
  test::TempGameFolder folder{"bench", test::TempGameFolder::Contents::kGameData};
  RealTimeFrontEnd front_end;
  auto pc = std::make_unique<Machine>(front_end, folder.path());
  auto g = std::make_unique<Game>(*pc);
  PlaceGlyphTables(*g);
  pc->graph.RegisterBGIdriver(EgaVgaDriverImage());
  pc->graph.RegisterBGIfont(TriplexFontImage());
  SaveGlyphVector(*g);
  int driver = Graphics::kEga, mode = Graphics::kEgaHiMode;
  pc->graph.InitGraph(driver, mode, "");
  SelectGlyphTable(*g, CyrillicGlyphs);
  ClearResults(g->s);
  double passes = 0, seconds = 0;
  try {
    LoadWordList(*g);
    LoadPictures(*g);
    SetGamePalette(*pc);
    InitScreenTexts(g->s.Texts);
    ApplyLevel(g->s, 3);
    RenewWorkingSynonyms(g->s);
    for (auto _ : state) {
      g->s.RoundNumber = 0;
      DrawRoundBoard(*g);
      const int16_t score_before = g->s.RoundScore;
      const int64_t start = SteadyMicroseconds();
      RunGuessLoop(*g);
      seconds += static_cast<double>(SteadyMicroseconds() - start) / 1e6;
      // CountIdlePass takes 2 points every TimeBudget * 10 passes and starts
      // counting again; what is left over is in PassCount.
      const double penalties = (score_before - g->s.RoundScore) / 2.0;
      passes += penalties * static_cast<double>(g->s.TimeBudget) * 10.0 + g->s.PassCount;
    }
  } catch (const ProgramEnd&) {
    state.SkipWithError("the game ended while it was being set up");
    return;
  }
  state.SetLabel("round loop passes with no key typed (level 3 round, " +
                 Fixed(seconds / static_cast<double>(state.iterations()), 1) +
                 " s): " + AgainstTarget(passes / seconds));
}
BENCHMARK(BM_RoundLoopPassRate)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// From constructing the machine (the program's start, less the process's own
// start) to the first frame presented that shows more than one colour: the
// title. The program is then asked to end, as closing the window does.
void BM_StartToTitle(benchmark::State& state) {
  test::TempGameFolder folder{"bench", test::TempGameFolder::Contents::kGameData};
  std::vector<double> ms;
  for (auto _ : state) {
    RealTimeFrontEnd front_end;
    int64_t title_at = -1;
    std::vector<uint32_t> pixels(EgaAdapter::kWidth * EgaAdapter::kHeight);
    front_end.on_present = [&](const EgaAdapter& ega) {
      if (title_at >= 0) return;
      ega.RenderShownPage(pixels.data());
      if (std::all_of(pixels.begin(), pixels.end(), [&](uint32_t p) { return p == pixels[0]; })) return;
      title_at = SteadyMicroseconds();
      front_end.quit = true;
    };
    const int64_t start = SteadyMicroseconds();
    auto pc = std::make_unique<Machine>(front_end, folder.path());
    RunProgram(*pc);
    if (title_at < 0) {
      state.SkipWithError("the title was never presented");
      return;
    }
    ms.push_back(static_cast<double>(title_at - start) / 1000.0);
    state.SetIterationTime(static_cast<double>(title_at - start) / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  state.SetLabel("start to title on screen (in process, from the machine's construction): median " +
                 Fixed(ms[ms.size() / 2], 1) + " ms, worst " + Fixed(ms.back(), 1) + " ms of " +
                 std::to_string(ms.size()));
}
BENCHMARK(BM_StartToTitle)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace syn::bench
