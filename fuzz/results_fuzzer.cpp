// libFuzzer target: the results-file decoder, the save encoding and the
// ranking of a total into whatever table a file gives.
#include <cstddef>
#include <cstdint>

#include "fuzz/feed_loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  syn::fuzz::FeedResults({data, size});
  return 0;
}
