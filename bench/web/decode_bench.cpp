// The page's picture decoding in the browser's WebAssembly: Work3.Pic, the
// round's full-screen picture, decoded into the work page in batches of 500,
// for about two seconds, as the page's program does it (built twice, as the
// page is: without SIMD and with -msimd128 -msse2; bench/web/decode_bench.mjs
// runs both in Chromium). Prints one line: the column store's routine and
// min / median / max of the batches' time a decode, in microseconds.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "display/linked_images.h"
#include "display/pictures.h"
#include "pc/column_store.h"
#include "pc/frontend.h"
#include "pc/graphics.h"
#include "pc/machine.h"

namespace {

// A front end that shows and hears nothing: only the adapter's work counts.
class SilentFrontEnd final : public syn::FrontEnd {
 public:
  void Present(const syn::EgaAdapter&) override {}
  void PollInput(syn::KeySink&) override {}
  void WaitForInput(int64_t) override {}
  void SetTone(int) override {}
  int64_t NowMicroseconds() override { return static_cast<int64_t>(emscripten_get_now() * 1000.0); }
  void SleepMicroseconds(int64_t) override {}
  bool QuitRequested() override { return false; }
};

}  // namespace

int main() {
  SilentFrontEnd front_end;
  syn::Machine pc{front_end, "/game"};
  pc.graph.RegisterBGIdriver(syn::EgaVgaDriverImage());
  int driver = syn::Graphics::kEga, mode = syn::Graphics::kEgaHiMode;
  pc.graph.InitGraph(driver, mode, "");
  syn::PackedPicture picture;
  uint8_t status = 0;
  if (!syn::LoadPictureFile(pc, "Work3.Pic", picture, status)) {
    std::printf("decode: Work3.Pic could not be loaded\n");
    return 1;
  }
  pc.graph.SetActivePage(1);
  constexpr int kBatch = 500;  // the browser's clock may step by 0.1 ms
  std::vector<double> us;
  const double end = emscripten_get_now() + 2000.0;
  while (emscripten_get_now() < end) {
    const double start = emscripten_get_now();
    for (int i = 0; i < kBatch; ++i) syn::DecodePicture(pc, picture, 1);
    us.push_back((emscripten_get_now() - start) * 1000.0 / kBatch);
  }
  std::sort(us.begin(), us.end());
  const syn::column_store::Routine routine = syn::column_store::Available().back();
  std::printf("decode: routine %s, %zu batches of %d, %.1f / %.1f / %.1f us a decode (min / median / max)\n",
              syn::column_store::RoutineName(routine), us.size(), kBatch, us.front(), us[us.size() / 2],
              us.back());
  return 0;
}
