// Single pixels. These two operations program the adapter from scratch and
// leave it in the state the rest of the library draws from: write mode 0,
// read mode 0, replace without rotation, bit mask FFh, no set/reset, all
// four planes enabled.
#include "pc/graphics_impl.h"

namespace syn {
void Graphics::Impl::LibraryState(Graphics& g) {
  EgaAdapter& ega = g.ega_;
  Graphics::Impl::GraphicsController(g, pc::kGcMode, pc::kWriteMode0);
  Graphics::Impl::GraphicsController(g, pc::kGcDataRotate, 0x00);
  Graphics::Impl::GraphicsController(g, pc::kGcEnableSetReset, 0x00);
  Graphics::Impl::GraphicsController(g, pc::kGcBitMask, 0xFF);
  ega.OutPort(pc::kSequencerIndexPort, pc::kSeqMapMask);
  ega.OutPort(pc::kSequencerDataPort, pc::kAllPlanes);
}

int Graphics::GetPixel(int x, int y) {
  Impl::LibraryState(*this);
  int colour = 0;
  if (Impl::OnPage(x, y)) {
    const auto offset = static_cast<uint16_t>(Impl::PageBase(*this) + y * Impl::kRowBytes + x / 8);
    for (int plane = 0; plane < pc::kPlanes; ++plane) {
      Impl::GraphicsController(*this, pc::kGcReadMapSelect, static_cast<uint8_t>(plane));
      if (memory_.ReadByte(pc::kDisplaySegment, offset) & (0x80 >> (x & 7))) colour |= 1 << plane;
    }
  }
  Impl::GraphicsController(*this, pc::kGcReadMapSelect, 0);
  return colour;
}

void Graphics::PutPixel(int x, int y, int colour) {
  Impl::LibraryState(*this);
  if (!Impl::OnPage(x, y)) return;
  const auto offset = static_cast<uint16_t>(Impl::PageBase(*this) + y * Impl::kRowBytes + x / 8);
  Impl::GraphicsController(*this, pc::kGcSetReset, static_cast<uint8_t>(colour & 15));
  Impl::GraphicsController(*this, pc::kGcEnableSetReset, pc::kAllPlanes);
  Impl::GraphicsController(*this, pc::kGcBitMask, static_cast<uint8_t>(0x80 >> (x & 7)));
  memory_.ReadByte(pc::kDisplaySegment, offset);
  memory_.WriteByte(pc::kDisplaySegment, offset, 0xFF);
  Impl::GraphicsController(*this, pc::kGcBitMask, 0xFF);
  Impl::GraphicsController(*this, pc::kGcEnableSetReset, 0x00);
}

}  // namespace syn
