#include "display/picture_stream.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "display/picture_format.h"

namespace syn::picture {
namespace {

// Most runs are short: one store of kShortRun bytes takes them whole, with
// no branch on their kind (the bytes past the run are overwritten by the
// next runs, or lie in the slack behind the page).
constexpr size_t kShortRun = kExpandSlack;

// Stores 32 bytes at out: `value` repeated, or the 32 bytes at literal.
inline void StoreShortRun(uint8_t* out, bool repeat, uint8_t value, const uint8_t* literal) {
#if defined(__SSE2__)
  const __m128i fill = _mm_set1_epi8(static_cast<char>(value));
  const __m128i take_fill = _mm_set1_epi8(static_cast<char>(repeat ? 0xFF : 0));
  for (int half = 0; half < 2; ++half) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(literal + 16 * half));
    const __m128i run = _mm_or_si128(_mm_and_si128(take_fill, fill), _mm_andnot_si128(take_fill, bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * half), run);
  }
#else
  if (repeat)
    std::memset(out, value, kShortRun);
  else
    std::memcpy(out, literal, kShortRun);
#endif
}

}  // namespace

Expansion ExpandRuns(std::span<const uint8_t> body, uint8_t* out, size_t page_bytes) {
  Expansion e;
  const uint8_t* in = body.data();
  const size_t end = body.size();
  size_t at = 0, pos = 0;
  while (pos < page_bytes && at < end) {
    const uint8_t control = in[at++];
    ++e.runs;
    const uint32_t count = RunCount(control);
    const bool repeat = (control & kRepeatRun) != 0;
    const size_t room = page_bytes - pos;
    if (count <= kShortRun && count <= room && end - at >= kShortRun) {
      StoreShortRun(out + pos, repeat, in[at], in + at);
      pos += count;
      at += repeat ? 1 : count;
      continue;
    }
    if (repeat) {
      if (at >= end) break;
      const size_t n = std::min<size_t>(count, room);
      std::memset(out + pos, in[at++], n);
      pos += n;
    } else {
      // A literal run cut short by the end of the body takes what is there.
      const size_t n = std::min({size_t{count}, end - at, room});
      std::memcpy(out + pos, in + at, n);
      pos += n;
      at += n;
    }
  }
  e.output = pos;
  e.body_used = at;
  return e;
}

DecodedStream DecodeRuns(std::span<const uint8_t> body) {
  DecodedStream d;
  d.bytes.resize(kPageBytes + kExpandSlack);
  static_cast<Expansion&>(d) = ExpandRuns(body, d.bytes.data(), kPageBytes);
  std::fill(d.bytes.begin() + static_cast<std::ptrdiff_t>(d.output), d.bytes.end(), uint8_t{0});
  d.bytes.resize(kPageBytes);
  return d;
}

}  // namespace syn::picture
