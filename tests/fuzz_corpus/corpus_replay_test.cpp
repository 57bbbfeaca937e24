// Replays every file of the fuzzers' corpora (the seeds and every input a
// fuzzer found crashing) through the same loader feeds the fuzzers use, so
// the cases stay covered by the ordinary build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "fuzz/feed_loaders.h"
#include "tests/support/files.h"

namespace syn::test {
namespace {

std::vector<std::filesystem::path> CorpusFiles(const std::string& target) {
  const std::filesystem::path folder = std::filesystem::path(SYN_SOURCE_DIR) / "fuzz" / "corpus" / target;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

template <typename Feed>
void ReplayCorpus(const std::string& target, Feed feed) {
  const auto files = CorpusFiles(target);
  ASSERT_FALSE(files.empty()) << "no corpus for " << target;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::vector<uint8_t> bytes = ReadFile(file);
    feed(std::span<const uint8_t>(bytes));
  }
}

TEST(FuzzCorpusReplay, WordList) { ReplayCorpus("word_list", fuzz::FeedWordList); }

TEST(FuzzCorpusReplay, Results) { ReplayCorpus("results", fuzz::FeedResults); }

TEST(FuzzCorpusReplay, Picture) {
  fuzz::PictureFeeder feeder;
  ReplayCorpus("picture", [&feeder](std::span<const uint8_t> bytes) { feeder.Feed(bytes); });
}

}  // namespace
}  // namespace syn::test
