#include "foundation/icons/ClassIcons.h"

#include <QString>

// The resources live in this static library; they are registered once, the
// first time an icon is handed out (outside any namespace, as the macro needs).
static void registerIcons() {
  static const bool done = [] {
    Q_INIT_RESOURCE(ClassIcons);
    return true;
  }();
  (void)done;
}

namespace {

QIcon load(const QString& name) {
  registerIcons();
  return QIcon(QStringLiteral(":/classicons/") + name);
}

}  // namespace

// Each icon is loaded once; lists of thousands of rows share them.
QIcon ClassImage(int index) {
  if (index < 0 || index >= ClassImageCount) return {};
  static QIcon icons[ClassImageCount];
  QIcon& i = icons[index];
  if (i.isNull()) i = load(QStringLiteral("class%1.png").arg(index));
  return i;
}

QIcon FoodGroupIcon(int group) {
  if (group < 1 || group > FoodGroupIconCount) return {};
  static QIcon icons[FoodGroupIconCount + 1];
  QIcon& i = icons[group];
  if (i.isNull()) i = load(QStringLiteral("group%1.png").arg(group, 2, 10, QLatin1Char('0')));
  return i;
}
