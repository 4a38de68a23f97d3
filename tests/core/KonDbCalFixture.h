// A data file and its image folders in a temporary folder, with the diet
// types 常食 (0), 軟菜食 (1) and 糖尿病食 (2): for the tests of dish photos and
// of the day menus that carry them.
#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "core/data/DataFolders.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Dialogs.h"
#include "platform/SysPath.h"
#include "tests/common/MenuDbFixture.h"

namespace testtools {

inline TShokuShRow dietRow(int link, const std::string& name) {
  TShokuShRow r;
  r.Fields.assign(shokush::FieldCount + 1, "");
  r.Fields[shokush::Link] = std::to_string(link);
  r.Fields[shokush::Name] = name;
  return r;
}

// Each test gets its own data folder. Tests build a record with dayRecord(), store it with a photo
// name through addMenu() and read the name back from the database with photoOf().
class KonPhotoFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::clearHistory();
    Dialogs::clearScript();
    // The folder settings are global, so each SetUp points them at this test's temporary folder
    // before an image path is asked for.
    dataFolder().DataParentDir = syspath::fromSys(tmp_.path().toStdString());
    dataFolder().ImgSubDirMoj = "/FoodBmp/Moj";
    dataFolder().ImgSubDirShokuSh = "/FoodBmp/食種";
    dataFolder().ImgSubDirKojin = "/FoodBmp/個人";
    ShokuShCacheLoad({dietRow(1, "常食"), dietRow(2, "軟菜食"), dietRow(3, "糖尿病食")});
  }

  // CP932 paths.
  std::string dayDir() const { return ImageFolderOfKind(1); }
  std::string modDir() const { return ImageFolderOfKind(0); }
  std::string srcDir() const { return syspath::fromSys(tmp_.path().toStdString()) + "/src/"; }

  static void writeFile(const std::string& path, const std::string& content) {
    QDir().mkpath(syspath::toQ(syspath::parentFolder(path)));
    QFile f(syspath::toQ(path));
    // A failed open ends only this helper; the calling test goes on with a failure recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content.data(), static_cast<qint64>(content.size()));
  }
  static std::string readFile(const std::string& path) {
    QFile f(syspath::toQ(path));
    // A file that cannot be opened gives this text, so it differs from an empty file.
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll().toStdString();
  }
  static std::vector<std::string> files(const std::string& folder) {
    std::vector<std::string> out;
    // Sorted by name, so results can be compared with a fixed list; a folder that does not exist
    // gives an empty list.
    for (const QString& e : QDir(syspath::toQ(folder)).entryList(QDir::Files, QDir::Name)) out.push_back(syspath::fromQ(e));
    return out;
  }

  static TcKon dayRecord(const std::string& meal, const std::string& diet, TDateTime date, int kind = 1) {
    TcKon k;
    InitMenuRecord(k);
    k.MealText = meal;
    k.MealIndex = static_cast<std::int16_t>(AsaYuuIndex(meal));
    k.KonShubetsu = diet;
    k.MakeDate = date;
    k.KonName = KonDayDefName(meal, diet);
    k.Kind = static_cast<std::uint8_t>(kind);
    return k;
  }
  // Takes the record by value, so the photo name is set on a copy and one record can be stored
  // several times. The link of the stored menu is returned.
  int addMenu(TcKon k, const std::string& photo, int kind = 1) {
    k.Memo2 = photo;
    return KonAppend(k, {}, kind);
  }
  std::string photoOf(int link, int kind = 1) { return KonHeadRead(link, kind).Memo2; }

  MenuDbFixture f;
  QTemporaryDir tmp_;
};

}  // namespace testtools
