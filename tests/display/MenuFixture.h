// The menus of the display test's data folder, beside what the set-up makes:
// a breakfast for every day around today in the first diet type, so that the
// weekly table opens on a week whose breakfasts are filled and whose lunches
// are empty, and a module.
#pragma once
#include <QString>
#include <string>

namespace display {

// The diet type of the new data folder, the one the weekly table shows.
inline constexpr char16_t kFixtureDietType[] = u"一般食";
// The module's name, as the module window lists it.
inline constexpr char16_t kFixtureModule[] = u"鮭の塩焼き定食";

// Stores the menus into the data folder; false with the reason.
bool StoreFixtureMenus(const QString& dataDir, std::string& why);

}  // namespace display
