// The import form: a collection unpacked by a stand-in of the archive helper,
// its menus listed in the selection frame with their rows, and the checked
// ones stored into the week being edited.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/data/DataFolders.h"
#include "core/exchange/KonTensou.h"
#include "core/exchange/KonTensouLoad.h"
#include "core/exchange/KtensouNameSet.h"
#include "forms/MojDisp.h"
#include "forms/MojSel.h"
#include "core/menus/KonValFanc.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/grid/SGrid.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "platform/ChildRunner.h"
#include "platform/FileIo.h"
#include "platform/SysPath.h"
#include "platform/db/DbTypes.h"
#include "planning/browsers/KMojDayLoad.h"
#include "common/MainWindowStandIn.h"
#include "common/TestTools.h"
#include "tests/common/MenuDbFixture.h"
#include "core/seams/Screens.h"

namespace {

std::vector<std::string> block(int k, const std::string& date, const std::string& meal) {
  const std::string name = meal + ",常食";
  return {TransferMarkerLine(k, name), meal, name, "", date, "", "常食", "0", "0", "0", "0", "0", "", "1",
          "切る", "", "", "", "", "1", "にんじん,40,01001,200,"};
}

using testtools::MainWindowStandIn;

class ImportForm : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::clearScript();
    Dialogs::clearHistory();
    dataFolder().KonTempDir = syspath::fromSys(home_.path()) + "/Kon/Temp/";
    dataFolder().DataParentDir = syspath::fromSys(home_.path()) + "/kdata";
    ForceFolder(dataFolder().KonTempDir);
    std::string file = TransferHeaderLine("当日献立", 2, "集=作者=2003/05/26=副=a@b.jp=weekon") + "\r\n";
    for (const auto& b : {block(1, "2003/05/26", "朝"), block(2, "2003/05/27", "昼")})
      for (const std::string& l : b) file += l + "\r\n";
    child::setRunner([file](const std::string&, const std::vector<std::string>& args) {
      child::Result r;
      r.started = true;
      r.exitCode = 0;
      if (args.size() == 3 && args[0] == "2")
        fileio::writeAllAtomic(args[2] + "/Day030526.txt", file);
      return r;
    });
  }
  void TearDown() override {
    child::setRunner({});
  }
  testtools::TempUserHome user_;
  testtools::TempHome home_;
  testtools::MenuDbFixture db_;
};

TEST_F(ImportForm, ListsTheCollectionAndStoresTheCheckedMenusIntoTheWeek) {
  TKMojDayLoadF f;
  f.Kind = 1;
  f.Mode = 2;
  f.DateFrom = EncodeDate(2003, 6, 2);
  Dialogs::setNextFileName(syspath::toSys(dataFolder().KonTempDir + "Day030526.LZH"));
  ASSERT_TRUE(f.Text2List());
  ASSERT_EQ(f.TMojSelFm1->EntryCount(), 2);
  EXPECT_EQ(f.TMojSelFm1->EntryText(1), "002昼,常食");
  EXPECT_EQ(f.TMojSelFm1->EntryBlock(1), 2);
  EXPECT_EQ(sj::fromQ(f.TMojSelFm1->edKName->text()), "集");
  // The summary row of an entry: name cell with the name, memo cell with the recipe.
  EXPECT_NE(f.TMojSelFm1->TMojDispFm1->Sg2->Cells(MojDispNameCol, 1).find("朝,常食"), std::string::npos);
  EXPECT_EQ(f.TMojSelFm1->TMojDispFm1->Sg2->Cells(MojDispMemoCol, 2), "切る");

  f.FormActivate();
  EXPECT_TRUE(f.TMojSelFm1->EntryChecked(0));  // every entry checked
  EXPECT_TRUE(f.TMojSelFm1->WdayhenkouCBox->isChecked());
  f.TMojSelFm1->SetEntryChecked(1, false);
  f.DbaseAddBtnClick();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_GT(KonDayFind("朝", "常食", EncodeDate(2003, 6, 2), 1), 0);
  EXPECT_EQ(KonDayFind("昼", "常食", EncodeDate(2003, 6, 3), 1), 0);  // left unchecked
  EXPECT_EQ(f.Stored, (TImportResult{EncodeDate(2003, 6, 2), "常食"}));
}

// Once its information box is answered, the form leaves the pointer on the
// centre of "ﾃﾞ-ﾀﾍﾞ-ｽへ追加", the button the box tells the user to press.
TEST_F(ImportForm, TheInformationBoxLeavesThePointerOnTheStoreButton) {
  MainWindowStandIn main;
  TKMojDayLoadF f;
  f.Kind = 1;
  f.Mode = 1;
  Dialogs::setNextFileName(syspath::toSys(dataFolder().KonTempDir + "Day030526.LZH"));
  ASSERT_TRUE(f.Text2List());
  QCursor::setPos(0, 0);
  f.show();
  QApplication::processEvents();
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_NE(Dialogs::history().back().text.find("転送デ－タを受け取りました"), std::string::npos);
  QPushButton* add = f.DbaseAddBtn;
  EXPECT_EQ(sj::fromQ(add->text()), "ﾃﾞ-ﾀﾍﾞ-ｽへ追加");
  EXPECT_EQ(QCursor::pos(), add->mapToGlobal(QPoint(add->width() / 2, add->height() / 2)));
  f.hide();
}

TEST_F(ImportForm, AFailedReloadEmptiesTheListAndStoresNothing) {
  TKMojDayLoadF f;
  f.Kind = 1;
  f.Mode = 1;
  Dialogs::setNextFileName(syspath::toSys(dataFolder().KonTempDir + "Day030526.LZH"));
  ASSERT_TRUE(f.Text2List());
  f.FormActivate();
  ASSERT_EQ(f.TMojSelFm1->EntryCount(), 2);
  // The second archive cannot be unpacked: the helper leaves no list file.
  child::setRunner([](const std::string&, const std::vector<std::string>&) {
    child::Result r;
    r.started = true;
    r.exitCode = ArchiveHelperFailed;
    return r;
  });
  Dialogs::setNextFileName(syspath::toSys(dataFolder().KonTempDir + "Day030601.LZH"));
  EXPECT_FALSE(f.Text2List());
  EXPECT_EQ(f.TMojSelFm1->EntryCount(), 0);
  f.DbaseAddBtnClick();
  EXPECT_EQ(db_.count("KDay"), 0);
  EXPECT_EQ(db_.count("KDays"), 0);
  // Stored directly, an index without a block stores nothing either.
  EXPECT_EQ(TransferEntryStore(1, 0, transfer().TransferLines, 0, 0, 0), 0);
  EXPECT_EQ(db_.count("KDay"), 0);
}

TEST_F(ImportForm, AReloadGreysTheFormWhileTheHelperRunsAndAFailureLeavesAnEmptyPanel) {
  TKMojDayLoadF f;
  MainWindowStandIn stand;
  QWidget& main = stand.main;
  f.Kind = 1;
  f.Mode = 1;
  Dialogs::setNextFileName(syspath::toSys(dataFolder().KonTempDir + "Day030526.LZH"));
  ASSERT_TRUE(f.Text2List());
  ASSERT_EQ(sj::fromQ(f.TMojSelFm1->edKName->text()), "集");
  std::vector<std::pair<bool, bool>> enabled;  // the form's and the main window's, at each helper run
  child::setRunner([&](const std::string&, const std::vector<std::string>&) {
    enabled.emplace_back(f.isEnabled(), main.isEnabled());
    child::Result r;
    r.started = true;
    r.exitCode = ArchiveHelperFailed;
    return r;
  });
  Dialogs::setNextFileName(syspath::toSys(dataFolder().KonTempDir + "Day030601.LZH"));
  f.TReadBtn->click();
  ASSERT_FALSE(enabled.empty());
  for (const auto& [form, window] : enabled) {
    EXPECT_FALSE(form) << "a second load or a store could start";
    EXPECT_FALSE(window);
  }
  EXPECT_TRUE(f.isEnabled());
  EXPECT_TRUE(main.isEnabled());
  EXPECT_EQ(f.TMojSelFm1->EntryCount(), 0);
  EXPECT_EQ(sj::fromQ(f.TMojSelFm1->edKName->text()), "") << "the old collection's name stays";
  EXPECT_EQ(sj::fromQ(f.TMojSelFm1->edKMaker->text()), "");
  EXPECT_FALSE(f.DbaseAddBtn->isEnabled());
}

// A load that throws (the data, the disk) gives both windows their input
// back on its way out: nothing stays greyed for the rest of the run.
TEST_F(ImportForm, AReloadThatThrowsLeavesTheFormAndTheMainWindowEnabled) {
  TKMojDayLoadF f;
  MainWindowStandIn stand;
  f.Kind = 1;
  child::setRunner([](const std::string&, const std::vector<std::string>&) -> child::Result {
    throw db::Error("disk I/O error");
  });
  Dialogs::setNextFileName(syspath::toSys(dataFolder().KonTempDir + "Day030601.LZH"));
  EXPECT_THROW(f.TReadBtnClick(), db::Error);
  EXPECT_TRUE(f.isEnabled());
  EXPECT_TRUE(stand.main.isEnabled());
}

TEST_F(ImportForm, NoArchiveChosenShowsNoForm) {
  screens::collectionImport.install(KMojDayLoadCall);
  EXPECT_FALSE(WeekImportCall());  // the open dialog cancelled
  screens::collectionImport.uninstall();
  EXPECT_FALSE(WeekImportCall());
}

}  // namespace
