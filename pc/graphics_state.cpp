// Registration, entering graphics mode, pages, palette and drawing state.
#include <algorithm>

#include "pc/graphics.h"
#include "pc/graphics_impl.h"

namespace syn {
namespace {

// InitGraph reports the first three through `result`, where 0 means success. The two registration
// calls return -4 or -13 in place of an identifier.
constexpr int kErrorNotInstalled = -3;  // no driver registered
constexpr int kErrorInvalidDriver = -4;
constexpr int kErrorInvalidMode = -10;
constexpr int kErrorInvalidFont = -13;

}  // namespace

namespace driver_image {

// Accepts an image only when its size, signature, name, version and described mode all match. The
// size test comes first because the later ones read fixed positions without a check of their own.
bool IsValid(std::span<const uint8_t> image) {
  if (image.size() != kBytes) return false;
  if (!std::equal(kMagic.begin(), kMagic.end(), image.begin())) return false;
  if (!std::equal(kName.begin(), kName.end(), image.begin() + 8)) return false;
  if (image[16] != kVersionMajor) return false;
  // Words in the image are stored low byte first: 80h, 02h reads as 0280h, or 640.
  if ((image[18] | (image[19] << 8)) != static_cast<int>(image.size())) return false;
  if (image[20] != 1) return false;
  const int width = image[21] | (image[22] << 8);
  const int height = image[23] | (image[24] << 8);
  return width == pc::kPageWidth && height == pc::kPageHeight && image[25] == 16 && image[26] == 2;
}

}  // namespace driver_image

Graphics::Graphics(Memory& memory, EgaAdapter& ega) : memory_(memory), ega_(ega) {}

// Keeps only the fact that a valid driver was seen, not the image. A rejected image leaves an
// earlier registration in force.
int Graphics::RegisterBGIdriver(std::span<const uint8_t> image) {
  if (!driver_image::IsValid(image)) return kErrorInvalidDriver;
  driver_registered_ = true;
  return kEga;
}

// The font is replaced only after the parse succeeds, so a bad image leaves the earlier one
// usable. Registering does not select the font; SetTextStyle does.
int Graphics::RegisterBGIfont(std::span<const uint8_t> image) {
  std::optional<StrokedFont> font = StrokedFont::Parse(image);
  if (!font) return kErrorInvalidFont;
  triplex_ = std::move(*font);
  triplex_registered_ = true;
  return kTriplexFont;
}

const StrokedFont* Graphics::Triplex() const { return triplex_registered_ ? &triplex_ : nullptr; }

// The checks run before anything is touched, so a failed call changes neither the adapter nor the
// drawing state. `result` may be null; `driver` and `mode` are only read.
void Graphics::InitGraph(int& driver, int& mode, const std::string& /*path*/, int* result) {
  auto fail = [&](int code) {
    if (result) *result = code;
  };
  if (!driver_registered_) return fail(kErrorNotInstalled);
  if (driver != kEga) return fail(kErrorInvalidDriver);
  if (mode != kEgaHiMode) return fail(kErrorInvalidMode);

  // The adapter from scratch: the library's drawing state, read map 0 and a
  // set/reset value of 0.
  Impl::LibraryState(*this);
  Impl::GraphicsController(*this, pc::kGcReadMapSelect, 0x00);
  Impl::GraphicsController(*this, pc::kGcSetReset, 0x00);
  // LibraryState has enabled all four planes, so each zero written clears the byte in all of them.
  for (uint32_t offset = 0; offset < pc::kPlaneBytes; ++offset)
    memory_.WriteByte(pc::kDisplaySegment, static_cast<uint16_t>(offset), 0);
  memory_.WriteByte(Memory::kBiosDataSegment, Memory::kVideoMode, pc::kBiosModeEgaHi);
  ega_.ResetPalette();

  in_graphics_ = true;
  active_page_ = 0;
  SetVisualPage(0);
  colour_ = 15;
  fill_pattern_ = kSolidFill;
  fill_colour_ = 15;
  user_pattern_.fill(0xFF);
  line_style_ = kSolidLine;
  line_pattern_ = 0xFFFF;
  thickness_ = kNormalWidth;
  font_ = kDefaultFont;
  char_size_ = 1;
  mult_x_ = div_x_ = mult_y_ = div_y_ = 1;
  user_size_ = false;
  cur_x_ = cur_y_ = 0;
  if (result) *result = 0;
}

// Only the flag changes; the picture, the video mode byte and the drawing state stay as they are.
void Graphics::CloseGraph() { in_graphics_ = false; }

void Graphics::SetActivePage(int page) {
  if (page == 0 || page == 1) active_page_ = page;
}

// Chooses the page shown, independently of the active page. The start address goes out in two
// halves: 8000h would be sent as 80h and then 00h.
void Graphics::SetVisualPage(int page) {
  if (page != 0 && page != 1) return;
  const uint16_t start = page == 1 ? pc::kSecondPageOffset : uint16_t{0};
  ega_.OutPort(pc::kCrtcIndexPort, pc::kCrtcStartHigh);
  ega_.OutPort(pc::kCrtcDataPort, static_cast<uint8_t>(start >> 8));
  ega_.OutPort(pc::kCrtcIndexPort, pc::kCrtcStartLow);
  ega_.OutPort(pc::kCrtcDataPort, static_cast<uint8_t>(start & 0xFF));
}

void Graphics::SetColor(int colour) { colour_ = colour & 15; }

// The first value is the number of entries that follow, and a negative entry leaves its register
// alone: {3, 1, -1, 7} sets register 0 to 1 and register 2 to 7.
void Graphics::SetAllPalette(std::span<const int8_t> values) {
  if (values.empty()) return;
  // The count is read as unsigned, so -1 means 255, and is then held to sixteen and to the entries
  // supplied. The empty test above keeps size() - 1 from wrapping.
  const size_t count = std::min<size_t>({static_cast<uint8_t>(values[0]), 16, values.size() - 1});
  for (size_t i = 0; i < count; ++i) {
    const int8_t v = values[i + 1];
    if (v >= 0) ega_.SetPaletteRegister(static_cast<int>(i), static_cast<uint8_t>(v & 0x3F));
  }
  ega_.SetBorder(0);
}

// Text is always drawn horizontally, the one direction the game uses.
void Graphics::SetTextStyle(int font, int /*direction*/, int size) {
  // Falling back to the bitmap font while no stroked font is registered lets the text code use
  // triplex_ whenever font_ selects it.
  font_ = (font == kTriplexFont && triplex_registered_) ? kTriplexFont : kDefaultFont;
  char_size_ = std::clamp(size, 1, 10);
  // Choosing a style drops the user size, so SetUserCharSize has to be called after this.
  user_size_ = false;
}

void Graphics::SetUserCharSize(int mult_x, int div_x, int mult_y, int div_y) {
  // Zero divisors must not get through, since ScaleX and ScaleY divide by them. A rejected call
  // keeps the previous size.
  if (mult_x <= 0 || div_x <= 0 || mult_y <= 0 || div_y <= 0) return;
  mult_x_ = mult_x;
  div_x_ = div_x;
  mult_y_ = mult_y;
  div_y_ = div_y;
  user_size_ = true;
}

void Graphics::MoveTo(int x, int y) {
  cur_x_ = x;
  cur_y_ = y;
}

void Graphics::SetFillStyle(int pattern, int colour) {
  // kUserFill is accepted and brings back the last user pattern, which is solid after InitGraph.
  if (pattern < 0 || pattern > kUserFill) return;
  fill_pattern_ = pattern;
  fill_colour_ = colour & 15;
}

void Graphics::SetFillPattern(std::span<const uint8_t> pattern8, int colour) {
  // A pattern that is too short is ignored whole, its colour included.
  if (pattern8.size() < user_pattern_.size()) return;
  std::copy_n(pattern8.begin(), user_pattern_.size(), user_pattern_.begin());
  fill_pattern_ = kUserFill;
  fill_colour_ = colour & 15;
}

void Graphics::SetLineStyle(int style, unsigned pattern, int thickness) {
  static constexpr std::array<unsigned, 4> kPatterns{0xFFFF, 0xCCCC, 0xF8E8, 0xF8F8};
  if (style < 0 || style > 4) return;
  line_style_ = style;
  // Only style 4 uses the caller's pattern, cut to 16 bits. Style 1 takes CCCCh, two pixels on and
  // two off.
  line_pattern_ = style == 4 ? (pattern & 0xFFFF) : kPatterns[static_cast<size_t>(style)];
  thickness_ = thickness == kThickWidth ? kThickWidth : kNormalWidth;
}

}  // namespace syn
