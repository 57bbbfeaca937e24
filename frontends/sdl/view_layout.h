// Where the 640 x 350 page stands in the window, and how it is scaled there.
//
// The page fills the largest 4:3 rectangle that fits in the window (its
// pixels 1.37 times as tall as wide, as on the monitors of this mode), centred
// with bars around it. Scaling runs in two stages: nearest-neighbour by whole
// factors to at least the rectangle's size, then linear filtering down to the
// rectangle, so edges stay sharp at any window size and do not shimmer.
#pragma once

namespace syn {

struct ViewLayout {
  int x = 0, y = 0, width = 0, height = 0;  // the picture's rectangle in the window
  int prescale_x = 1, prescale_y = 1;       // whole factors of the first stage
};

ViewLayout ComputeViewLayout(int window_width, int window_height);

}  // namespace syn
