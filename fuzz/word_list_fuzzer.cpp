// libFuzzer target: the word-list loader on arbitrary file contents.
#include <cstddef>
#include <cstdint>

#include "fuzz/feed_loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  syn::fuzz::FeedWordList({data, size});
  return 0;
}
