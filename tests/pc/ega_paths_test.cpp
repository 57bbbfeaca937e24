// The adapter's fast routines against its general data path: random register
// states (most of them the ones the game uses, the rest anything) and random
// accesses, single and in bulk, on two adapters, one of which only takes the
// general path; planes, latches, read results and change counts must agree.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "pc/ega.h"
#include "pc/memory.h"
#include "pc/pc_facts.h"
#include "tests/support/column_stores.h"

namespace syn {
namespace {

class Pair {
 public:
  Pair() : fast_(EgaAdapter::Paths::kFast), general_(EgaAdapter::Paths::kGeneralOnly) {}

  template <typename Action>
  void Both(Action action) {
    action(fast_);
    action(general_);
  }
  EgaAdapter& Fast() { return fast_; }
  EgaAdapter& General() { return general_; }

  ::testing::AssertionResult Agree() const {
    for (int p = 0; p < 4; ++p) {
      if (fast_.Latch(p) != general_.Latch(p)) return ::testing::AssertionFailure() << "latch " << p;
      for (int off = 0; off < EgaAdapter::kPlaneBytes; ++off)
        if (fast_.PlaneByte(p, static_cast<uint16_t>(off)) !=
            general_.PlaneByte(p, static_cast<uint16_t>(off)))
          return ::testing::AssertionFailure() << "plane " << p << " offset " << off;
    }
    if (fast_.ChangeCount() != general_.ChangeCount()) return ::testing::AssertionFailure() << "change count";
    return ::testing::AssertionSuccess();
  }

 private:
  EgaAdapter fast_;
  EgaAdapter general_;
};

void Gc(EgaAdapter& ega, uint8_t index, uint8_t value) {
  ega.OutPort(pc::kGraphicsIndexPort, index);
  ega.OutPort(pc::kGraphicsDataPort, value);
}

void Seq(EgaAdapter& ega, uint8_t index, uint8_t value) {
  ega.OutPort(pc::kSequencerIndexPort, index);
  ega.OutPort(pc::kSequencerDataPort, value);
}

// A register state: half the time one the game uses (a plain store to some
// planes, or the latch copy), with one register sometimes nudged off it;
// otherwise every register random.
void RandomState(Pair& pair, std::mt19937& rng) {
  auto byte = [&] { return static_cast<uint8_t>(rng() & 0xFF); };
  const unsigned kind = rng() % 4;
  std::array<uint8_t, 9> gc{};
  uint8_t map_mask = static_cast<uint8_t>(rng() & 0x0F);
  if (kind == 0) {  // plain store
    gc = {byte(), 0, byte(), 0, static_cast<uint8_t>(rng() & 3), pc::kWriteMode0, 0x05, byte(), 0xFF};
  } else if (kind == 1) {  // latch copy, either read mode
    gc = {byte(),
          byte(),
          byte(),
          byte(),
          static_cast<uint8_t>(rng() & 3),
          static_cast<uint8_t>(pc::kWriteMode1 | (rng() & pc::kReadMode1)),
          0x05,
          byte(),
          byte()};
  } else {
    for (auto& r : gc) r = byte();
    gc[pc::kGcMode] &= pc::kWriteModeBits | pc::kReadMode1;
  }
  if (kind < 2 && rng() % 3 == 0) gc[rng() % gc.size()] = byte();  // just off the usual state
  pair.Both([&](EgaAdapter& ega) {
    for (size_t i = 0; i < gc.size(); ++i) Gc(ega, static_cast<uint8_t>(i), gc[i]);
    Seq(ega, pc::kSeqMapMask, map_mask);
  });
}

// An offset, often near the end of the window so that bulk accesses wrap.
uint16_t RandomOffset(std::mt19937& rng) {
  return static_cast<uint16_t>(rng() % 4 == 0 ? 0x10000 - 1 - rng() % 400 : rng() & 0xFFFF);
}

void RandomAccesses(Pair& pair, std::mt19937& rng) {
  for (int n = 0; n < 40; ++n) {
    const uint16_t at = RandomOffset(rng);
    switch (rng() % 5) {
      case 0: {
        uint8_t read[2];
        read[0] = pair.Fast().ReadWindow(at);
        read[1] = pair.General().ReadWindow(at);
        ASSERT_EQ(read[0], read[1]) << "read at " << at;
        break;
      }
      case 1: {
        const auto value = static_cast<uint8_t>(rng());
        pair.Both([&](EgaAdapter& ega) { ega.WriteWindow(at, value); });
        break;
      }
      case 2: {  // a read and a write, as the library paints and the copies move
        const uint16_t to = RandomOffset(rng);
        const auto value = static_cast<uint8_t>(rng());
        pair.Both([&](EgaAdapter& ega) {
          ega.ReadWindow(at);
          ega.WriteWindow(to, value);
        });
        break;
      }
      case 3: {
        // Up to a whole plane's columns at times (often exactly all 80 of
        // them), so that the blocks the fast routine turns around at once
        // are taken, with rows no multiple of their size, and the two
        // heights of a page, for which the fast routine has routines of
        // their own.
        const bool wide = rng() % 3 == 0;
        const int page_rows = rng() % 2 ? pc::kPageHeight : pc::kLowResPageHeight;
        const auto rows = static_cast<int>(wide             ? (rng() % 2 ? page_rows : 16 + rng() % 385)
                                           : rng() % 3 == 0 ? 1 + rng() % 400
                                                            : 350);
        const size_t whole_width = static_cast<size_t>(rows) * 80;
        std::vector<uint8_t> bytes(wide ? (rng() % 2 ? whole_width : rng() % (whole_width + 1))
                                        : rng() % 2000);
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        pair.Both([&](EgaAdapter& ega) { ega.WriteColumns(at, rows, bytes); });
        break;
      }
      default: {
        // Moves between nearby places overlap in both directions.
        const auto to =
            static_cast<uint16_t>(rng() % 2 ? RandomOffset(rng) : at + static_cast<int>(rng() % 200) - 100);
        const auto count = static_cast<uint32_t>(rng() % 8 == 0 ? 0 : rng() % 3000);
        pair.Both([&](EgaAdapter& ega) { ega.MoveWindow(at, to, count); });
        break;
      }
    }
  }
}

// With each routine of the column store this processor has.
TEST(AdapterPaths, FastRoutinesAgreeWithTheGeneralDataPath) {
  test::WithEachColumnStore([] {
    std::mt19937 rng(20261222);
    Pair pair;
    pair.Both([&](EgaAdapter& ega) {
      for (int p = 0; p < 4; ++p)
        for (int off = 0; off < EgaAdapter::kPlaneBytes; ++off)
          ega.SetPlaneByte(p, static_cast<uint16_t>(off), static_cast<uint8_t>(off * 31 + p * 77));
    });
    for (int round = 0; round < 300; ++round) {
      RandomState(pair, rng);
      RandomAccesses(pair, rng);
      ASSERT_TRUE(pair.Agree()) << "after round " << round;
    }
  });
}

// The bulk accesses of the memory equal their bytes one by one, in the display
// segment, in the second page's segment (whose top reaches past the window
// into ordinary memory) and in ordinary memory, with offsets that wrap; with
// each routine of the column store.
TEST(AdapterPaths, BulkMemoryAccessesEqualTheirBytesOneByOne) {
  struct Case {
    uint16_t segment;
    uint16_t source;  // of a move; also where the column write starts
    uint16_t dest;
    int rows;
    uint32_t count;
    uint8_t mode;  // graphics controller mode register
  };
  const Case cases[] = {
      {pc::kDisplaySegment, 0x8000, 0x0000, 80, 350, pc::kWriteMode1},
      {pc::kDisplaySegment, 0x0010, 0x0040, 80, 350, pc::kWriteMode1},  // overlapping, downward
      {pc::kDisplaySegment, 0xFFC0, 0x0020, 80, 200, pc::kWriteMode1},  // wraps at 64 KiB
      {pc::kDisplaySegment, 0x0100, 0x0101, 1, 300, pc::kWriteMode0},
      {pc::kDisplaySegment, 0x0000, 0x0000, 350, 28000, pc::kWriteMode0},       // a whole plane of a page
      {pc::kDisplaySegment, 0x4000, 0x0000, 200, 16000, pc::kWriteMode0},       // of a low-resolution page
      {pc::kDisplaySegment, 0x0123, 0x0000, 37, 37 * 50 + 5, pc::kWriteMode0},  // ragged edges
      {pc::kSecondPageSegment, 0x7F00, 0x7E00, 80, 400, pc::kWriteMode1},       // past the window's end
      {0x1000, 0xFF00, 0x0010, 7, 500, pc::kWriteMode0},
  };
  test::WithEachColumnStore([&] {
    for (const Case& c : cases) {
      EgaAdapter bulk_ega, single_ega;
      Memory bulk(bulk_ega), single(single_ega);
      std::vector<uint8_t> bytes(c.count);
      for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 5);
      for (auto* ega : {&bulk_ega, &single_ega}) {
        for (int p = 0; p < 4; ++p)
          for (int off = 0; off < EgaAdapter::kPlaneBytes; ++off)
            ega->SetPlaneByte(p, static_cast<uint16_t>(off), static_cast<uint8_t>(off * 7 + p));
        Gc(*ega, pc::kGcMode, c.mode);
      }
      for (uint32_t off = 0; off < 0x10000; off += 3) {
        bulk.WriteByte(0xB000, static_cast<uint16_t>(off), static_cast<uint8_t>(off));
        single.WriteByte(0xB000, static_cast<uint16_t>(off), static_cast<uint8_t>(off));
      }

      bulk.WriteColumns(c.segment, c.source, c.rows, bytes);
      for (size_t i = 0; i < bytes.size(); ++i)
        single.WriteByte(c.segment,
                         static_cast<uint16_t>(c.source + (i % static_cast<size_t>(c.rows)) * 80 +
                                               i / static_cast<size_t>(c.rows)),
                         bytes[i]);
      bulk.MoveBytes(c.segment, c.source, c.dest, c.count);
      const bool upward = c.source >= c.dest;
      for (uint32_t n = 0; n < c.count; ++n) {
        const uint32_t i = upward ? n : c.count - 1 - n;
        single.WriteByte(c.segment, static_cast<uint16_t>(c.dest + i),
                         single.ReadByte(c.segment, static_cast<uint16_t>(c.source + i)));
      }

      for (uint32_t off = 0; off < 0x10000; ++off) {
        ASSERT_EQ(bulk.ReadByte(c.segment, static_cast<uint16_t>(off)),
                  single.ReadByte(c.segment, static_cast<uint16_t>(off)))
            << "segment " << c.segment << " offset " << off;
        ASSERT_EQ(bulk.ReadByte(0xB000, static_cast<uint16_t>(off)),
                  single.ReadByte(0xB000, static_cast<uint16_t>(off)));
      }
      for (int p = 0; p < 4; ++p)
        for (int off = 0; off < EgaAdapter::kPlaneBytes; ++off)
          ASSERT_EQ(bulk_ega.PlaneByte(p, static_cast<uint16_t>(off)),
                    single_ega.PlaneByte(p, static_cast<uint16_t>(off)));
      EXPECT_EQ(bulk_ega.ChangeCount(), single_ega.ChangeCount());
    }
  });
}

}  // namespace
}  // namespace syn
