// Picture files: loading the compressed bodies, and decoding a body into
// display memory: the runs expanded a plane at a time, each plane written
// down its byte columns while it is in the cache.
#include "display/pictures.h"

#include <algorithm>
#include <new>
#include <vector>

#include "display/pages.h"
#include "display/picture_format.h"
#include "display/picture_stream.h"
#include "data/ways_out.h"
#include "host/files.h"
#include "pc/machine.h"
#include "pc/pc_facts.h"

namespace syn {
namespace {

bool FailLoad(PackedPicture& picture, uint8_t& status, uint8_t code) {
  picture.Body.clear();
  picture.Body.shrink_to_fit();
  picture.ByteCount = 0;
  status = code;
  return false;
}

}  // namespace

bool LoadPictureFile(Machine& pc, const std::string& file_name, PackedPicture& picture, uint8_t& status,
                     std::string* why) {
  const auto fail = [&](uint8_t code, std::string reason) {
    if (why) *why = std::move(reason);
    return FailLoad(picture, status, code);
  };
  // One open, which never waits (a pipe of that name cannot hold the program
  // up); the size and the kind of file are those of the opened descriptor.
  const HostResult<DataFile> opened = DataFile::Open(pc.FilePath(file_name));
  if (!opened) return fail(kPictureReadFailure, opened.error().message);
  const DataFile& file = opened.value();
  // A file without a whole header, or with a body too long for its 16-bit
  // byte count, is no picture of this format.
  if (file.size() < picture::kHeaderBytes) return fail(kPictureReadFailure, "too short");
  if (file.size() - picture::kHeaderBytes > picture::kLargestBody)
    return fail(kPictureReadFailure, "too large");
  const auto length = static_cast<uint16_t>(file.size() - picture::kHeaderBytes);

  std::vector<uint8_t> body;
  try {
    body.resize(length);
  } catch (const std::bad_alloc&) {
    return fail(kPictureNoMemory, "not enough memory");
  }
  const HostResult<size_t> got = file.ReadAt(picture::kHeaderBytes, body);
  if (!got) return fail(kPictureReadFailure, got.error().message);
  // The file shrank after it was opened.
  if (got.value() != length) return fail(kPictureReadFailure, "too short");

  picture.Body = std::move(body);
  picture.ByteCount = length;
  status = kPictureLoaded;
  return true;
}

namespace {

// Decoding expands the runs a plane at a time into this buffer: its 28,000
// bytes stay in the first-level cache until the adapter has turned them into
// rows, which it does in bands of 16 rows across the plane's whole width, so
// that the plane is written a whole line at a time.
constexpr size_t kPlaneBuffer = size_t{pc::kRowBytes} * pc::kPageHeight + picture::kExpandSlack;

}  // namespace

void DecodePicture(Machine& pc, const PackedPicture& picture, int16_t page) {
  const bool hi_res = pc.memory.ReadByte(Memory::kBiosDataSegment, Memory::kVideoMode) == pc::kBiosModeEgaHi;
  const int rows = hi_res ? pc::kPageHeight : pc::kLowResPageHeight;
  const uint16_t second_page = hi_res ? pc::kSecondPageSegment : pc::kLowResSecondPageSegment;
  const uint16_t segment = page == 0 ? pc::kDisplaySegment : second_page;

  // Never past the byte count, nor past what the slot actually holds.
  const size_t end = std::min<size_t>(picture.ByteCount, picture.Body.size());
  picture::RunExpander runs({picture.Body.data(), end}, picture::RunExpander::Counting::kNone);
  alignas(64) static thread_local uint8_t plane_bytes[kPlaneBuffer];
  const size_t plane_size = static_cast<size_t>(rows) * pc::kRowBytes;
  for (int plane = 0; plane < pc::kPlanes; ++plane) {
    const size_t n = runs.Fill(plane_bytes, plane_size);
    if (n == 0) break;
    pc.ega.OutPort(pc::kSequencerIndexPort, pc::kSeqMapMask);
    pc.ega.OutPort(pc::kSequencerDataPort, static_cast<uint8_t>(1 << plane));
    pc.memory.WriteColumns(segment, 0, rows, {plane_bytes, n});
    if (n < plane_size) break;  // the body has ended
  }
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
