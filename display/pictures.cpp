// Picture files: loading the compressed bodies, and decoding a body column by
// column, plane by plane, straight into display memory.
#include "display/pictures.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "display/pages.h"
#include "data/ways_out.h"
#include "platform/host_files.h"
#include "platform/machine.h"
#include "platform/pc_facts.h"

namespace syn {
namespace {

constexpr uint32_t kLargestBody = 0xFFFF;  // byte counts are 16-bit
constexpr int kColumns = pc::kRowBytes;
constexpr int kPlanes = pc::kPlanes;

bool FailLoad(PackedPicture& picture, uint8_t& status, uint8_t code) {
  picture.Body.clear();
  picture.Body.shrink_to_fit();
  picture.ByteCount = 0;
  status = code;
  return false;
}

// Where the decoder puts its bytes, and the stepping through the page:
// down a byte column, then the next column, then the next plane. A plane's
// bytes are gathered in that order and written in one go when the plane is
// full (and when decoding ends).
class PageWriter {
 public:
  PageWriter(Machine& pc, uint16_t segment, int rows)
      : pc_(pc), segment_(segment), rows_(rows), plane_size_(static_cast<size_t>(rows) * kColumns) {}

  // Stores `count` copies of value, or the next `count` bytes from `bytes`;
  // returns how many it took: fewer once the page is full (the rest is
  // dropped).
  // Most runs are short: one store of kShortRun bytes takes them whole
  // (the bytes past the run are overwritten by the next runs, or lie in the
  // slack behind the plane, and are never written to the page).
  uint32_t Fill(uint8_t value, uint32_t count) {
    if (count <= kShortRun && count < Room()) {
      std::memset(plane_bytes_.data() + gathered_, value, kShortRun);
      gathered_ += count;
      return count;
    }
    return Take(count, [&](uint8_t* out, size_t n) { std::fill_n(out, n, value); });
  }
  // As Fill, from `count` bytes at `bytes`, of which `readable` may be read.
  uint32_t Copy(const uint8_t* bytes, uint32_t count, size_t readable) {
    if (count <= kShortRun && count < Room() && readable >= kShortRun) {
      std::memcpy(plane_bytes_.data() + gathered_, bytes, kShortRun);
      gathered_ += count;
      return count;
    }
    return Take(count, [&](uint8_t* out, size_t n) {
      std::copy_n(bytes, n, out);
      bytes += n;
    });
  }
  bool Full() const { return plane_ == kPlanes; }

  // Writes the bytes gathered for the current plane.
  void Flush() {
    if (gathered_ == 0) return;
    pc_.ega.OutPort(pc::kSequencerIndexPort, pc::kSeqMapMask);
    pc_.ega.OutPort(pc::kSequencerDataPort, static_cast<uint8_t>(1 << plane_));
    pc_.memory.WriteColumns(segment_, 0, rows_, std::span<const uint8_t>(plane_bytes_.data(), gathered_));
    gathered_ = 0;
  }

 private:
  static constexpr size_t kShortRun = 16;

  // Bytes left in the current plane (0 once the page is full).
  size_t Room() const { return Full() ? 0 : plane_size_ - gathered_; }

  template <typename Put>
  uint32_t Take(uint32_t count, Put put) {
    uint32_t taken = 0;
    while (taken < count && !Full()) {
      const size_t n = std::min<size_t>(count - taken, plane_size_ - gathered_);
      put(plane_bytes_.data() + gathered_, n);
      gathered_ += n;
      taken += static_cast<uint32_t>(n);
      if (gathered_ == plane_size_) {
        Flush();
        ++plane_;
      }
    }
    return taken;
  }

  Machine& pc_;
  uint16_t segment_;
  int rows_;
  size_t plane_size_;
  int plane_ = 0;
  size_t gathered_ = 0;
  std::array<uint8_t, size_t{pc::kRowBytes} * pc::kPageHeight + kShortRun> plane_bytes_{};
};

}  // namespace

bool LoadPictureFile(Machine& pc, const std::string& fileName, PackedPicture& picture, uint8_t& status,
                     std::string* why) {
  const auto fail = [&](uint8_t code, std::string reason) {
    if (why) *why = std::move(reason);
    return FailLoad(picture, status, code);
  };
  // One open, which never waits (a pipe of that name cannot hold the program
  // up); the size and the kind of file are those of the opened descriptor.
  const HostResult<DataFile> opened = DataFile::Open(pc.FilePath(fileName));
  if (!opened) return fail(kPictureReadFailure, opened.error().message);
  const DataFile& file = opened.value();
  // A file without a whole header, or with a body too long for its 16-bit
  // byte count, is no picture of this format.
  if (file.size() < kPictureHeaderBytes) return fail(kPictureReadFailure, "too short");
  if (file.size() - kPictureHeaderBytes > kLargestBody) return fail(kPictureReadFailure, "too large");
  const auto length = static_cast<uint16_t>(file.size() - kPictureHeaderBytes);

  std::vector<uint8_t> body;
  try {
    body.resize(length);
  } catch (const std::bad_alloc&) {
    return fail(kPictureNoMemory, "not enough memory");
  }
  const HostResult<size_t> got = file.ReadAt(kPictureHeaderBytes, body);
  if (!got) return fail(kPictureReadFailure, got.error().message);
  // The file shrank after it was opened.
  if (got.value() != length) return fail(kPictureReadFailure, "too short");

  picture.Body = std::move(body);
  picture.ByteCount = length;
  status = kPictureLoaded;
  return true;
}

void DecodePicture(Machine& pc, const PackedPicture& picture, int16_t page) {
  const bool hi_res = pc.memory.ReadByte(Memory::kBiosDataSegment, Memory::kVideoMode) == pc::kBiosModeEgaHi;
  const int rows = hi_res ? pc::kPageHeight : pc::kLowResPageHeight;
  const uint16_t second_page = hi_res ? pc::kSecondPageSegment : pc::kLowResSecondPageSegment;
  PageWriter out(pc, page == 0 ? pc::kDisplaySegment : second_page, rows);

  // Never past the byte count, nor past what the slot actually holds.
  const size_t end = std::min<size_t>(picture.ByteCount, picture.Body.size());
  const uint8_t* body = picture.Body.data();
  size_t at = 0;
  while (!out.Full() && at < end) {
    const uint8_t control = body[at++];
    const uint32_t count = (control & 0x7F) == 0 ? 65536 : (control & 0x7F);
    if (control & 0x80) {
      if (at >= end) break;
      out.Fill(body[at++], count);
    } else {
      // A literal run cut short by the end of the body takes what is there.
      at += out.Copy(body + at, static_cast<uint32_t>(std::min<size_t>(count, end - at)), end - at);
    }
  }
  out.Flush();
  // The map mask back to all four planes, through the library's pixel routine.
  ResetGraphicsState(pc);
}

void ShowPicture(Machine& pc, const PackedPicture& picture) {
  pc.graph.SetActivePage(1);
  DecodePicture(pc, picture, 1);
  pc.graph.SetActivePage(0);
}

std::string PictureFailureLine(const std::vector<PictureFailure>& failures) {
  // Grouped by reason, in the order of loading, so that the line fits the
  // 80-column text screen: "Pictures - missing: Help.Pic, Zag.Pic; too short: ...".
  std::vector<std::string> reasons;
  for (const PictureFailure& f : failures)
    if (std::find(reasons.begin(), reasons.end(), f.why) == reasons.end()) reasons.push_back(f.why);
  std::string line = "Pictures";
  for (size_t r = 0; r < reasons.size(); ++r) {
    line += (r == 0 ? " - " : "; ") + reasons[r] + ":";
    bool first = true;
    for (const PictureFailure& f : failures) {
      if (f.why != reasons[r]) continue;
      line += (first ? " " : ", ") + f.file;
      first = false;
    }
  }
  return line;
}

void LoadPictures(Game& g) {
  Machine& pc = g.pc;
  std::vector<PictureFailure> failures;
  const auto load = [&](const char* name, PackedPicture& slot) {
    uint8_t status = 0;
    std::string why;
    if (LoadPictureFile(pc, name, slot, status, &why)) return true;
    failures.push_back({name, why});
    return false;
  };
  load("Help.Pic", g.s.HelpPicture);
  load("Work3.Pic", g.s.BoardPicture);
  if (load("Zag.Pic", g.s.SpritePicture)) {
    pc.graph.SetActivePage(1);
    DecodePicture(pc, g.s.SpritePicture, 1);
    pc.graph.SetActivePage(0);
    for (int16_t k = 0; k < 3; ++k) SaveSpriteStrip(pc, k);
  }
  load(kTitlePictureFile, g.s.TitlePicture);
  // Every load has been attempted; the end names each that failed.
  if (!failures.empty()) PictureFailureStop(g, PictureFailureLine(failures));
}

}  // namespace syn
