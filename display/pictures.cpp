// Picture files: loading the compressed bodies, and decoding a body column by
// column, plane by plane, straight into display memory.
#include "display/pictures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "display/pages.h"
#include "data/ways_out.h"
#include "platform/machine.h"

namespace syn {
namespace {

constexpr uint32_t kLargestBody = 0xFFFF;  // byte counts are 16-bit
constexpr uint16_t kSequencerIndexPort = 0x3C4;
constexpr uint16_t kSequencerDataPort = 0x3C5;
constexpr uint8_t kMapMaskRegister = 0x02;
constexpr uint8_t kHiResMode = 0x10;  // 640 x 350, 16 colours
constexpr int kColumns = 80;
constexpr int kPlanes = 4;

bool FailLoad(PackedPicture& picture, uint8_t& status, uint8_t code) {
  picture.Body.clear();
  picture.Body.shrink_to_fit();
  picture.ByteCount = 0;
  status = code;
  return false;
}

// Where the decoder puts its bytes, and the stepping through the page:
// down a byte column, then the next column, then the next plane.
class PageWriter {
 public:
  PageWriter(Machine& pc, uint16_t segment, int rows) : pc_(pc), segment_(segment), rows_(rows) {}

  // Stores one byte; false once the page is full (the byte is dropped).
  bool Put(uint8_t value) {
    if (plane_ == kPlanes) return false;
    if (entering_plane_) {
      pc_.ega.OutPort(kSequencerIndexPort, kMapMaskRegister);
      pc_.ega.OutPort(kSequencerDataPort, static_cast<uint8_t>(1 << plane_));
      entering_plane_ = false;
    }
    pc_.memory.WriteByte(segment_, static_cast<uint16_t>(kColumns * row_ + column_), value);
    if (++row_ == rows_) {
      row_ = 0;
      if (++column_ == kColumns) {
        column_ = 0;
        ++plane_;
        entering_plane_ = true;
      }
    }
    return true;
  }

 private:
  Machine& pc_;
  uint16_t segment_;
  int rows_;
  int plane_ = 0, column_ = 0, row_ = 0;
  bool entering_plane_ = true;
};

}  // namespace

bool LoadPictureFile(Machine& pc, const std::string& fileName, PackedPicture& picture,
                     uint8_t& status) {
  const auto path = pc.FilePath(fileName);
  // Only a file can be opened as one: a folder or a pipe of that name (which
  // has no size) is a picture that cannot be opened, and is never opened, so
  // that a pipe cannot hold the program up.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return FailLoad(picture, status, kPictureReadFailure);
  std::ifstream in(path, std::ios::binary);
  if (!in) return FailLoad(picture, status, kPictureReadFailure);
  // A file without a whole header, or with a body too long for its 16-bit
  // byte count, is no picture of this format.
  if (size < kPictureHeaderBytes || size - kPictureHeaderBytes > kLargestBody)
    return FailLoad(picture, status, kPictureReadFailure);
  const auto length = static_cast<uint16_t>(size - kPictureHeaderBytes);

  std::vector<uint8_t> body;
  try {
    body.resize(length);
  } catch (const std::bad_alloc&) {
    return FailLoad(picture, status, kPictureNoMemory);
  }
  in.seekg(kPictureHeaderBytes);
  in.read(reinterpret_cast<char*>(body.data()), length);
  if (!in || in.gcount() != length) return FailLoad(picture, status, kPictureReadFailure);

  picture.Body = std::move(body);
  picture.ByteCount = length;
  status = kPictureLoaded;
  return true;
}

void DecodePicture(Machine& pc, const PackedPicture& picture, int16_t page) {
  const bool hi_res = pc.memory.ReadByte(Memory::kBiosDataSegment, Memory::kVideoMode) == kHiResMode;
  const int rows = hi_res ? 350 : 200;
  const uint16_t second_page = hi_res ? 0xA800 : 0xA400;
  PageWriter out(pc, page == 0 ? uint16_t{0xA000} : second_page, rows);

  // Never past the byte count, nor past what the slot actually holds.
  const size_t end = std::min<size_t>(picture.ByteCount, picture.Body.size());
  const uint8_t* body = picture.Body.data();
  size_t at = 0;
  bool full = false;
  while (!full && at < end) {
    const uint8_t control = body[at++];
    const uint32_t count = (control & 0x7F) == 0 ? 65536 : (control & 0x7F);
    if (control & 0x80) {
      if (at >= end) break;
      const uint8_t value = body[at++];
      for (uint32_t i = 0; i < count && !full; ++i) full = !out.Put(value);
    } else {
      for (uint32_t i = 0; i < count && !full && at < end; ++i) full = !out.Put(body[at++]);
    }
  }
  // The map mask back to all four planes, through the library's pixel routine.
  ResetGraphicsState(pc);
}

void ShowPicture(Machine& pc, const PackedPicture& picture) {
  pc.graph.SetActivePage(1);
  DecodePicture(pc, picture, 1);
  pc.graph.SetActivePage(0);
}

void LoadPictures(Game& g) {
  Machine& pc = g.pc;
  uint8_t status = 0;
  bool all_loaded = LoadPictureFile(pc, "Help.Pic", g.s.HelpPicture, status);
  all_loaded = LoadPictureFile(pc, "Work3.Pic", g.s.BoardPicture, status) && all_loaded;
  if (LoadPictureFile(pc, "Zag.Pic", g.s.SpritePicture, status)) {
    pc.graph.SetActivePage(1);
    DecodePicture(pc, g.s.SpritePicture, 1);
    pc.graph.SetActivePage(0);
    for (int16_t k = 0; k < 3; ++k) SaveSpriteStrip(pc, k);
  } else {
    all_loaded = false;
  }
  all_loaded = LoadPictureFile(pc, "Zast.Pic", g.s.TitlePicture, status) && all_loaded;
  if (!all_loaded) QuitGame(g);
}

}  // namespace syn
