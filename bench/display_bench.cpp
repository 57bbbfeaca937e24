// The display's bulk work: decoding a full-screen picture into the work page,
// copying the work page to the shown one with the latches, and turning the
// shown page into the window's pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "display/linked_images.h"
#include "display/pages.h"
#include "display/picture_format.h"
#include "display/picture_stream.h"
#include "display/pictures.h"
#include "pc/column_store.h"
#include "pc/machine.h"
#include "pc/pc_facts.h"

namespace syn::bench {
namespace {

// A full page: 4 planes of 80 bytes by 350 rows.
constexpr size_t kPageBytes = 4 * EgaAdapter::kBytesPerRow * EgaAdapter::kHeight;  // 112,000

struct GraphicsMachine {
  RealTimeFrontEnd front_end;
  Machine pc{front_end, GameFolder()};
  GraphicsMachine() {
    pc.graph.RegisterBGIdriver(EgaVgaDriverImage());
    int driver = Graphics::kEga, mode = Graphics::kEgaHiMode;
    pc.graph.InitGraph(driver, mode, "");
  }
};

// Decoding a picture and copying a page may take at most this many times a
// memcpy of the same bytes.
constexpr double kDecodeGoalTimesMemcpy = 8.0;
constexpr double kCopyGoalTimesMemcpy = 5.0;

std::string VersusMemcpy(const std::string& what, double ns, double memcpy_ns) {
  return what + ": " + Fixed(ns / 1000.0, 1) + " us, " + Fixed(ns / memcpy_ns, 1) +
         " x a memcpy of the same " + std::to_string(kPageBytes) + " bytes (" + Fixed(memcpy_ns / 1000.0, 1) +
         " us)";
}

std::string AgainstGoal(double ns, double memcpy_ns, double goal) {
  return std::string(ns / memcpy_ns <= goal ? "; meets the goal" : "; above the goal") + " of at most " +
         Fixed(goal, 0) + " x";
}

// The full-screen picture the decoding figures use, from the game folder;
// the benchmark is marked skipped when it cannot be loaded.
bool LoadWorkPicture(benchmark::State& state, GraphicsMachine& m, PackedPicture& picture) {
  uint8_t status = 0;
  if (LoadPictureFile(m.pc, "Work3.Pic", picture, status)) return true;
  state.SkipWithError("Work3.Pic could not be loaded from the game folder");
  return false;
}

void BM_DecodePicture(benchmark::State& state) {
  auto m = std::make_unique<GraphicsMachine>();
  PackedPicture picture;
  if (!LoadWorkPicture(state, *m, picture)) return;
  m->pc.graph.SetActivePage(1);
  const auto [ns, memcpy_ns] = TimeAgainstMemcpy(state, kPageBytes, [&] { DecodePicture(m->pc, picture, 1); });
  state.counters["x_memcpy"] = ns / memcpy_ns;
  state.SetLabel(VersusMemcpy("decode full-screen picture (Work3.Pic, " + std::to_string(picture.ByteCount) +
                                  " bytes packed)",
                              ns, memcpy_ns) +
                 AgainstGoal(ns, memcpy_ns, kDecodeGoalTimesMemcpy));
}
BENCHMARK(BM_DecodePicture)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor under any decoder that reads the runs one after the other: only
// finding where each run starts (a run's start depends on the control byte
// before it), storing nothing.
void BM_WalkRuns(benchmark::State& state) {
  auto m = std::make_unique<GraphicsMachine>();
  PackedPicture picture;
  if (!LoadWorkPicture(state, *m, picture)) return;
  size_t runs = 0;
  const auto [ns, memcpy_ns] = TimeAgainstMemcpy(state, kPageBytes, [&] {
    const uint8_t* body = picture.Body.data();
    runs = 0;
    for (size_t at = 0; at < picture.ByteCount; ++runs) {
      const uint8_t control = body[at];
      at += (control & picture::kRepeatRun) ? 2 : 1 + picture::RunCount(control);
    }
    benchmark::DoNotOptimize(runs);
  });
  state.counters["x_memcpy"] = ns / memcpy_ns;
  state.SetLabel(
      VersusMemcpy("only walking the stream's " + std::to_string(runs) + " runs (the floor under decoding)",
                   ns, memcpy_ns));
}
BENCHMARK(BM_WalkRuns)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The decoder's two kinds of work on their own (it does them a plane at a
// time, the plane's bytes in the cache meanwhile). First the run-length
// stream expanded into the page's bytes in stream order, in one go (no
// adapter, no planes): Work3.Pic's 4,400 runs of mostly a few bytes each.
void BM_ExpandRuns(benchmark::State& state) {
  auto m = std::make_unique<GraphicsMachine>();
  PackedPicture picture;
  if (!LoadWorkPicture(state, *m, picture)) return;
  std::vector<uint8_t> flat(kPageBytes + picture::kExpandSlack);
  const auto [ns, memcpy_ns] = TimeAgainstMemcpy(state, kPageBytes, [&] {
    picture::ExpandRuns({picture.Body.data(), picture.ByteCount}, flat.data(), kPageBytes);
    benchmark::DoNotOptimize(flat.data());
  });
  state.counters["x_memcpy"] = ns / memcpy_ns;
  state.SetLabel(
      VersusMemcpy("decoding's expansion: the stream's runs expanded into the page's bytes", ns, memcpy_ns));
}
BENCHMARK(BM_ExpandRuns)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Then the page's bytes written plane by plane down their byte columns into
// the adapter, which turns them into rows, a whole plane a call.
void ColumnsToRows(benchmark::State& state, const std::string& what) {
  auto m = std::make_unique<GraphicsMachine>();
  PackedPicture picture;
  if (!LoadWorkPicture(state, *m, picture)) return;
  std::vector<uint8_t> flat(kPageBytes + picture::kExpandSlack);
  picture::ExpandRuns({picture.Body.data(), picture.ByteCount}, flat.data(), kPageBytes);
  const auto [ns, memcpy_ns] = TimeAgainstMemcpy(state, kPageBytes, [&] {
    for (int plane = 0; plane < 4; ++plane) {
      m->pc.ega.OutPort(pc::kSequencerIndexPort, pc::kSeqMapMask);
      m->pc.ega.OutPort(pc::kSequencerDataPort, static_cast<uint8_t>(1 << plane));
      m->pc.memory.WriteColumns(pc::kSecondPageSegment, 0, pc::kPageHeight,
                                {flat.data() + plane * picture::kPlaneBytes, picture::kPlaneBytes});
    }
  });
  state.counters["x_memcpy"] = ns / memcpy_ns;
  state.SetLabel(VersusMemcpy(what, ns, memcpy_ns));
}
void BM_ColumnsToRows(benchmark::State& state) {
  ColumnsToRows(state, "decoding's storing: the planes' columns stored as rows");
}
BENCHMARK(BM_ColumnsToRows)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same with each routine of the column store this processor has (the
// argument counts them, slowest first), so that the routines not picked here
// are measured too.
void BM_ColumnsToRowsEachRoutine(benchmark::State& state) {
  const auto routines = column_store::Available();
  const auto index = static_cast<size_t>(state.range(0));
  if (index >= routines.size()) {
    state.SkipWithError("this processor has no such routine");
    return;
  }
  const column_store::Routine picked = column_store::Use(routines[index]);
  ColumnsToRows(state,
                std::string("the storing by the ") + column_store::RoutineName(routines[index]) + " routine");
  column_store::Use(picked);
}
BENCHMARK(BM_ColumnsToRowsEachRoutine)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CopyWorkPage(benchmark::State& state) {
  auto m = std::make_unique<GraphicsMachine>();
  for (int plane = 0; plane < 4; ++plane)
    for (int off = 0; off < EgaAdapter::kPlaneBytes; ++off)
      m->pc.ega.SetPlaneByte(plane, static_cast<uint16_t>(off), static_cast<uint8_t>(off * 13 + plane));
  const auto [ns, memcpy_ns] = TimeAgainstMemcpy(state, kPageBytes, [&] { CopyWorkPage(m->pc); });
  state.counters["x_memcpy"] = ns / memcpy_ns;
  state.SetLabel(VersusMemcpy("CopyWorkPage (work page to shown page)", ns, memcpy_ns) +
                 AgainstGoal(ns, memcpy_ns, kCopyGoalTimesMemcpy));
}
BENCHMARK(BM_CopyWorkPage)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RenderShownPage(benchmark::State& state) {
  auto m = std::make_unique<GraphicsMachine>();
  PackedPicture picture;
  uint8_t status = 0;
  if (LoadPictureFile(m->pc, "Zast.Pic", picture, status)) {
    m->pc.graph.SetActivePage(1);
    DecodePicture(m->pc, picture, 1);
    m->pc.graph.SetActivePage(0);
    CopyWorkPage(m->pc);
  }
  std::vector<uint32_t> pixels(EgaAdapter::kWidth * EgaAdapter::kHeight);
  const double ns = TimeLoop(state, [&] {
    m->pc.ega.RenderShownPage(pixels.data());
    benchmark::DoNotOptimize(pixels.data());
  });
  const double mpixels = static_cast<double>(pixels.size()) / ns * 1000.0;
  state.SetLabel("render shown page to 640 x 350 window pixels: " + Fixed(ns / 1000.0, 1) + " us (" +
                 Fixed(mpixels, 0) + " Mpixel/s, " + Fixed(16'667.0 / (ns / 1000.0), 0) +
                 " renders per 60 Hz frame)");
}
BENCHMARK(BM_RenderShownPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace syn::bench
