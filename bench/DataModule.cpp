#include "bench/DataModule.h"

#include "core/data/DataFolders.h"
#include "core/records/KMBKon.h"
#include "core/seams/MenuTables.h"
#include "platform/Cp932.h"
#include "platform/db/AliasRegistry.h"

namespace bench {

// Sets process-wide state, so a later call with another folder redirects the whole process. The
// path comes in as UTF-8 and is kept as CP932, and the alias gets the converted form too.
void PointAtDataFolder(const std::string& folderUtf8) {
  dataFolder().DataAliasName = "food";
  dataFolder().DataDir = cp932::fromUtf8(folderUtf8);
  dataFolder().CurImgSubDir = "/FoodBmp/食種";
  konSession().KonMode = 2;
  db::AliasRegistry().add("food", dataFolder().DataDir);
  menuTables().uninstall();
}

std::unique_ptr<TDM2> OpenDataModule(const std::string& folderUtf8) {
  PointAtDataFolder(folderUtf8);
  return std::make_unique<TDM2>();
}

}  // namespace bench
