// Colours are kept as the system stores them, 0xBBGGRR (blue in the high byte).
#pragma once
#include <QColor>
#include <cstdint>

using TColor = std::uint32_t;

inline QColor ColorToQ(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline TColor ColorFromQ(const QColor& q) {
  return static_cast<TColor>(q.red()) | (static_cast<TColor>(q.green()) << 8) | (static_cast<TColor>(q.blue()) << 16);
}
