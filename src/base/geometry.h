// Rectangles in pixels, as windows, controls and keys are placed.
#pragma once

namespace quvex {

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
  bool Contains(int x, int y) const {
    return x >= left && x < left + width && y >= top && y < top + height;
  }
};

}  // namespace quvex
