// The one decoder of a picture body's run-length stream (display/picture_format.h):
// the runs expanded into the page's bytes in stream order, stopping when the
// page is full. The game expands and writes them to display memory a plane
// at a time; the picture tools look at the whole page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace syn::picture {

// Bytes an expansion may write past the bytes asked for (never past
// want + kExpandSlack): runs are stored a fixed width at a time.
inline constexpr size_t kExpandSlack = 64;

// Expands a body's runs piece by piece: each Fill puts the stream's next
// bytes into a buffer, so that a decoder can store a plane while its bytes are
// still in the cache. A run that does not fit a piece goes on in the next.
// A literal run cut short by the body's end takes what is there; a repeat
// run without its byte ends the body.
class RunExpander {
 public:
  // Whether the runs are counted for runs(): the count takes the expansion a
  // few per cent longer, and the decoder has no use for it.
  enum class Counting { kRuns, kNone };
  explicit RunExpander(std::span<const uint8_t> body, Counting counting = Counting::kRuns)
      : body_(body), count_runs_(counting == Counting::kRuns) {}

  // Writes the stream's next bytes to `out`, which holds want + kExpandSlack
  // bytes, and returns how many: `want`, fewer only when the body has ended.
  // Bytes of `out` past the count returned are undefined.
  size_t Fill(uint8_t* out, size_t want);

  size_t runs() const { return runs_; }     // runs begun (0 without Counting::kRuns)
  size_t body_used() const { return at_; }  // body bytes read

 private:
  // Stores what is left of the run the last piece had no room for.
  size_t TakeRest(uint8_t* out, size_t want);
  template <bool kCountRuns>
  size_t FillCounting(uint8_t* out, size_t want);

  std::span<const uint8_t> body_;
  bool count_runs_;
  size_t at_ = 0;
  size_t runs_ = 0;
  // The run cut by the last piece's end: its bytes still to store, and for
  // a repeat run its byte (a literal run's bytes follow at at_).
  size_t rest_ = 0;
  bool rest_repeats_ = false;
  uint8_t rest_value_ = 0;
};

struct Expansion {
  size_t output = 0;     // bytes the body put on the page
  size_t runs = 0;       // runs begun
  size_t body_used = 0;  // body bytes read
};

// Expands `body` into `out`, which holds page_bytes + kExpandSlack bytes.
// Bytes of `out` past `output` are undefined.
Expansion ExpandRuns(std::span<const uint8_t> body, uint8_t* out, size_t page_bytes);

struct DecodedStream : Expansion {
  std::vector<uint8_t> bytes;  // the whole page's bytes in stream order; unfilled ones 0
  bool full_page() const { return output == bytes.size(); }
};

// The page of the 640 x 350 mode from a body.
DecodedStream DecodeRuns(std::span<const uint8_t> body);

}  // namespace syn::picture
