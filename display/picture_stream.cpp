#include "display/picture_stream.h"

#include <algorithm>
#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "display/picture_format.h"

namespace syn::picture {
namespace {

// Most runs are short: one store of kShortRun bytes takes a literal run
// whole, one to four a repeat run of up to 127 bytes (the bytes past the run
// are overwritten by the next runs, or lie in the slack behind the page).
// Whether a run repeats is a branch, not a selection: the stream's pattern of
// kinds is regular enough for the processor to guess it, so the next run's
// start need not wait for this run's control byte.
constexpr size_t kShortRun = 32;
static_assert(kExpandSlack >= 2 * kShortRun - 1, "a repeat run's last store reaches this far past the page");

#if defined(__SSE2__)
// 16 copies of each byte value: a repeat run's fill is one load, where
// spreading the byte over a register takes four instructions.
struct alignas(16) SixteenCopies {
  std::array<uint8_t, 16> bytes;
};
constexpr std::array<SixteenCopies, 256> kSixteenCopies = [] {
  std::array<SixteenCopies, 256> table{};
  for (size_t v = 0; v < table.size(); ++v) table[v].bytes.fill(static_cast<uint8_t>(v));
  return table;
}();

inline void StoreRepeat(uint8_t* out, uint8_t value, uint32_t count) {
  const __m128i fill = _mm_load_si128(reinterpret_cast<const __m128i*>(kSixteenCopies[value].bytes.data()));
  const auto store = [&](size_t at) { _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), fill); };
  store(0);
  store(16);
  if (count <= 32) return;
  store(32);
  store(48);
  if (count <= 64) return;
  for (size_t at = 64; at < 128; at += 16) store(at);
}
inline void StoreLiteral(uint8_t* out, const uint8_t* bytes) {
  for (size_t at = 0; at < kShortRun; at += 16)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)));
}
#else
inline void StoreRepeat(uint8_t* out, uint8_t value, uint32_t count) {
  std::memset(out, value, count <= 32 ? 32 : count <= 64 ? 64 : 128);
}
inline void StoreLiteral(uint8_t* out, const uint8_t* bytes) { std::memcpy(out, bytes, kShortRun); }
#endif

}  // namespace

size_t RunExpander::TakeRest(uint8_t* out, size_t want) {
  const size_t n = std::min(rest_, want);
  if (rest_repeats_) {
    std::memset(out, rest_value_, n);
  } else {
    std::memcpy(out, body_.data() + at_, n);
    at_ += n;
  }
  rest_ -= n;
  return n;
}

size_t RunExpander::Fill(uint8_t* out, size_t want) {
  return count_runs_ ? FillCounting<true>(out, want) : FillCounting<false>(out, want);
}

template <bool kCountRuns>
size_t RunExpander::FillCounting(uint8_t* out, size_t want) {
  size_t pos = rest_ ? TakeRest(out, want) : 0;
  const uint8_t* in = body_.data();
  const size_t end = body_.size();
  size_t at = at_, runs = runs_;
  // Far from the body's end and the piece's, any run but one of 65,536 bytes
  // fits and has its bytes in the body: the short stores take them without
  // further checks.
  constexpr size_t kLongestShortRun = 127;
  const size_t body_near_end = end > kLongestShortRun + kShortRun ? end - kLongestShortRun - kShortRun : 0;
  const size_t piece_near_end = want > kLongestShortRun ? want - kLongestShortRun : 0;
  while (at < body_near_end && pos < piece_near_end) {
    const uint8_t control = in[at];
    if ((control & kCountBits) == 0) break;
    const uint32_t count = control & kCountBits;
    ++at;
    if constexpr (kCountRuns) ++runs;
    if (control & kRepeatRun) {
      StoreRepeat(out + pos, in[at], count);
      at += 1;
    } else {
      StoreLiteral(out + pos, in + at);
      if (count > kShortRun) std::memcpy(out + pos + kShortRun, in + at + kShortRun, count - kShortRun);
      at += count;
    }
    pos += count;
  }
  // The rest one run at a time, each cut to the piece's room and the body;
  // what the piece has no room for waits for the next.
  while (pos < want && at < end) {
    const uint8_t control = in[at++];
    if constexpr (kCountRuns) ++runs;
    const bool repeats = (control & kRepeatRun) != 0;
    size_t count = RunCount(control);
    if (repeats && at >= end) break;
    const uint8_t value = repeats ? in[at++] : 0;
    if (!repeats) count = std::min(count, end - at);
    const size_t n = std::min(count, want - pos);
    if (repeats) {
      std::memset(out + pos, value, n);
    } else {
      std::memcpy(out + pos, in + at, n);
      at += n;
    }
    pos += n;
    rest_ = count - n;
    rest_repeats_ = repeats;
    rest_value_ = value;
  }
  at_ = at;
  runs_ = runs;
  return pos;
}

Expansion ExpandRuns(std::span<const uint8_t> body, uint8_t* out, size_t page_bytes) {
  RunExpander runs(body);
  Expansion e;
  e.output = runs.Fill(out, page_bytes);
  e.runs = runs.runs();
  e.body_used = runs.body_used();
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
