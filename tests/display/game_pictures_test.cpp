// The board picture holds what the round's drawing relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "tools/picture_codec/picture_layout.h"
#include "tools/picture_codec/run_length.h"
#include "tests/support/files.h"
#include "tests/support/temp_game_folder.h"

namespace syn::test {
namespace {

namespace pic = syn::picture;

class BoardPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path path = BuiltGameFolder() / "Work3.Pic";
    ASSERT_TRUE(std::filesystem::exists(path)) << "build the gamedata target first";
    const std::vector<uint8_t> file = ReadFile(path);
    ASSERT_GT(file.size(), pic::kHeaderBytes);
    const std::vector<uint8_t> body(file.begin() + pic::kHeaderBytes, file.end());
    stream_ = pic::DecodeRuns(body).bytes;
    indexes_ = pic::IndexesFromStream(stream_);
  }
  int At(int x, int y) const { return indexes_[size_t(y) * pic::kWidth + x]; }
  // Pixels inside an ellipse of the monitor's aspect around (cx, cy).
  void ExpectNoneInside(int cx, int cy, int r, int colour) const {
    const int ry = (r * 7750 + 5000) / 10000;
    for (int y = cy - ry + 3; y <= cy + ry - 3; ++y)
      for (int x = cx - r + 3; x <= cx + r - 3; ++x) {
        const double dx = double(x - cx) / (r - 2), dy = double(y - cy) / (ry - 2);
        if (dx * dx + dy * dy < 1.0) {
          ASSERT_NE(At(x, y), colour) << x << "," << y;
        }
      }
  }
  std::vector<uint8_t> stream_, indexes_;
};

TEST_F(BoardPicture, FloodFillsFindNoBorderColourInside) {
  // The meaning box, filled against colour 1.
  for (int y = 289; y <= 311; ++y)
    for (int x = 136; x <= 504; ++x) ASSERT_NE(At(x, y), 1) << x << "," << y;
  // Every circle of every row of 1 to 15, filled against colour 10.
  for (int count = 1; count <= 15; ++count) {
    const int step = int(std::lround(630.0 / count));
    for (int place = 1; place <= count; ++place)
      ExpectNoneInside(step * place + 5 - int(std::lround(step / 2.0)), 75, 25, 10);
  }
  // The two lamps, filled against colour 7.
  ExpectNoneInside(250, 248, 30, 7);
  ExpectNoneInside(340, 248, 30, 7);
}

TEST_F(BoardPicture, FoundBarPaintLooksLikeTheBlocksEnd) {
  // The found-letters bar paints with byte column 29; at its longest the block
  // stands over column 29 with its column 11 or 13, which must paint the same.
  for (int p = 0; p < 4; ++p)
    for (int row = 168; row <= 293; ++row) {
      const uint8_t paint = stream_[pic::StreamIndex(p, 29, row)];
      ASSERT_EQ(stream_[pic::StreamIndex(p, 11, row)], paint) << "plane " << p << " row " << row;
      ASSERT_EQ(stream_[pic::StreamIndex(p, 13, row)], paint) << "plane " << p << " row " << row;
    }
}

}  // namespace
}  // namespace syn::test
