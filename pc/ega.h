// The EGA adapter in its 640 x 350, 16-colour mode, modelled at register level.
//
// Four 64 KiB bit planes share the CPU window at A000h. Every CPU read of the
// window loads the four latches; every CPU write goes through the graphics
// controller's write mode and the sequencer's map mask, as on the card. The
// game and the graphics library reach the card only through OutPort and the
// memory window (see Memory), so a routine that leaves the card in the wrong
// state produces the same wrong pixels it would on real hardware.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "pc/pc_facts.h"

namespace syn {

class EgaAdapter {
 public:
  static constexpr int kPlaneBytes = pc::kPlaneBytes;
  static constexpr int kWidth = pc::kPageWidth;
  static constexpr int kHeight = pc::kPageHeight;
  static constexpr int kBytesPerRow = pc::kRowBytes;
  static constexpr uint16_t kPage1Offset = pc::kSecondPageOffset;

  // Which routines carry CPU accesses of the window. kFast picks, whenever a
  // register changes, a short routine for the states the game uses (plain
  // stores, the latch copy, read mode 0) and the general one for every other
  // state; kGeneralOnly always takes the general routine, which models the
  // card's data path step by step (the tests compare the two).
  enum class Paths { kFast, kGeneralOnly };
  explicit EgaAdapter(Paths paths = Paths::kFast) : paths_(paths) { ChoosePaths(); }

  // Ports 3C4h/3C5h (sequencer), 3CEh/3CFh (graphics controller),
  // 3D4h/3D5h (CRT controller: start address, which selects the shown page).
  // The game only writes them; reading them back is not modelled.
  void OutPort(uint16_t port, uint8_t value);

  // CPU access to the window A000h:0000h-FFFFh.
  uint8_t ReadWindow(uint16_t offset);
  void WriteWindow(uint16_t offset, uint8_t value);
  // The same accesses in bulk, with exactly their effect one by one.
  // WriteColumns writes bytes down byte columns of `rows` rows, column after
  // column: bytes[i] goes to first + (i % rows) * kBytesPerRow + i / rows, in
  // the order of i; offsets wrap at 64 KiB.
  void WriteColumns(uint16_t first, int rows, std::span<const uint8_t> bytes);
  // MoveWindow reads each byte of source..source+count-1 and writes what it
  // read to the same place of dest..: upward when source is not below dest,
  // otherwise from the last byte down, so overlapping ranges move as through
  // a buffer. Offsets wrap at 64 KiB.
  void MoveWindow(uint16_t source, uint16_t dest, uint32_t count);

  // Attribute controller, as loaded by the video BIOS "set all palette
  // registers" call: 16 six-bit colour values and the border (overscan).
  void SetPaletteRegister(int index, uint8_t colour_value);
  void SetBorder(uint8_t colour_value);
  uint8_t PaletteRegister(int index) const { return palette_[index & 15]; }
  uint8_t Border() const { return border_; }
  // The power-on palette of this mode: register i holds the EGA value of
  // colour i of the standard 16-colour order.
  void ResetPalette();

  // Offset of the first byte shown (CRT start address), 0 or 8000h.
  uint16_t StartAddress() const { return start_address_; }

  // Direct views for front ends, tests and tools; they bypass the latches.
  uint8_t PlaneByte(int plane, uint16_t offset) const { return planes_[plane & 3][offset]; }
  void SetPlaneByte(int plane, uint16_t offset, uint8_t v) { planes_[plane & 3][offset] = v; }
  // A whole plane at once, and bytes laid into one from `offset` on (as many
  // as fit before its end).
  std::span<const uint8_t, kPlaneBytes> Plane(int plane) const { return planes_[plane & 3]; }
  void SetPlaneBytes(int plane, uint16_t offset, std::span<const uint8_t> bytes);
  // Colour index of pixel (x, y) of the page that starts at page_offset.
  int PixelIndex(uint16_t page_offset, int x, int y) const;
  // What the monitor shows: the 640 x 350 pixels of the page at the start
  // address, as 0xRRGGBB through the palette registers; out holds
  // kWidth * kHeight values, row by row.
  void RenderShownPage(uint32_t* out) const;
  // 24-bit RGB (0xRRGGBB) that a six-bit EGA colour value shows as.
  static uint32_t ColourValueToRgb(uint8_t colour_value);

  // Incremented by every change that can alter what the monitor shows
  // (a memory write, a palette or start-address change); front ends present
  // a new frame only when it moved.
  uint64_t ChangeCount() const { return change_count_; }

  uint8_t Latch(int plane) const { return latches_[plane & 3]; }
  uint8_t MapMask() const { return seq_[pc::kSeqMapMask] & pc::kAllPlanes; }
  uint8_t GraphicsRegister(int index) const { return gc_[index & 15]; }

 private:
  // The write routine the register state allows: planes of the map mask take
  // the CPU byte as it is, or take the latches, or the general data path.
  enum class WritePath { kStore, kLatches, kGeneral };

  void ChoosePaths();
  uint8_t ReadGeneral(uint16_t offset);
  void WriteGeneral(uint16_t offset, uint8_t value);
  bool MovesThroughLatches(uint16_t source, uint16_t dest, uint32_t count) const;

  Paths paths_;
  WritePath write_path_ = WritePath::kGeneral;
  bool read_mode_0_ = false;
  // On cache lines, so that a band of whole rows stored 64 bytes at a time
  // (pc/column_store_vbmi.cpp) fills lines whole.
  alignas(64) std::array<std::array<uint8_t, kPlaneBytes>, 4> planes_{};
  std::array<uint8_t, 4> latches_{};
  std::array<uint8_t, 8> seq_{0, 0, 0x0F, 0, 0, 0, 0, 0};
  uint8_t seq_index_ = 0;
  // Graphics controller: 0 set/reset, 1 enable set/reset, 2 colour compare,
  // 3 data rotate / function select, 4 read map select, 5 mode,
  // 6 miscellaneous, 7 colour don't care, 8 bit mask.
  std::array<uint8_t, 16> gc_{0, 0, 0, 0, 0, 0, 0x05, 0x0F, 0xFF, 0, 0, 0, 0, 0, 0, 0};
  uint8_t gc_index_ = 0;
  uint8_t crtc_index_ = 0;
  uint8_t crtc_start_high_ = 0, crtc_start_low_ = 0;
  uint16_t start_address_ = 0;
  std::array<uint8_t, 16> palette_{};
  uint8_t border_ = 0;
  uint64_t change_count_ = 0;
};

}  // namespace syn
