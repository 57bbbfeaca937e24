// The picture tools' encoder against the game's decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "display/pictures.h"
#include "tests/display/display_test_machine.h"
#include "tools/picture_codec/picture_layout.h"
#include "tools/picture_codec/run_length.h"
#include "tests/support/files.h"
#include "tests/support/temp_game_folder.h"

namespace syn::test {
namespace {

namespace pic = syn::picture;

// Walks the runs of a body: no run may have the count 0, and the body must
// hold whole runs only.
void ExpectNoZeroCounts(const std::vector<uint8_t>& body) {
  size_t at = 0;
  while (at < body.size()) {
    const uint8_t control = body[at];
    ASSERT_NE(control & 0x7F, 0) << "zero count at body byte " << at;
    at += (control & 0x80) ? 2 : 1 + (control & 0x7F);
  }
  EXPECT_EQ(at, body.size());
}

// What the game shows for a body: decoded through the emulated adapter.
std::vector<uint8_t> GameDecodes(const std::vector<uint8_t>& body) {
  DisplayMachine m;
  PackedPicture p;
  p.Body = body;
  p.ByteCount = static_cast<uint16_t>(body.size());
  m.pc.graph.SetActivePage(1);
  DecodePicture(m.pc, p, 1);
  std::vector<uint8_t> indexes(pic::kPixels);
  for (int y = 0; y < pic::kHeight; ++y)
    for (int x = 0; x < pic::kWidth; ++x)
      indexes[size_t(y) * pic::kWidth + x] = uint8_t(m.Pixel(kWorkPageOffset, x, y));
  return indexes;
}

// Encodes a page and decodes it again: into the stream's bytes always, and
// through the game when the body is short enough for a picture file.
void ExpectRoundTrip(const std::vector<uint8_t>& indexes) {
  const std::vector<uint8_t> stream = pic::StreamFromIndexes(indexes);
  const std::vector<uint8_t> body = pic::EncodeRuns(stream);
  ExpectNoZeroCounts(body);
  const pic::DecodedStream d = pic::DecodeRuns(body);
  EXPECT_TRUE(d.full_page());
  EXPECT_EQ(d.bytes, stream);
  if (body.size() < 65536) {
    EXPECT_EQ(GameDecodes(body), indexes);
  }
}

TEST(PictureEncoder, RandomPagesComeBackExactly) {
  std::mt19937 rng(2024);
  for (int page = 0; page < 4; ++page) {
    SCOPED_TRACE(page);
    // Rectangles of random colours, then scattered pixels: repeat and
    // literal runs of every length, crossing column and plane ends.
    std::vector<uint8_t> indexes(pic::kPixels, uint8_t(rng() & 15));
    for (int r = 0; r < 60; ++r) {
      const int x1 = int(rng() % 640), y1 = int(rng() % 350);
      const int x2 = std::min(639, x1 + int(rng() % 200)), y2 = std::min(349, y1 + int(rng() % 120));
      const uint8_t colour = uint8_t(rng() & 15);
      for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) indexes[size_t(y) * pic::kWidth + x] = colour;
    }
    const int scattered = page == 3 ? int(pic::kPixels) : 3000 * page;  // the last page all noise
    for (int i = 0; i < scattered; ++i) indexes[rng() % indexes.size()] = uint8_t(rng() & 15);
    ExpectRoundTrip(indexes);
  }
}

TEST(PictureEncoder, UniformPageTakesTheFewestRuns) {
  const std::vector<uint8_t> indexes(pic::kPixels, 15);  // every plane all ones
  const std::vector<uint8_t> body = pic::EncodeRuns(pic::StreamFromIndexes(indexes));
  EXPECT_EQ(body.size(), 2 * ((pic::kPageBytes + 126) / 127));  // repeat runs of 127
  ExpectRoundTrip(indexes);
}

// The game folder's pictures: each decodes to a full page and encodes back
// to the same page.
TEST(PictureEncoder, TheGamePicturesRoundTrip) {
  const std::filesystem::path game = BuiltGameFolder();
  for (const char* name : {"Help.Pic", "Work3.Pic", "Zag.Pic", "Zast.Pic"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(std::filesystem::exists(game / name)) << "build the gamedata target first";
    const std::vector<uint8_t> file = ReadFile(game / name);
    ASSERT_GT(file.size(), pic::kHeaderBytes);
    EXPECT_TRUE(pic::HasOwnHeader(file));
    const std::vector<uint8_t> body(file.begin() + pic::kHeaderBytes, file.end());
    ExpectNoZeroCounts(body);
    const pic::DecodedStream d = pic::DecodeRuns(body);
    ASSERT_TRUE(d.full_page());
    const std::vector<uint8_t> indexes = pic::IndexesFromStream(d.bytes);
    EXPECT_EQ(GameDecodes(body), indexes);
    ExpectRoundTrip(indexes);
  }
}

}  // namespace
}  // namespace syn::test
