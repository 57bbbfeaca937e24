/*
 * Converts between PNG files and pixels packed as 0xRRGGBB or as palette indexes, using libpng.
 * The two writers check their input and lay it out as bytes before a shared routine creates the
 * file; the reader checks file type, signature and size before it decodes. Each call keeps its
 * libpng structures and its stream in one local session, whose destructor releases them on return
 * and on error alike. A libpng error jumps back into the calling function, which turns it into a
 * PngError naming the file.
 */
#include "imaging/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#if !defined(_WIN32)
#include <unistd.h>
#endif

#include <csetjmp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace syn {
namespace {

// One libpng session and its file. libpng reports errors by longjmp, so each
// session's work runs between a setjmp and the end of its function with every
// object that owns memory created before the setjmp.
struct Session {
  FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  // Selects the matching destroy call in the destructor, so it has to be set before a write struct
  // is created.
  bool writing = false;
  // Holds the error text across the longjmp, since the frames that produced it are gone by the
  // time Fail reads it. Longer texts are cut to 255 characters.
  char message[256] = {};

  // Copes with a session that stopped half way: a struct not yet created is passed as null, which
  // libpng accepts. The libpng structs go first, then the stream they were using.
  ~Session() {
    if (writing) {
      png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    } else {
      png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    }
    if (file) std::fclose(file);
  }
};

// libpng requires that an error handler does not return. The jump leaves its C frames without a
// C++ exception passing through them; the exception is thrown only after landing at the setjmp.
void OnError(png_structp png, png_const_charp message) {
  auto* session = static_cast<Session*>(png_get_error_ptr(png));
  std::snprintf(session->message, sizeof session->message, "%s", message);
  png_longjmp(png, 1);
}

// Replaces libpng's default handler, which would print warnings to stderr.
void OnWarning(png_structp, png_const_charp) {}

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
  throw PngError(file.string() + ": " + what);
}

void CheckSize(const std::filesystem::path& file, int width, int height, size_t count) {
  if (width <= 0 || height <= 0) Fail(file, "empty image");
  // Both factors are widened before the multiplication, so a large width and height do not
  // overflow int. A 640 x 350 image needs exactly 224000 pixels.
  if (count != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    Fail(file, "pixel count does not match the size");
  }
}

// Writes rows of `row_bytes` bytes each; plte (and its opacities, trns) is
// used for indexed files.
void Write(const std::filesystem::path& file, int width, int height, int colour_type,
           const std::vector<uint8_t>& data, size_t row_bytes, const std::vector<png_color>& plte,
           std::span<const uint8_t> trns = {}) {
  Session s;
  s.writing = true;
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (size_t y = 0; y < rows.size(); ++y) {
    // The row pointers are non-const in libpng's interface, but writing only reads the rows.
    rows[y] = const_cast<png_bytep>(data.data() + y * row_bytes);
  }
#if defined(_WIN32)
  s.file = ::_wfopen(file.c_str(), L"wb");  // a wide name: any letters
#else
  s.file = std::fopen(file.c_str(), "wb");
#endif
  if (!s.file) Fail(file, std::string("cannot create: ") + std::strerror(errno));
  s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s, OnError, OnWarning);
  if (!s.png) Fail(file, "out of memory");
  s.info = png_create_info_struct(s.png);
  if (!s.info) Fail(file, "out of memory");
  // An error in the libpng calls below arrives here as a non-zero return. Throwing from this frame
  // runs the destructors of rows and the session; a new owning object belongs above this line,
  // because a jump would skip its destructor.
  if (setjmp(png_jmpbuf(s.png))) Fail(file, s.message);

  png_init_io(s.png, s.file);
  png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (colour_type == PNG_COLOR_TYPE_PALETTE) {
    // The palette must be set before png_write_info, which writes both chunks ahead of the pixels.
    // Opacities may be fewer than colours; PNG treats the remaining entries as opaque.
    png_set_PLTE(s.png, s.info, plte.data(), static_cast<int>(plte.size()));
    if (!trns.empty()) png_set_tRNS(s.png, s.info, trns.data(), static_cast<int>(trns.size()), nullptr);
  }
  png_write_info(s.png, s.info);
  png_write_image(s.png, rows.data());
  png_write_end(s.png, nullptr);
  // The stream is buffered, so a full disk may show up only at this flush. The destructor ignores
  // the result of fclose and could not report it.
  if (std::fflush(s.file) != 0 || std::ferror(s.file)) Fail(file, "write error");
}

// Opens once, without blocking (a FIFO never hangs the reader), and judges
// what was opened: only a regular file is read.
FILE* OpenRegularFileForReading(const std::filesystem::path& file) {
#if defined(_WIN32)
  // Windows opens no pipe by a file's name; binary mode keeps every byte.
  const int fd = ::_wopen(file.c_str(), _O_RDONLY | _O_BINARY);
#else
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
#endif
  if (fd < 0) Fail(file, std::string("cannot open: ") + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Fail(file, "not a regular file");
  }
  // From here the stream owns the descriptor, and fclose closes both. Until then each failure path
  // has to close fd itself.
  FILE* stream = ::fdopen(fd, "rb");
  if (!stream) {
    ::close(fd);
    Fail(file, std::string("cannot open: ") + std::strerror(errno));
  }
  return stream;
}

// Red 0x12, green 0x34 and blue 0x56 give 0x123456; the top byte stays 0.
uint32_t Pack(uint8_t r, uint8_t g, uint8_t b) { return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b; }

}  // namespace

void WritePngRgb(const std::filesystem::path& file, int width, int height, std::span<const uint32_t> pixels) {
  CheckSize(file, width, height, pixels.size());
  std::vector<uint8_t> data(pixels.size() * 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // The casts keep the low 8 bits, so 0x123456 becomes 0x12, 0x34, 0x56 and the top byte of a
    // pixel is ignored.
    data[3 * i] = static_cast<uint8_t>(pixels[i] >> 16);
    data[3 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
    data[3 * i + 2] = static_cast<uint8_t>(pixels[i]);
  }
  Write(file, width, height, PNG_COLOR_TYPE_RGB, data, static_cast<size_t>(width) * 3, {});
}

void WritePngIndexed(const std::filesystem::path& file, int width, int height,
                     std::span<const uint8_t> indexes, std::span<const uint32_t> palette,
                     std::span<const uint8_t> opacity) {
  CheckSize(file, width, height, indexes.size());
  // An index is written as one byte, which can address 256 colours at most.
  if (palette.empty() || palette.size() > 256) Fail(file, "palette must hold 1 to 256 colours");
  if (opacity.size() > palette.size()) Fail(file, "more opacities than colours");
  // Checked before Write opens the file, so rejected input leaves an existing file untouched.
  for (uint8_t index : indexes) {
    if (index >= palette.size()) Fail(file, "pixel index outside the palette");
  }
  std::vector<png_color> plte(palette.size());
  for (size_t i = 0; i < palette.size(); ++i) {
    plte[i].red = static_cast<png_byte>(palette[i] >> 16);
    plte[i].green = static_cast<png_byte>(palette[i] >> 8);
    plte[i].blue = static_cast<png_byte>(palette[i]);
  }
  std::vector<uint8_t> data(indexes.begin(), indexes.end());
  Write(file, width, height, PNG_COLOR_TYPE_PALETTE, data, static_cast<size_t>(width), plte, opacity);
}

PngImage ReadPng(const std::filesystem::path& file, std::optional<PngSize> required) {
  // The session, image and both buffers are created ahead of the setjmp, so their destructors
  // still run when a libpng error is turned into an exception.
  Session s;
  PngImage image;
  std::vector<uint8_t> data;
  std::vector<png_bytep> rows;
  s.file = OpenRegularFileForReading(file);
  png_byte signature[8] = {};
  if (std::fread(signature, 1, 8, s.file) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    Fail(file, "not a PNG file");
  }
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, OnError, OnWarning);
  if (!s.png) Fail(file, "out of memory");
  s.info = png_create_info_struct(s.png);
  if (!s.info) Fail(file, "out of memory");
  if (setjmp(png_jmpbuf(s.png))) Fail(file, s.message);

  png_init_io(s.png, s.file);
  // The signature was already consumed by the fread above; without this libpng would look for it
  // at byte 8 and reject the file.
  png_set_sig_bytes(s.png, 8);
  png_read_info(s.png, s.info);
  const png_uint_32 width = png_get_image_width(s.png, s.info);
  const png_uint_32 height = png_get_image_height(s.png, s.info);
  // Compared right after the header is read, before pixel buffers are allocated from the file's
  // own dimensions.
  if (required && (width != static_cast<png_uint_32>(required->width) ||
                   height != static_cast<png_uint_32>(required->height))) {
    Fail(file, "the image is " + std::to_string(width) + " x " + std::to_string(height) + ", not the " +
                   std::to_string(required->width) + " x " + std::to_string(required->height) + " asked for");
  }
  const int colour_type = png_get_color_type(s.png, s.info);
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.is_indexed = colour_type == PNG_COLOR_TYPE_PALETTE;
  if (image.is_indexed) {
    png_set_packing(s.png);  // one byte per index, whatever the bit depth
  } else {
    png_set_strip_16(s.png);
    png_set_expand(s.png);  // low-depth grey to 8 bits, transparency to alpha
    png_set_gray_to_rgb(s.png);
    // Taken from the file's own colour type and transparency chunk, because the line below gives
    // opaque images an alpha byte too.
    image.has_alpha = (colour_type & PNG_COLOR_MASK_ALPHA) != 0 ||
                      png_get_valid(s.png, s.info, PNG_INFO_tRNS) != 0;
    // Adds 0xFF where no alpha exists, so each non-indexed image ends up with four bytes a pixel,
    // R, G, B, A.
    png_set_add_alpha(s.png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(s.png);
  // Applies the transformations requested above; the row size asked for next is right only after
  // this call.
  png_read_update_info(s.png, s.info);
  const size_t row_bytes = png_get_rowbytes(s.png, s.info);
  data.resize(row_bytes * height);
  rows.resize(height);
  // Set after data has its final size, since a later resize could move the bytes.
  for (size_t y = 0; y < height; ++y) rows[y] = data.data() + y * row_bytes;
  png_read_image(s.png, rows.data());
  png_read_end(s.png, nullptr);

  const size_t count = static_cast<size_t>(width) * height;
  image.rgb.resize(count);
  // Opaque by default, which covers palette entries that have no opacity of their own.
  image.alpha.assign(count, 0xFF);
  if (image.is_indexed) {
    png_colorp plte = nullptr;
    int plte_count = 0;
    // These pointers lead into memory owned by the info struct, so the colours are copied into the
    // image before the session ends.
    png_get_PLTE(s.png, s.info, &plte, &plte_count);
    png_bytep trans = nullptr;
    int trans_count = 0;
    png_get_tRNS(s.png, s.info, &trans, &trans_count, nullptr);
    image.has_alpha = trans_count > 0;
    image.palette.resize(static_cast<size_t>(plte_count));
    for (int i = 0; i < plte_count; ++i) {
      image.palette[static_cast<size_t>(i)] = Pack(plte[i].red, plte[i].green, plte[i].blue);
    }
    image.indexes.resize(count);
    for (size_t y = 0; y < height; ++y) {
      for (size_t x = 0; x < width; ++x) {
        const uint8_t index = rows[y][x];
        const size_t i = y * width + x;
        image.indexes[i] = index;
        // An index beyond the palette is kept in indexes but shown as black, instead of reading
        // past the palette's end.
        image.rgb[i] = index < image.palette.size() ? image.palette[index] : 0;
        // With 2 opacities in a 16-colour palette, indexes 0 and 1 take theirs and 2 to 15 stay at
        // 0xFF.
        if (index < trans_count) image.alpha[i] = trans[index];
      }
    }
  } else {
    for (size_t y = 0; y < height; ++y) {
      for (size_t x = 0; x < width; ++x) {
        const png_bytep p = rows[y] + 4 * x;
        const size_t i = y * width + x;
        image.rgb[i] = Pack(p[0], p[1], p[2]);
        image.alpha[i] = p[3];
      }
    }
  }
  return image;
}

}  // namespace syn
