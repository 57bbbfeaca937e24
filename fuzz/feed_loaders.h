// The game's three file loaders fed with arbitrary bytes, as the fuzzers and
// the corpus replay test drive them. Besides running each loader under the
// sanitizers, every feed checks what must hold for any input and aborts when
// it does not, so a wrong result is found the way a crash is.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "data/level_times.h"
#include "display/picture_format.h"
#include "data/results.h"
#include "data/word_list.h"
#include "display/linked_images.h"
#include "display/pictures.h"
#include "state/state.h"
#include "pc/machine.h"
#include "screens/level.h"
#include "tests/support/files.h"
#include "tests/support/scripted_front_end.h"
#include "tests/support/temp_game_folder.h"

namespace syn::fuzz {

inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "loader check failed: %s\n", what);
  std::abort();
}

// The word list: fields within their maxima, the count within the table,
// and the level times derived from any base time.
inline void FeedWordList(std::span<const uint8_t> bytes) {
  auto s = std::make_unique<GameState>();
  const WordListStatus status = ParseWordList(bytes, *s);
  if (status != WordListStatus::Loaded) return;
  Require(s->WordCount <= kMaxEntries, "WordCount beyond the table");
  const WordEntry& none = s->WordList[0];
  Require(none.Word.empty() && none.Synonym.empty() && none.Meaning.empty(), "slot 0 holds an entry");
  for (int i = 1; i <= kMaxEntries; ++i) {
    const WordEntry& e = s->WordList[static_cast<size_t>(i)];
    Require(e.Word.size() <= kWordMax, "Word longer than 15");
    Require(e.Synonym.size() <= kWordMax, "Synonym longer than 15");
    Require(e.Meaning.size() <= kMeaningMax, "Meaning longer than 25");
    if (i > s->WordCount)
      Require(e.Word.empty() && e.Synonym.empty() && e.Meaning.empty(), "entry past WordCount");
  }
  ComputeLevelTimes(*s);
  for (int level = 1; level <= 3; ++level) ApplyLevel(*s, level);
}

// The results file: 320 bytes or more decode, fewer are refused; a decoded
// table encodes back to the same records; ranking any total into any loaded
// table (the file's order is not checked) stays within the table. Bytes 320
// and 321 give the total, the bytes after them the player's name.
inline void FeedResults(std::span<const uint8_t> bytes) {
  auto s = std::make_unique<GameState>();
  ClearResults(*s);
  const bool decoded = DecodeResults(bytes, *s);
  Require(decoded == (bytes.size() >= static_cast<size_t>(kResultsFileBytes)), "DecodeResults result");
  if (!decoded) return;
  for (int k = 1; k <= kResultRows; ++k)
    Require(s->ResultsTable[static_cast<size_t>(k)].Name.size() <= kNameMax, "name longer than 17");

  const auto encoded = EncodeResults(*s);
  for (int k = 0; k < kResultRows; ++k) {
    const uint8_t* in = bytes.data() + k * kResultRecordBytes;
    const uint8_t* out = encoded.data() + k * kResultRecordBytes;
    const uint8_t length = in[0] > kNameMax ? uint8_t{kNameMax} : in[0];
    Require(out[0] == length, "name length does not survive a save");
    Require(std::equal(in + 1, in + 1 + length, out + 1), "name does not survive a save");
    Require(out[18] == in[18] && out[19] == in[19], "score does not survive a save");
  }

  if (bytes.size() >= static_cast<size_t>(kResultsFileBytes) + 2) {
    s->TotalScore = static_cast<int16_t>(bytes[320] | bytes[321] << 8);
    s->PlayerName.assign(bytes.begin() + kResultsFileBytes + 2, bytes.end());
    RankTotal(*s);
    Require(s->NewEntryRow >= 0 && s->NewEntryRow <= kResultRows, "NewEntryRow outside the table");
    if (s->NewEntryRow > 0) {
      const ResultEntry& row = s->ResultsTable[static_cast<size_t>(s->NewEntryRow)];
      Require(row.Score == s->TotalScore, "the new row does not hold the total");
      Require(row.Name == Cut(s->PlayerName, kNameMax), "the new row does not hold the name");
    }
    for (int k = 1; k <= kResultRows; ++k)
      Require(s->ResultsTable[static_cast<size_t>(k)].Name.size() <= kNameMax,
              "name longer than 17 after ranking");
  }
}

// The picture loader only draws: no keys, and waiting only passes time.
inline constexpr test::ScriptedFrontEnd::Settings kNoKeys{.read_cost_us = 5, .throw_when_keys_run_out = false};

// A picture file image (header and body) loaded from a file as the game
// loads it, then decoded in the 640 x 350 mode. Bit 0 of the first header
// byte (which the format ignores) picks the page: 1 the work page, as the
// game always decodes, 0 the visible one. The decoder may write only inside
// its page; the other page and the sprite store between them keep a pattern
// laid down before.
class PictureFeeder {
 public:
  PictureFeeder() : pc_(std::make_unique<Machine>(front_end_, folder_.path())) {
    pc_->graph.RegisterBGIdriver(EgaVgaDriverImage());
    int driver = Graphics::kEga, mode = Graphics::kEgaHiMode, result = 0;
    pc_->graph.InitGraph(driver, mode, "", &result);
    Require(result >= 0, "graphics mode for the picture feed");
  }
  PictureFeeder(const PictureFeeder&) = delete;
  PictureFeeder& operator=(const PictureFeeder&) = delete;

  void Feed(std::span<const uint8_t> file_image) {
    Require(test::WriteFile(folder_.File(kName), file_image), "writing the picture file");
    PackedPicture picture;
    uint8_t status = 0xFF;
    const bool loaded = LoadPictureFile(*pc_, kName, picture, status);
    Require(loaded == (status == kPictureLoaded), "load result and status disagree");
    if (file_image.size() < picture::kHeaderBytes) Require(!loaded, "a file shorter than its header loaded");
    if (!loaded) return;
    Require(picture.ByteCount <= picture.Body.size(), "ByteCount beyond the body");

    const int16_t page = (file_image[0] & 1) ? 1 : 0;
    const uint32_t target = page ? EgaAdapter::kPage1Offset : 0;
    PatternOutside(pc_->ega, target);
    pc_->graph.SetActivePage(page);
    DecodePicture(*pc_, picture, page);
    pc_->graph.SetActivePage(0);
    Require(UnchangedOutside(pc_->ega, target), "the decoder wrote outside its page");
    pattern_but_page_ = target;
  }

 private:
  static constexpr const char* kName = "Feed.Pic";
  static constexpr uint32_t kPageBytes = EgaAdapter::kBytesPerRow * EgaAdapter::kHeight;  // 28,000

  // The pattern, made once, is laid down and compared a plane at a time.
  using Planes = std::array<std::array<uint8_t, EgaAdapter::kPlaneBytes>, 4>;
  static const Planes& Pattern() {
    static const Planes pattern = [] {
      Planes p{};
      for (uint32_t plane = 0; plane < 4; ++plane)
        for (uint32_t off = 0; off < EgaAdapter::kPlaneBytes; ++off)
          p[plane][off] = static_cast<uint8_t>(off * 7 + plane * 61 + 0x35);
      return p;
    }();
    return pattern;
  }
  // Lays the pattern everywhere but the target page. After a feed that
  // passed its check, only the page that feed decoded into differs from it.
  void PatternOutside(EgaAdapter& ega, uint32_t target) {
    for (int plane = 0; plane < 4; ++plane) {
      const std::span<const uint8_t> pattern = Pattern()[static_cast<size_t>(plane)];
      if (!pattern_but_page_) {
        ega.SetPlaneBytes(plane, 0, pattern.first(target));
        ega.SetPlaneBytes(plane, static_cast<uint16_t>(target + kPageBytes),
                          pattern.subspan(target + kPageBytes));
      } else if (*pattern_but_page_ != target) {
        ega.SetPlaneBytes(plane, static_cast<uint16_t>(*pattern_but_page_),
                          pattern.subspan(*pattern_but_page_, kPageBytes));
      }
    }
  }
  static bool UnchangedOutside(const EgaAdapter& ega, uint32_t target) {
    for (int plane = 0; plane < 4; ++plane) {
      const std::span<const uint8_t> now = ega.Plane(plane);
      const std::span<const uint8_t> pattern = Pattern()[static_cast<size_t>(plane)];
      if (!std::equal(now.begin(), now.begin() + target, pattern.begin())) return false;
      if (!std::equal(now.begin() + target + kPageBytes, now.end(), pattern.begin() + target + kPageBytes))
        return false;
    }
    return true;
  }
  test::TempGameFolder folder_{"picture-feed"};  // in TMPDIR, which scripts/fuzz.sh puts in memory
  test::ScriptedFrontEnd front_end_{kNoKeys};
  std::unique_ptr<Machine> pc_;
  std::optional<uint32_t> pattern_but_page_;  // where the pattern lies: all but this page
};

}  // namespace syn::fuzz
