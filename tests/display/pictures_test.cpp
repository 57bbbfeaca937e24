#include "display/pictures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <random>

#include "display/picture_format.h"
#include "display/picture_stream.h"
#include "pc/pc_facts.h"
#include "tests/display/display_test_machine.h"
#include "tests/support/column_stores.h"
#include "tests/support/files.h"

namespace syn::test {
namespace {

constexpr uint8_t kBackground = 0x5A;  // what every plane holds before a decode

PackedPicture Body(std::vector<uint8_t> bytes) {
  PackedPicture p;
  p.ByteCount = static_cast<uint16_t>(bytes.size());
  p.Body = std::move(bytes);
  return p;
}

void Append(std::vector<uint8_t>& body, std::initializer_list<uint8_t> bytes, int times = 1) {
  for (int t = 0; t < times; ++t) body.insert(body.end(), bytes);
}

// Fills the window with kBackground and decodes onto `page` with page 1 active.
void Decode(DisplayMachine& m, const PackedPicture& picture, int16_t page = 1) {
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < 0x10000; ++i) m.pc.ega.SetPlaneByte(p, static_cast<uint16_t>(i), kBackground);
  m.pc.graph.SetActivePage(1);
  DecodePicture(m.pc, picture, page);
  m.pc.graph.SetActivePage(0);
}

// Byte of plane p, column c, row r of the work page.
uint8_t WorkByte(const DisplayMachine& m, int p, int c, int r) {
  return m.pc.ega.PlaneByte(p, static_cast<uint16_t>(kWorkPageOffset + 80 * r + c));
}

// The body of the page on which every pixel has colour index 1.
std::vector<uint8_t> ColourOneBody() {
  std::vector<uint8_t> body;
  Append(body, {0xFF, 0xFF}, 220);
  Append(body, {0xBC, 0xFF});
  Append(body, {0xFF, 0x00}, 661);
  Append(body, {0xB5, 0x00});
  return body;
}

TEST(DecodePicture, SmallBodyFillsTheFirstColumnOfPlaneZeroOnly) {
  DisplayMachine m;
  Decode(m, Body({0x83, 0xAA, 0x02, 0x0F, 0xF0}));
  const uint8_t expected[] = {0xAA, 0xAA, 0xAA, 0x0F, 0xF0, kBackground};
  for (int r = 0; r < 6; ++r) EXPECT_EQ(WorkByte(m, 0, 0, r), expected[r]) << "row " << r;
  for (int p = 1; p < 4; ++p)
    for (int r = 0; r < 5; ++r) EXPECT_EQ(WorkByte(m, p, 0, r), kBackground) << "plane " << p;
  EXPECT_EQ(WorkByte(m, 0, 1, 0), kBackground) << "a byte went across instead of down";
  EXPECT_EQ(m.pc.ega.MapMask(), 0x0F) << "the library's map mask is not back";
}

TEST(DecodePicture, FullPageBodiesGiveColourOneEverywhere) {
  std::vector<uint8_t> surplus = ColourOneBody();
  Append(surplus, {0xFF, 0x00});
  std::vector<uint8_t> long_last_run = ColourOneBody();
  long_last_run.back() = 0x00;
  long_last_run[long_last_run.size() - 2] = 0xFF;  // 127 zeros where 53 fit
  const std::vector<uint8_t> bodies[] = {ColourOneBody(), surplus, long_last_run};
  for (const auto& body : bodies) {
    DisplayMachine m;
    Decode(m, Body(body));
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) ASSERT_EQ(m.Pixel(kWorkPageOffset, x, y), 1) << x << "," << y;
    // Nothing past the end of plane 3, nor on the other page or the sprite store.
    for (int p = 0; p < 4; ++p) {
      EXPECT_EQ(m.pc.ega.PlaneByte(p, kWorkPageOffset + kPageBytes), kBackground);
      EXPECT_EQ(m.pc.ega.PlaneByte(p, kSpriteStoreOffset), kBackground);
      EXPECT_EQ(m.pc.ega.PlaneByte(p, 100), kBackground);
    }
  }
}

TEST(DecodePicture, RunsGoOnAcrossColumnAndPlaneEnds) {
  struct Case {
    const char* name;
    int before;  // output bytes before the literal run
    int plane, column, next_plane, next_column;
  };
  const Case cases[] = {{"column end", 348, 0, 0, 0, 1}, {"plane end", kPageBytes - 2, 0, 79, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> body;
    for (int left = c.before; left > 0; left -= 100)
      Append(body, {uint8_t(0x80 | std::min(left, 100)), 0x11});
    body.push_back(0x7F);
    for (int i = 0; i < 127; ++i) body.push_back(uint8_t(0x80 + i));
    DisplayMachine m;
    Decode(m, Body(body));
    EXPECT_EQ(WorkByte(m, c.plane, c.column, 347), 0x11);
    EXPECT_EQ(WorkByte(m, c.plane, c.column, 348), 0x80);
    EXPECT_EQ(WorkByte(m, c.plane, c.column, 349), 0x81);
    for (int r = 0; r < 125; ++r) ASSERT_EQ(WorkByte(m, c.next_plane, c.next_column, r), 0x82 + r);
    EXPECT_EQ(WorkByte(m, c.next_plane, c.next_column, 125), kBackground);
  }
}

TEST(DecodePicture, ZeroCountMeans65536) {
  {
    SCOPED_TRACE("repeat run of 80h, then three more bytes");
    DisplayMachine m;
    Decode(m, Body({0x80, 0x77, 0x83, 0x33}));
    // 65,536 bytes: planes 0 and 1 whole, then 9,536 bytes of plane 2.
    EXPECT_EQ(WorkByte(m, 1, 79, 349), 0x77);
    EXPECT_EQ(WorkByte(m, 2, 27, 85), 0x77);
    for (int r = 86; r < 89; ++r) EXPECT_EQ(WorkByte(m, 2, 27, r), 0x33);
    EXPECT_EQ(WorkByte(m, 2, 27, 89), kBackground);
  }
  {
    SCOPED_TRACE("literal run of 00h, cut by the end of the body");
    std::vector<uint8_t> body{0x00};
    for (int i = 0; i < 65534; ++i) body.push_back(uint8_t(i % 251));
    DisplayMachine m;
    Decode(m, Body(body));
    const int last = 65533;  // output byte number of the last body byte
    const int plane = last / kPageBytes, column = last % kPageBytes / 350, row = last % kPageBytes % 350;
    EXPECT_EQ(WorkByte(m, plane, column, row), 65533 % 251);
    EXPECT_EQ(WorkByte(m, plane, column, row + 1), kBackground) << "a short body leaves the rest";
  }
}

TEST(DecodePicture, PageZeroAndTheBiosModeChooseTheTarget) {
  {
    DisplayMachine m;
    Decode(m, Body({0x82, 0xC3}), 0);
    EXPECT_EQ(m.pc.ega.PlaneByte(0, 80), 0xC3);  // row 1 of column 0
    EXPECT_EQ(m.pc.ega.PlaneByte(0, kWorkPageOffset + 80), kBackground);
  }
  {
    // Any mode but 10h: 200-row planes and the second page at A400h.
    DisplayMachine m;
    m.pc.memory.WriteByte(Memory::kBiosDataSegment, Memory::kVideoMode, 0x0E);
    std::vector<uint8_t> body;
    Append(body, {0xE4, 0x44}, 3);  // 300 bytes: column 0 and 100 rows of column 1
    Decode(m, Body(body));
    EXPECT_EQ(m.pc.ega.PlaneByte(0, 0x4000 + 80 * 199), 0x44);
    EXPECT_EQ(m.pc.ega.PlaneByte(0, 0x4000 + 80 * 99 + 1), 0x44);
    EXPECT_EQ(m.pc.ega.PlaneByte(0, 0x4000 + 80 * 100 + 1), kBackground);
    EXPECT_EQ(m.pc.ega.PlaneByte(0, 0x4000 + 80 * 200), kBackground);
  }
}

TEST(DecodePicture, ReadsNoFurtherThanTheBody) {
  {
    SCOPED_TRACE("byte count shorter than the block");
    DisplayMachine m;
    PackedPicture p = Body({0x82, 0x12, 0x83, 0x34});
    p.ByteCount = 2;
    Decode(m, p);
    EXPECT_EQ(WorkByte(m, 0, 0, 1), 0x12);
    EXPECT_EQ(WorkByte(m, 0, 0, 2), kBackground);
  }
  {
    SCOPED_TRACE("a repeat run's control byte last, without its data byte");
    DisplayMachine m;
    Decode(m, Body({0x82, 0x12, 0x85}));
    EXPECT_EQ(WorkByte(m, 0, 0, 1), 0x12);
    EXPECT_EQ(WorkByte(m, 0, 0, 2), kBackground);
  }
  {
    SCOPED_TRACE("empty body");
    DisplayMachine m;
    Decode(m, Body({}));
    EXPECT_EQ(WorkByte(m, 0, 0, 0), kBackground);
    EXPECT_EQ(m.pc.ega.MapMask(), 0x0F);
  }
}

// The decoding rule byte by byte: each run's bytes, one at a time, written
// through the memory window to plane p, column c, row r of the page, until
// the page is full or the body ends.
void DecodeByteByByte(DisplayMachine& m, const PackedPicture& picture, bool hi_res) {
  const int rows = hi_res ? 350 : 200;
  const uint16_t segment = hi_res ? 0xA800 : 0xA400;
  const size_t end = std::min<size_t>(picture.ByteCount, picture.Body.size());
  size_t at = 0, out = 0;
  const auto put = [&](uint8_t value) {
    const size_t plane_bytes = size_t{80} * static_cast<size_t>(rows), plane = out / plane_bytes;
    const size_t column = out % plane_bytes / static_cast<size_t>(rows),
                 row = out % static_cast<size_t>(rows);
    m.pc.ega.OutPort(pc::kSequencerIndexPort, pc::kSeqMapMask);
    m.pc.ega.OutPort(pc::kSequencerDataPort, static_cast<uint8_t>(1 << plane));
    m.pc.memory.WriteByte(segment, static_cast<uint16_t>(row * 80 + column), value);
    ++out;
  };
  const size_t page = size_t{4} * 80 * static_cast<size_t>(rows);
  while (out < page && at < end) {
    const uint8_t control = picture.Body[at++];
    const size_t count = (control & 0x7F) == 0 ? 65536 : (control & 0x7F);
    if (control & 0x80) {
      if (at == end) break;
      const uint8_t value = picture.Body[at++];
      for (size_t i = 0; i < count && out < page; ++i) put(value);
    } else {
      for (size_t i = 0; i < count && out < page && at < end; ++i) put(picture.Body[at++]);
    }
  }
  m.pc.ega.OutPort(pc::kSequencerIndexPort, pc::kSeqMapMask);
  m.pc.ega.OutPort(pc::kSequencerDataPort, 0x0F);
}

// A random body of `size` bytes: short and long runs of both kinds mixed,
// the count 0 now and then; it may end inside a run.
std::vector<uint8_t> RandomBody(std::mt19937& rng, size_t size) {
  std::vector<uint8_t> body;
  while (body.size() < size) {
    const auto kind = static_cast<unsigned>(rng() % 100);
    const uint8_t count = kind < 2 ? 0 : static_cast<uint8_t>(1 + (kind < 80 ? rng() % 32 : rng() % 127));
    if (rng() % 2) {
      Append(body, {static_cast<uint8_t>(0x80 | count), static_cast<uint8_t>(rng())});
    } else {
      body.push_back(count);
      for (int i = 0; i < (count == 0 ? 300 : count); ++i) body.push_back(static_cast<uint8_t>(rng()));
    }
  }
  body.resize(size);
  return body;
}

// Random bodies of every kind: pages that fill before the body ends and
// bodies that end first (in the middle of a run too), byte counts short of
// the slot, both modes; with each routine of the column store.
TEST(DecodePicture, EqualsTheRuleByteByByte) {
  WithEachColumnStore([] {
    std::mt19937 rng(20261225);
    for (int n = 0; n < 60; ++n) {
      SCOPED_TRACE(n);
      const bool hi_res = n % 5 != 4;
      const size_t size = n % 3 == 0 ? rng() % 400 : 8'000 + rng() % 57'000;
      const std::vector<uint8_t> body = RandomBody(rng, size);
      PackedPicture picture = Body(body);
      if (n % 7 == 3) picture.ByteCount = static_cast<uint16_t>(size / 2);
      DisplayMachine decoded("decoded"), rule("rule");
      for (DisplayMachine* m : {&decoded, &rule}) {
        m->Scramble(0, 0x10000, 7);
        if (!hi_res) m->pc.memory.WriteByte(Memory::kBiosDataSegment, Memory::kVideoMode, 0x0E);
      }
      DecodePicture(decoded.pc, picture, 1);
      DecodeByteByByte(rule, picture, hi_res);
      ASSERT_EQ(decoded.Planes(), rule.Planes());
    }
  });
}

// Expanded piece by piece, in pieces shorter than one run, of odd sizes or
// longer than the page, a body gives the bytes, runs and body bytes read of
// its expansion in one go.
TEST(RunExpander, PiecesJoinIntoTheWholeExpansion) {
  constexpr size_t kPage = picture::kPageBytes;
  std::mt19937 rng(1225);
  for (const size_t size : {size_t{0}, size_t{300}, size_t{20'000}, size_t{65'535}}) {
    const std::vector<uint8_t> body = RandomBody(rng, size);
    std::vector<uint8_t> whole(kPage + picture::kExpandSlack);
    const picture::Expansion e = picture::ExpandRuns(body, whole.data(), kPage);
    for (const size_t piece : {size_t{1}, size_t{127}, size_t{128}, size_t{5'600}, size_t{70'000}}) {
      SCOPED_TRACE(std::to_string(size) + "-byte body, pieces of " + std::to_string(piece));
      picture::RunExpander runs(body);
      std::vector<uint8_t> joined, buffer(piece + picture::kExpandSlack);
      while (joined.size() < kPage) {
        const size_t want = std::min(piece, kPage - joined.size());
        const size_t n = runs.Fill(buffer.data(), want);
        joined.insert(joined.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
        if (n < want) break;
      }
      ASSERT_EQ(joined.size(), e.output);
      EXPECT_TRUE(std::equal(joined.begin(), joined.end(), whole.begin()));
      EXPECT_EQ(runs.runs(), e.runs);
      EXPECT_EQ(runs.body_used(), e.body_used);
    }
  }
}

std::vector<uint8_t> PictureFile(const std::vector<uint8_t>& body, uint8_t header_byte = 0) {
  std::vector<uint8_t> file(2048 + body.size(), header_byte);
  std::copy(body.begin(), body.end(), file.begin() + 2048);
  return file;
}

TEST(LoadPictureFile, AcceptsWhatTheFormatAllowsAndRefusesTheRest) {
  struct Case {
    const char* name;
    long size;  // file size, -1 for no file
    bool loaded;
    uint8_t status;
    const char* why;  // the reason a failed load gives
  };
  const Case cases[] = {
      {"no file", -1, false, kPictureReadFailure, "missing"},
      {"shorter than the header", 2047, false, kPictureReadFailure, "too short"},
      {"header only: empty body", 2048, true, kPictureLoaded, ""},
      {"longest body", 2048 + 65535, true, kPictureLoaded, ""},
      {"body of 65,536 bytes", 2048 + 65536, false, kPictureReadFailure, "too large"},
      {"body far too long", 2048 + 200000, false, kPictureReadFailure, "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayMachine m;
    if (c.size >= 0) {
      std::vector<uint8_t> bytes(size_t(c.size));
      for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7);
      WriteFile(m.dir / "T.Pic", bytes);
    }
    PackedPicture p;
    uint8_t status = 99;
    std::string why;
    EXPECT_EQ(LoadPictureFile(m.pc, "T.Pic", p, status, &why), c.loaded);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(why, c.why);
    if (c.loaded) {
      ASSERT_EQ(p.ByteCount, c.size - 2048);
      ASSERT_EQ(p.Body.size(), p.ByteCount);
      for (size_t i = 0; i < p.Body.size(); ++i) ASSERT_EQ(p.Body[i], uint8_t((i + 2048) * 7));
    } else {
      EXPECT_EQ(p.ByteCount, 0);
      EXPECT_TRUE(p.Body.empty());
    }
  }
}

// A folder or a pipe of a picture's name is a picture that cannot be
// opened: the load fails at once instead of waiting for a writer.
TEST(LoadPictureFile, AFolderOrAPipeIsNoPictureAndHoldsNothingUp) {
  DisplayMachine m;
  std::filesystem::create_directory(m.dir / "Folder.Pic");
  ASSERT_EQ(::mkfifo((m.dir / "Pipe.Pic").c_str(), 0600), 0);
  for (const char* name : {"Folder.Pic", "Pipe.Pic"}) {
    SCOPED_TRACE(name);
    PackedPicture p = Body({1, 2, 3});
    uint8_t status = 99;
    std::string why;
    auto load = std::async(std::launch::async, [&] { return LoadPictureFile(m.pc, name, p, status, &why); });
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Let the blocked open go on (a writer appears and leaves) before failing.
      const int fd = ::open((m.dir / name).c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      load.wait();
      FAIL() << "the load waited on the pipe";
    }
    EXPECT_FALSE(load.get());
    EXPECT_EQ(status, kPictureReadFailure);
    EXPECT_EQ(why, "not a regular file");
    EXPECT_EQ(p.ByteCount, 0);
    EXPECT_TRUE(p.Body.empty());
  }
}

TEST(LoadPictureFile, HeaderBytesDoNotMatter) {
  DisplayMachine m;
  WriteFile(m.dir / "A.Pic", PictureFile(ColourOneBody(), 0x00));
  WriteFile(m.dir / "B.Pic", PictureFile(ColourOneBody(), 0xE7));
  PackedPicture a, b;
  uint8_t status = 0;
  ASSERT_TRUE(LoadPictureFile(m.pc, "A.Pic", a, status));
  ASSERT_TRUE(LoadPictureFile(m.pc, "B.Pic", b, status));
  Decode(m, a);
  const auto page_a = m.Planes();
  Decode(m, b);
  EXPECT_EQ(m.Planes(), page_a);
}

// Every file but `missing` present; each a distinct small body.
struct LoadCase {
  const char* missing;
};

TEST(LoadPictures, AllFourAreAttemptedBeforeAFailureQuits) {
  const char* const names[] = {"Help.Pic", "Work3.Pic", "Zag.Pic", "Zast.Pic"};
  const LoadCase cases[] = {{""}, {"Help.Pic"}, {"Work3.Pic"}, {"Zag.Pic"}, {"Zast.Pic"}};
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(std::string("missing: ") + c.missing);
    DisplayMachine m;
    uint8_t value = 0x10;
    for (const char* name : names) {
      if (std::string(name) != c.missing) WriteFile(m.dir / name, PictureFile(ColourOneBody(), value));
      ++value;
    }
    const bool quits = *c.missing != 0;
    if (quits) {
      try {
        LoadPictures(m.g);
        ADD_FAILURE() << "no end";
      } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.code, 1);
        EXPECT_EQ(m.pc.console.TextScreen(), "Pictures - missing: " + std::string(c.missing) + "\n");
      }
    } else {
      EXPECT_NO_THROW(LoadPictures(m.g));
    }
    const PackedPicture* slots[] = {&m.g.s.HelpPicture, &m.g.s.BoardPicture, &m.g.s.SpritePicture,
                                    &m.g.s.TitlePicture};
    for (int i = 0; i < 4; ++i) {
      const bool expected = std::string(names[i]) != c.missing;
      EXPECT_EQ(slots[i]->ByteCount == ColourOneBody().size(), expected) << names[i];
    }
    // The sprite was cut from Zag.Pic when it was there: colour 1 in the store.
    const bool sprite_saved = std::string(c.missing) != "Zag.Pic";
    EXPECT_EQ(m.pc.ega.PlaneByte(0, kSpriteStoreOffset) == 0xFF, sprite_saved);
    EXPECT_EQ(m.pc.graph.ActivePage(), 0);
  }
}

}  // namespace
}  // namespace syn::test
