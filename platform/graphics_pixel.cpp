// Single pixels. These two operations program the adapter from scratch and
// leave it in the state the rest of the library draws from: write mode 0,
// read mode 0, replace without rotation, bit mask FFh, no set/reset, all
// four planes enabled.
#include "platform/graphics_impl.h"

namespace syn {
void Graphics::Impl::LibraryState(Graphics& g) {
  EgaAdapter& ega = g.ega_;
  Graphics::Impl::GraphicsController(g, 5, 0x00);
  Graphics::Impl::GraphicsController(g, 3, 0x00);
  Graphics::Impl::GraphicsController(g, 1, 0x00);
  Graphics::Impl::GraphicsController(g, 8, 0xFF);
  ega.OutPort(0x3C4, 2);
  ega.OutPort(0x3C5, 0x0F);
}


int Graphics::GetPixel(int x, int y) {
  Impl::LibraryState(*this);
  int colour = 0;
  if (Impl::OnPage(x, y)) {
    const auto offset = static_cast<uint16_t>(Impl::PageBase(*this) + y * Impl::kRowBytes + x / 8);
    for (int plane = 0; plane < 4; ++plane) {
      Impl::GraphicsController(*this, 4, static_cast<uint8_t>(plane));
      if (memory_.ReadByte(Memory::kDisplaySegment, offset) & (0x80 >> (x & 7)))
        colour |= 1 << plane;
    }
  }
  Impl::GraphicsController(*this, 4, 0);
  return colour;
}

void Graphics::PutPixel(int x, int y, int colour) {
  Impl::LibraryState(*this);
  if (!Impl::OnPage(x, y)) return;
  const auto offset = static_cast<uint16_t>(Impl::PageBase(*this) + y * Impl::kRowBytes + x / 8);
  Impl::GraphicsController(*this, 0, static_cast<uint8_t>(colour & 15));
  Impl::GraphicsController(*this, 1, 0x0F);
  Impl::GraphicsController(*this, 8, static_cast<uint8_t>(0x80 >> (x & 7)));
  memory_.ReadByte(Memory::kDisplaySegment, offset);
  memory_.WriteByte(Memory::kDisplaySegment, offset, 0xFF);
  Impl::GraphicsController(*this, 8, 0xFF);
  Impl::GraphicsController(*this, 1, 0x00);
}

}  // namespace syn
