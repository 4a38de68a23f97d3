// The header pane (a module and a day menu through the field table, the
// user's edits against a load, the photo cell) and the nutrient pane (a
// node's values from the 2020 table), with the pickers faked.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

#include "core/data/DataFolders.h"
#include "core/data/Facility.h"
#include "core/data/FoodIdx.h"
#include "core/records/KMBKon.h"
#include "core/menus/KonTree.h"
#include "core/menus/PTreeVKyu.h"
#include "core/data/FoodValueCache.h"
#include "core/records/KMBKonEiyou.h"
#include "core/nutrients/KonEiy.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/data/GridRect.h"
#include "foundation/grid/SGrid.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/Screens.h"
#include "planning/editor/EyH.h"
#include "planning/editor/EyK.h"
#include "planning/editor/KEy.h"
#include "platform/Cp932.h"
#include "platform/SysPath.h"
#include "platform/Text.h"
#include "common/TestTools.h"
#include "tests/common/MenuTreeTools.h"
#include "platform/Screen.h"

namespace {

class HeaderPane : public ::testing::Test {
 protected:
  void SetUp() override {
    dataFolder().DataParentDir = syspath::fromSys(home_.path()) + "/kdata";
    facility().KonBunruiList = {"主食", "主菜", "副菜"};
  }
  void TearDown() override {
    seams::uninstallAll();
  }
  // The pane's change mark, as its host keeps it.
  void watch(TEyKFm& f) {
    f.OnHenkou = [this] { henkou = true; };
  }
  bool henkou = false;
  testtools::TempHome home_;
};

TcKon moduleMenu() {
  TcKon m;
  m.KonLink = 12;
  m.KonName = "筑前煮";
  m.KonCode = "ﾁｸｾﾞﾝﾆ";
  m.MakeDate = EncodeDate(2024, 4, 1);
  m.MakerCode = "山田";
  m.KonShubetsu = "主菜,煮物";
  m.KonShubetsu1 = 2;
  m.KonShubetsu2 = 5;
  m.ZaiCost = Currency::FromDouble(1200.5);
  m.TotalGrams = 350.5f;
  m.Yobi1 = 3;
  m.Yobi3 = 4;
  m.Memo = "切る\r\n煮る";
  m.Memo1 = "熱いうちに";
  m.Memo2 = "chikuzen.jpg";
  m.MjMemo = "1,2";
  m.FileName = "memo.Txt";
  return m;
}

}  // namespace

TEST_F(HeaderPane, AModuleAndADayMenuGoThroughTheFieldTable) {
  TEyKFm f;
  // A module: what the table reads back, and what it empties.
  f.KindShow(0);
  TcKon m = moduleMenu();
  f.TcKon2Form(m);
  EXPECT_EQ(f.StMgr->text(), QStringLiteral("350.5"));
  EXPECT_EQ(f.ZaishuCmpBox->currentText(), QStringLiteral(u"主菜"));
  TcKon out;
  f.Form2TcKon(0, out);
  TcKon want = m;
  want.KonShubetsu2 = 0;
  want.Yobi1 = 0;
  want.MjMemo.clear();
  want.Kind = 0;
  want.MealIndex = 0;
  EXPECT_TRUE(out == want);
  EXPECT_EQ(out.Memo, "切る\r\n煮る");
  EXPECT_EQ(out.ZaiCost.ToDouble(), 1200.5);

  // A day menu: the name is rebuilt from meal and diet type; the code is not written.
  f.KindShow(1);
  TcKon d = moduleMenu();
  d.MealText = "昼";
  d.KonShubetsu = "常食";
  d.KonName = "何か";
  d.KonCode = "KEEP";
  f.TcKon2Form(d);
  f.EdKonCode->setText(QStringLiteral("OTHER"));
  f.Form2TcKon(1, out);
  EXPECT_EQ(out.KonName.str(), "昼,常食");
  EXPECT_EQ(out.MealText.str(), "昼");
  EXPECT_EQ(out.KonShubetsu.str(), "常食");
  EXPECT_EQ(out.KonCode.str(), "KEEP");
  EXPECT_EQ(out.MealIndex, 2);
  EXPECT_EQ(out.Kind, 1);
  EXPECT_EQ(out.MakeDate, d.MakeDate);

  // Typed values: an unknown class, a cost with a separator, empty servings, a
  // name of 31 bytes, a photo name with folders.
  f.KindShow(0);
  f.TcKon2Form(m);
  f.ZaishuCmpBox->setCurrentText(QStringLiteral(u"未知"));
  f.StZair->setText(QStringLiteral("1,200"));
  f.EdYobi3->setText(QString());
  const std::string name31 = "a" + std::string("煮煮煮煮煮煮煮煮煮煮煮煮煮煮煮");
  ASSERT_EQ(name31.size(), 31u);
  f.EdKonName->setText(sj::toQ(name31));
  f.Sg1->SetCells(0, 0, "..\\..\\x.jpg");
  f.Form2TcKon(0, out);
  EXPECT_EQ(out.KonShubetsu1, 2);  // a class the list does not hold keeps the stored one
  EXPECT_EQ(out.ZaiCost.ToDouble(), 1200);
  EXPECT_EQ(out.Yobi3, 0);
  EXPECT_EQ(out.KonName.str(), name31.substr(0, 29));
  EXPECT_EQ(out.Memo2, "x.jpg");

  // A new data folder's empty class list: the stored class (肉じゃが's 3) stays.
  facility().KonBunruiList.clear();
  m.KonShubetsu1 = 3;
  f.TcKon2Form(m);
  f.Form2TcKon(0, out);
  EXPECT_EQ(out.KonShubetsu1, 3);
}

TEST_F(HeaderPane, ShowingAMenuMarksNothingAndTypingMarksTheChange) {
  TEyKFm f;
  watch(f);
  f.KindShow(0);
  f.show();
  f.TcKon2Form(moduleMenu());
  f.EyKFormInit();
  f.TcKon2Form(moduleMenu());
  EXPECT_FALSE(henkou);
  QTest::keyClicks(f.EdKonName, "x");
  EXPECT_TRUE(henkou);
  henkou = false;
  QTest::keyClicks(f.EdKonMemo, "y");
  EXPECT_TRUE(henkou);
}

TEST_F(HeaderPane, InitClearsTheFieldsAndTheLockFollowsTheKeyFlag) {
  TEyKFm f;
  f.TcKon2Form(moduleMenu());
  f.EyKFormInit();
  EXPECT_TRUE(f.EdKonName->text().isEmpty());
  EXPECT_TRUE(f.LinkNoText->text().isEmpty());
  EXPECT_EQ(f.EdYobi3->text(), QStringLiteral("0"));
  EXPECT_EQ(f.EdKonMakeDay->text(), sj::toQ(DateToStr(Today())));
  EXPECT_EQ(f.Sg1->Cells(0, 0), "");
  f.InpSeigen(1);
  EXPECT_FALSE(f.EdKonMakeDay->isEnabled());
  EXPECT_FALSE(f.AsaYoruCBox->isEnabled());
  EXPECT_FALSE(f.ShokuShuCBox->isEnabled());
  f.InpSeigen(0);
  EXPECT_TRUE(f.ShokuShuCBox->isEnabled());
}

TEST_F(HeaderPane, TheClassFieldAsksTheDishClassPicker) {
  TEyKFm f;
  watch(f);
  f.KindShow(0);
  f.show();
  std::string asked;
  screens::pickClass.install([&](const std::string& c) -> std::optional<std::string> {
    asked = c;
    return std::string("主菜,焼き物");
  });
  f.EdKonBunrui->setText(QStringLiteral(u"主菜"));
  QTest::mouseClick(f.EdKonBunrui, Qt::LeftButton);
  EXPECT_EQ(asked, "主菜");
  EXPECT_EQ(f.EdKonBunrui->text(), QStringLiteral(u"主菜,焼き物"));
  EXPECT_TRUE(henkou);
  // Without a picker nothing changes.
  seams::uninstallEntries();
  QTest::keyClick(f.EdKonCode, Qt::Key_Return);
  EXPECT_EQ(f.EdKonBunrui->text(), QStringLiteral(u"主菜,焼き物"));
}

TEST_F(HeaderPane, APickedPhotoIsStoredOnYesAndKeptOnNo) {
  TEyKFm f;
  watch(f);
  f.KindShow(0);
  f.TcKon2Form(moduleMenu());
  const QString src = QString::fromStdString(home_.path()) + "/pick/dish.png";
  ASSERT_TRUE(QDir().mkpath(QFileInfo(src).path()));
  QImage pic(20, 20, QImage::Format_RGB32);
  pic.fill(Qt::red);
  ASSERT_TRUE(pic.save(src));
  std::string folderAsked;
  screens::pickPhoto.install([&](int, const std::string& folder, const std::string&) -> std::optional<std::string> {
    folderAsked = folder;
    return src.toStdString();
  });
  Dialogs::setNextAnswer(Dialogs::No);
  EXPECT_EQ(f.KonPhotoLoad(ImageFolderOfKind(0), "chikuzen.jpg"), "chikuzen.jpg");
  Dialogs::setNextAnswer(Dialogs::Yes);
  f.PhotoLoadBtnClick();
  EXPECT_EQ(folderAsked, ImageFolderOfKind(0));
  EXPECT_EQ(f.Sg1->Cells(0, 0), "dish.png");
  EXPECT_TRUE(QFile::exists(syspath::toQ(f.PhotoPath())));
  EXPECT_TRUE(henkou);
  // A stored name with folders is drawn from the kind's folder by its bare name.
  f.Sg1->SetCells(0, 0, "../../dish.png");
  EXPECT_EQ(f.PhotoPath(), syspath::join(ImageFolderOfKind(0), "dish.png"));
  // Picking from a dish node: a No leaves the cell as it was, not the dish's name.
  Dialogs::setNextAnswer(Dialogs::No);
  EXPECT_EQ(f.MojPhotoSelect("筑前煮"), "筑前煮");
  EXPECT_EQ(f.Sg1->Cells(0, 0), "../../dish.png");
  // A module's photo taken over by its bare name.
  TcKon module;
  InitMenuRecord(module);
  module.Kind = 0;
  EXPECT_EQ(f.MojPhotoSet("..\\elsewhere\\dish.png", module), "dish.png");
  EXPECT_EQ(f.Sg1->Cells(0, 0), "dish.png");
  EXPECT_EQ(f.MojPhotoSet("", module), "");
  // Nothing chosen: the result is empty.
  seams::uninstallEntries();
  EXPECT_EQ(f.KonPhotoLoad(ImageFolderOfKind(0), "dish.png"), "");
  f.PhotoClearBtnClick();
  EXPECT_EQ(f.Sg1->Cells(0, 0), "");
}

TEST_F(HeaderPane, ACancelledPhotoPickKeepsThePhotoThroughASave) {
  TEyKFm f;
  watch(f);
  f.KindShow(0);
  TcKon m = moduleMenu();
  m.Memo2 = "chikuzen.jpg";
  f.TcKon2Form(m);
  henkou = false;
  screens::pickPhoto.install([](int, const std::string&, const std::string&) -> std::optional<std::string> {
    return std::nullopt;  // the picker closed with "戻る"
  });
  QTest::mouseClick(f.PhotoLoadBtn, Qt::LeftButton);
  EXPECT_EQ(f.Sg1->Cells(0, 0), "chikuzen.jpg");
  EXPECT_FALSE(henkou);
  TcKon saved;
  f.Form2TcKon(0, saved);
  EXPECT_EQ(saved.Memo2, "chikuzen.jpg");
}

// The start folder crosses the dialog service in CP932 and reaches the system
// as the folder that is there, also below a data folder with a Japanese name.
TEST_F(HeaderPane, TheDietTypeMemoDialogStartsInAFolderThatExists) {
  dataFolder().DataDir = syspath::fromSys(home_.path()) + "/kdata/献立データ";
  ASSERT_TRUE(QDir().mkpath(syspath::toQ(dataFolder().DataDir + "/食種Memo")));
  TEyKFm f;
  watch(f);
  f.KindShow(1);
  f.show();
  Dialogs::setNextAnswer(Dialogs::Cancel);
  QTest::mouseDClick(f.EdShkFname, Qt::LeftButton);
  ASSERT_FALSE(Dialogs::history().empty());
  const Dialogs::Request& asked = Dialogs::history().front();
  EXPECT_EQ(asked.kind, Dialogs::Kind::FileOpen);
  EXPECT_TRUE(QFileInfo(syspath::toQ(asked.value)).isDir()) << cp932::toUtf8(asked.value);
  EXPECT_TRUE(f.EdShkFname->text().isEmpty());  // cancelled: nothing chosen, nothing opened
  EXPECT_FALSE(henkou);
}

TEST_F(HeaderPane, TheDietTypeMemoFileAndTheMemoTools) {
  dataFolder().DataDir = syspath::fromSys(home_.path()) + "/kdata/food";
  TEyKFm f;
  watch(f);
  f.KindShow(1);
  f.show();
  // A double click chooses a file in "食種Memo" and opens it in the text editor.
  Dialogs::setNextFileName(home_.path() + "/kdata/food/" + cp932::toUtf8("食種Memo") + "/" + cp932::toUtf8("昼常食.Txt"));
  QTest::mouseDClick(f.EdShkFname, Qt::LeftButton);
  EXPECT_EQ(f.EdShkFname->text(), QStringLiteral(u"昼常食.Txt"));
  EXPECT_TRUE(henkou);
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().front().kind, Dialogs::Kind::FileOpen);
  EXPECT_NE(Dialogs::history().front().value.find("食種Memo"), std::string::npos);  // CP932, as every request's value
  EXPECT_EQ(Dialogs::history().back().name, "PFEditF");

  // The tree as text replaces the lines of the page shown.
  KonTree t;
  testtools::treeBuild(t, "R 昼,常食 80\n  G 主菜 80\n    F 豚肉 80 11115\n");
  f.Tree = &t;
  f.MemoPages->setCurrentIndex(1);
  f.MemoToolClick(0);
  EXPECT_TRUE(f.EdKonMemo->toPlainText().isEmpty());
  EXPECT_TRUE(f.EdAtnMemo->toPlainText().startsWith(QStringLiteral(u"*** 昼,常食 ***")));
  f.MemoToolClick(1);
  EXPECT_TRUE(f.EdAtnMemo->toPlainText().contains(QStringLiteral(u"[主菜")));
}

// ---------------------------------------------------------------- the nutrient pane

namespace {

// Energy (kcal, item 1) and protein (item 4) of foods of the 2020 table.
bool loadFoods(const std::vector<std::string>& codes, TFoodValueCache& cache) {
  const std::string dir = testtools::foodCompositionDir();
  if (dir.empty()) return false;
  QFile f(QString::fromStdString(dir + "/body.csv"));
  if (!f.open(QIODevice::ReadOnly)) return false;
  std::stringstream body(f.readAll().toStdString());
  std::string line;
  while (std::getline(body, line)) {
    std::vector<std::string> cells;
    std::stringstream ss(line);
    for (std::string c; std::getline(ss, c, ',');) cells.push_back(c);
    if (cells.size() < 10 || std::find(codes.begin(), codes.end(), cells[1]) == codes.end()) continue;
    TFoodValues v;
    v.Code = cells[1];
    v.Group = std::stoi(cells[0]);
    v.Item[1] = std::stod(cells[6]);
    v.Item[4] = std::stod(cells[9]);
    cache.Put(v);
  }
  return cache.Size() == codes.size();
}

std::string itemFile() { return std::string(ORTALIN_SOURCE_DIR) + "/data/" + cp932::toUtf8(NutrientItemFileName); }

}  // namespace

TEST(NutrientPane, ANodesValuesAtItsAmountAndZerosForAnEmptyGroup) {
  ASSERT_TRUE(loadFoods({"12004", "06061"}, foodIndex().FoodValues)) << "the food composition table of data/ was not read";
  ASSERT_TRUE(LoadNutrientItems(itemFile()));
  const TEiyouSelRec sel = EiKoumokuStrParse("011041");
  TEyHFm f;
  f.ItemNamesSet(sel);
  ASSERT_GE(f.SG1->RowCount(), 3);

  KonTree t;
  testtools::treeBuild(t, "R 朝,常食 50\n  G 卵料理 50\n    F 鶏卵 50 12004\n  G 空 0\n");
  EXPECT_TRUE(f.Node2EiyouKA_Call(TreeNodeFind(t, "鶏卵")));
  // Half the values per 100 g (142 kcal, 12.2 g), with the item's decimals.
  EXPECT_EQ(txt::trimSpace(f.SG1->Cells(2, 1)), "71");
  EXPECT_EQ(txt::trimSpace(f.SG1->Cells(2, 2)), "6.1");
  EXPECT_EQ(txt::trimSpace(f.SG2->Cells(2, 3)), "50.0");  // the egg bin
  EXPECT_EQ(f.NodeName->text(), QStringLiteral(u"鶏卵"));
  EXPECT_EQ(f.NodeRyou->text(), QStringLiteral("50"));

  // A group of 0 g: nothing left of the food's values.
  EXPECT_TRUE(f.Node2EiyouKA_Call(TreeNodeFind(t, "空")));
  for (int r = 1; r < f.SG1->RowCount(); ++r) EXPECT_EQ(LooseToDouble(f.SG1->Cells(2, r)), 0) << r;
  for (int r = 1; r <= EiyouBinCount; ++r) EXPECT_EQ(LooseToDouble(f.SG2->Cells(2, r)), 0) << r;
  EXPECT_EQ(f.NodeRyou->text(), QStringLiteral("0"));
  // A group with an amount is summed over its foods.
  EXPECT_TRUE(f.Node2EiyouKA_Call(TreeNodeFind(t, "卵料理")));
  EXPECT_EQ(txt::trimSpace(f.SG1->Cells(2, 1)), "71");
  EXPECT_FALSE(f.Node2EiyouKA_Call(nullptr));

  f.SG1Select(2);
  EXPECT_TRUE((f.SG1->Selection() == TGridRect{2, 1, 2, f.SG1->RowCount() - 1}));
  LoadNutrientItemsFromText("");
}
