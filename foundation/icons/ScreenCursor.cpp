/*
 * Turns a slot number into a mouse cursor: the pictures in kCursors are loaded into a static map
 * on first use, and a slot not found there gives the arrow.
 */
#include "foundation/icons/ScreenCursor.h"

#include <QPixmap>
#include <QString>
#include <map>

namespace {

struct TCursorFile {
  int slot;
  const char* file;
  int hotX, hotY;
};
constexpr TCursorFile kCursors[] = {{-12, ":/cursors/nigiru.png", 14, 14},
                                    {-17, ":/cursors/hakari.png", 16, 16},
                                    {-9, ":/cursors/urKoukan.png", 16, 16},
                                    {-22, ":/cursors/urTv2ed.png", 16, 16}};

}  // namespace

QCursor ScreenCursor(int Slot) {
  static std::map<int, QCursor> cursors;
  if (cursors.empty()) {
    Q_INIT_RESOURCE(ScreenCursor);
    for (const TCursorFile& c : kCursors) {
      QPixmap p(QString::fromLatin1(c.file));
      // A picture that fails to load leaves its slot out of the map.
      if (!p.isNull()) cursors[c.slot] = QCursor(p, c.hotX, c.hotY);
    }
  }
  auto it = cursors.find(Slot);
  return it == cursors.end() ? QCursor(Qt::ArrowCursor) : it->second;
}
