#include "data/level_times.h"

#include "pc/arithmetic.h"

namespace syn {

void ComputeLevelTimes(GameState& s) {
  auto& t = s.LevelTimes;
  t[3] = s.BaseTime;
  t[4] = 0;
  t[2] = Wrap32(int64_t{s.BaseTime} * 6);
  // t[2] * 2.5 truncated toward zero, exactly: 5 t[2] / 2 in integers.
  t[1] = Wrap32(int64_t{t[2]} * 5 / 2);
  t[0] = Wrap32(int64_t{t[1]} * 2);
}

}  // namespace syn
