// The background and the ink of an area of a picture, for checks that text
// was drawn where a screen shows it.
#pragma once
#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace testtools {

// The commonest colour of an area (its background).
inline QColor commonest(const QImage& image, const QRect& r) {
  std::map<QRgb, int> counts;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++counts[image.pixel(x, y)];
  if (counts.empty()) return {};
  return QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
}

// The ink of an area: the pixels far in lightness from the area's commonest colour.
inline int inkIn(const QImage& image, QRect r) {
  r &= image.rect();
  const QColor back = commonest(image, r);
  int ink = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (std::abs(QColor(image.pixel(x, y)).lightness() - back.lightness()) > 90) ++ink;
  return ink;
}

}  // namespace testtools
