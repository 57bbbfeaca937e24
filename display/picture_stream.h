// The one decoder of a picture body's run-length stream (display/picture_format.h):
// the runs expanded into the page's bytes in stream order, stopping when the
// page is full. The game writes them to display memory plane by plane; the
// picture tools look at them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace syn::picture {

// Bytes the expansion may write past the page's end (never past
// page_bytes + kExpandSlack): runs are stored a fixed width at a time.
inline constexpr size_t kExpandSlack = 64;

struct Expansion {
  size_t output = 0;     // bytes the body put on the page
  size_t runs = 0;       // runs begun
  size_t body_used = 0;  // body bytes read
};

// Expands `body` into `out`, which holds page_bytes + kExpandSlack bytes.
// A literal run cut short by the body's end takes what is there; a repeat
// run without its byte ends the body. Bytes of `out` past `output` are
// undefined.
Expansion ExpandRuns(std::span<const uint8_t> body, uint8_t* out, size_t page_bytes);

struct DecodedStream : Expansion {
  std::vector<uint8_t> bytes;  // the whole page's bytes in stream order; unfilled ones 0
  bool full_page() const { return output == bytes.size(); }
};

// The page of the 640 x 350 mode from a body.
DecodedStream DecodeRuns(std::span<const uint8_t> body);

}  // namespace syn::picture
