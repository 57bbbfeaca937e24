// libFuzzer target: a picture file (header and body) through the picture
// loader and the run-length decoder into the adapter's display memory.
#include <cstddef>
#include <cstdint>

#include "fuzz/feed_loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static syn::fuzz::PictureFeeder feeder;  // one machine for the whole run
  feeder.Feed({data, size});
  return 0;
}
