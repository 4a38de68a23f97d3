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

QIcon ClassImage(int index) {
  if (index < 0 || index >= ClassImageCount) return {};
  return load(QStringLiteral("class%1.png").arg(index));
}

QIcon FoodGroupIcon(int group) {
  if (group < 1 || group > FoodGroupIconCount) return {};
  return load(QStringLiteral("group%1.png").arg(group, 2, 10, QLatin1Char('0')));
}
