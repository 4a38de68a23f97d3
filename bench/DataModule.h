// The program's data module over a data folder, as the start opens it: the
// alias "food" at the folder, day menus' photos under their sub-folder, the
// menu calls reading the module's own tables.
#pragma once
#include <memory>
#include <string>

#include "core/data/DM2.h"

namespace bench {

// The folder made the data folder (alias, picture sub-folder, day-menu mode),
// the menu calls reading the data module's tables.
void PointAtDataFolder(const std::string& folderUtf8);

// PointAtDataFolder, then the module opened there.
std::unique_ptr<TDM2> OpenDataModule(const std::string& folderUtf8);

}  // namespace bench
