// The food search on the whole 2020 food composition table, made into a
// data folder as the program makes it; and the gallery of the pickers.
#include <gtest/gtest.h>

#include <set>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <optional>
#include <QListWidget>
#include <QTabWidget>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "common/KdFixture.h"
#include "common/TestTools.h"
#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "core/data/FoodIdx.h"
#include "core/data/NewDataFolder.h"
#include "core/menus/KonTree.h"
#include "core/menus/PTreeVKyu.h"
#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/controls/ManyBtn.h"
#include "foundation/grid/SGrid.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "planning/pickers/ImgOne.h"
#include "planning/pickers/ImgSelOne.h"
#include "planning/pickers/IMGsel.h"
#include "planning/pickers/SelvList.h"
#include "planning/pickers/ZmImage.h"
#include "planning/pickers/kBunrui.h"
#include "planning/pickers/kSeShoKu.h"
#include "planning/pickers/kSnameHenkou.h"
#include "planning/seams/ResidentForms.h"
#include "platform/Cp932.h"
#include "platform/SysPath.h"
#include "platform/db/AliasRegistry.h"
#include "platform/Screen.h"
#include "core/seams/Screens.h"
#include "planning/Wiring.h"

namespace {

// The data folder of the whole table (or, without it, of the small fixture),
// made once; the data module lives for the suite.
class FoodSearch2020 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    userHome_ = new testtools::TempUserHome;
    settings_ = new testtools::TempHome;
    const std::string source = testtools::foodCompositionDir();
    const std::string dir = cp932::fromUtf8(userHome_->path() + "/kdata/food");
    if (source.empty()) {
      testtools::MakeKdFolder(userHome_->path() + "/kdata/food");
    } else {
      std::string message;
      full_ = MakeDataFolder(dir, cp932::fromUtf8(source + "/body.csv"), "", message) == TNewDataFolder::Made;
    }
    dataFolder().DataAliasName = "food";
    dataFolder().DataDir = dir;
    db::AliasRegistry().add("food", dir);
    FoodIdxListen();
    module_ = new TDM2;
    suiteFoods_ = new TFoodIndex(foodIndex());
  }
  static void TearDownTestSuite() {
    delete module_;
    seams::uninstallAll();
    delete settings_;
    delete userHome_;
    module_ = nullptr;
    delete suiteFoods_;
    suiteFoods_ = nullptr;
  }
  void SetUp() override {
    // The data folder serves the whole suite: every test starts from the foods
    // its data module read, and what a test picks counts for it alone.
    foodIndex() = *suiteFoods_;
    WiringInstall();  // the search and the name dialog are shown as the program shows them
    form_ = std::make_unique<TkSeShoKuF>();
    names_ = std::make_unique<TkSnameHenkouF>();
  }
  void needTable() {
    ASSERT_TRUE(full_) << "the food composition table of data/ was not read";
    ASSERT_EQ(foodIndex().FoodIdxCount, 2478);
  }
  // A skip or a failed check in needTable ends only needTable: the test stops here too.
  bool tableMissing() {
    needTable();
    return IsSkipped() || HasFatalFailure();
  }
  // Runs the entry under test with the work done while the form is up.
  static void whileShown(std::function<void()> work) {
    QTimer::singleShot(0, residentForms().kSeShoKuF, [work] {
      work();
      // A failed step must not leave the form waiting for a person.
      if (residentForms().kSeShoKuF->isVisible())
        QTimer::singleShot(0, residentForms().kSeShoKuF, [] { residentForms().kSeShoKuF->RetBtn->click(); });
    });
  }
  static QTreeWidgetItem* searchFirst(const char* text) {
    TkSeShoKuF& f = *residentForms().kSeShoKuF;
    f.PageControl1->setCurrentIndex(2);
    f.SeStrCbx->setEditText(sj::toQ(text));
    f.SearchFill();
    return f.ListV3->topLevelItem(0);
  }
  static void pick(QTreeWidget* list, QTreeWidgetItem* item) { emit list->itemDoubleClicked(item, 0); }
  // The form on its search page, shown and active, as a person types into it.
  TkSeShoKuF& shownOnSearchPage() {
    TkSeShoKuF& f = *form_;
    f.PageControl1->setCurrentIndex(2);
    f.show();
    QApplication::setActiveWindow(&f);
    return f;
  }
  // Text committed through the input method, as Japanese is typed, into the
  // widget (by default the one with the focus).
  static void commitText(const QString& text, QWidget* into = nullptr) {
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(into ? into : QApplication::focusWidget(), &typed);
  }

  static bool full_;
  static testtools::TempUserHome* userHome_;
  static testtools::TempHome* settings_;
  static TDM2* module_;
  static TFoodIndex* suiteFoods_;
  std::unique_ptr<TkSeShoKuF> form_;
  std::unique_ptr<TkSnameHenkouF> names_;
};
bool FoodSearch2020::full_ = false;
TFoodIndex* FoodSearch2020::suiteFoods_ = nullptr;
testtools::TempUserHome* FoodSearch2020::userHome_ = nullptr;
testtools::TempHome* FoodSearch2020::settings_ = nullptr;
TDM2* FoodSearch2020::module_ = nullptr;

// The start value of the calculator when it was asked, else nothing.
std::optional<std::string> askedKeypad() {
  for (const Dialogs::Request& r : Dialogs::history())
    if (r.kind == Dialogs::Kind::Keypad) return r.value;
  return std::nullopt;
}

TEST_F(FoodSearch2020, PickOneFoodAsText) {
  if (tableMissing()) return;
  // Amount -1: no calculator, "name,code"; the first row of the table is pickable.
  whileShown([] {
    QTreeWidgetItem* item = searchFirst("ｱﾏﾗﾝｻｽ");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(TkSeShoKuF::RowOfItem(item), 0);
    pick(residentForms().kSeShoKuF->ListV3, item);
  });
  EXPECT_EQ(PickFoodText(-1, TEiyouSelRec{}), "アマランサス 玄穀,01001");
  EXPECT_FALSE(askedKeypad());
  EXPECT_EQ(FoodEntryFind("01001").UseCount, 1);

  // Amount 0: the calculator opens at "0"; two decimals.
  whileShown([] {
    Dialogs::setNextText("12.5");
    pick(residentForms().kSeShoKuF->ListV3, searchFirst("ｱﾏﾗﾝｻｽ"));
  });
  EXPECT_EQ(PickFoodText(0, TEiyouSelRec{}), "アマランサス 玄穀,01001,12.50");
  EXPECT_EQ(askedKeypad(), std::optional<std::string>("0"));

  // A cancelled calculator adds nothing; "戻る" gives nothing.
  whileShown([] {
    Dialogs::setNextAnswer(Dialogs::Cancel);
    pick(residentForms().kSeShoKuF->ListV3, searchFirst("ｱﾏﾗﾝｻｽ"));
    EXPECT_EQ(residentForms().kSeShoKuF->SelvListFm1->Count(), 0);
    residentForms().kSeShoKuF->RetBtn->click();
  });
  EXPECT_EQ(PickFoodText(0, TEiyouSelRec{}), "");
  // A row without its number picks nothing.
  auto* item = new QTreeWidgetItem(QStringList{QStringLiteral("x"), QString()});
  EXPECT_EQ(TkSeShoKuF::RowOfItem(item), -1);
  delete item;
}

// The search's answer carries its picked rows in list order, and the
// selection of its arguments heads its preview; an answer given for it
// without rows (a script's) carries the rows the form holds.
TEST_F(FoodSearch2020, TheSearchAnswersItsPicksUnderTheHeadingsItWasAskedWith) {
  if (tableMissing()) return;
  std::vector<int> headed;
  std::vector<std::string> codes;
  whileShown([&] {
    TkSeShoKuF& f = *residentForms().kSeShoKuF;
    headed = f.PreviewItems;
    for (const char* text : {"ｺﾏﾂﾅ", "ﾆﾝｼﾞﾝ"}) {
      QTreeWidgetItem* item = searchFirst(text);
      ASSERT_NE(item, nullptr) << text;
      codes.push_back(FoodEntryGet(TkSeShoKuF::RowOfItem(item)).Code);
      f.SelvListFm1->ListView1->setCurrentItem(
          f.SelvListFm1->ListView1->topLevelItem(f.SelvListFm1->Count() - 1));
      pick(f.ListV3, item);
    }
    f.OkBtn->click();
  });
  form_->ShokuSelMode = 1;  // several foods, no amount asked
  form_->AmountText = "-1";
  const TEiyouSelRec sel{2, {5, 3}, {}, {}};
  const Dialogs::Answer a = kSeShoKuForm.ask({}, TFoodSearchArgs{form_.get(), sel});
  EXPECT_EQ(a.code, Dialogs::Ok);
  EXPECT_EQ(headed, (std::vector<int>{5, 3}));
  EXPECT_EQ(form_->Headings, sel);
  const auto codesOf = [](const std::vector<TSelvRow>& rows) {
    std::vector<std::string> out;
    for (const TSelvRow& r : rows) out.push_back(r.Code);
    return out;
  };
  EXPECT_EQ(codesOf(kSeShoKuForm.resultOf(a)), codes);
  Dialogs::setNextAnswer(Dialogs::Ok);
  EXPECT_EQ(codesOf(kSeShoKuForm.resultOf(kSeShoKuForm.ask({}, TFoodSearchArgs{form_.get(), sel}))), codes);
  EXPECT_TRUE(kSeShoKuForm.resultOf(kSeShoKuForm.ask({})).empty());
}

TEST_F(FoodSearch2020, SeveralFoodsIntoATreeInListOrder) {
  if (tableMissing()) return;
  std::vector<std::string> codes;
  std::vector<int> counts;
  whileShown([&] {
    TkSeShoKuF& f = *residentForms().kSeShoKuF;
    for (const char* text : {"ｺﾏﾂﾅ", "ﾆﾝｼﾞﾝ", "ﾀﾏﾈｷﾞ"}) {
      QTreeWidgetItem* item = searchFirst(text);
      ASSERT_NE(item, nullptr) << text;
      codes.push_back(FoodEntryGet(TkSeShoKuF::RowOfItem(item)).Code);
      counts.push_back(FoodEntryGet(TkSeShoKuF::RowOfItem(item)).UseCount);
      f.SelvListFm1->ListView1->setCurrentItem(
          f.SelvListFm1->ListView1->topLevelItem(f.SelvListFm1->Count() - 1));
      pick(f.ListV3, item);
    }
    EXPECT_TRUE(f.SelvPanel->isVisible());
    EXPECT_EQ(f.SelvListFm1->Count(), 3);
    f.SelvListFm1->DropRow(2, 0);  // the last onto the first: it goes second
    f.OkBtn->click();
  });
  ASSERT_TRUE(PickFoodLocate(1, -1, TEiyouSelRec{}));
  ASSERT_EQ(codes.size(), 3u);
  EXPECT_EQ(dataModule().TblFd.fieldByName("食品ｺ-ﾄﾞ").asString(), codes[0]);
  KonTree tree;
  TreeRootSet(tree, "献立");
  TNodeDataRec dish;
  dish.Line.Name = "和え物";
  dish.Line.MJNO = 301;
  KonTreeNode* group = tree.AddChild(tree.First(), KonNodeKind::Group, "和え物", dish);
  tree.Select(group);
  PickedFoods2Tree(tree);
  ASSERT_EQ(group->ChildCount(), 3);
  const std::vector<std::string> order = {codes[0], codes[2], codes[1]};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(group->Child(i)->Data.Line.Code.str(), order[static_cast<std::size_t>(i)]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(FoodEntryFind(codes[static_cast<std::size_t>(i)]).UseCount, counts[static_cast<std::size_t>(i)] + 1);

  // The tree helpers pick through the same form once the hook is in.
  screens::pickFoods.install(PickFoodsForTree);
  whileShown([] {
    Dialogs::setNextText("10");  // the tree asks the amount with the calculator
    pick(residentForms().kSeShoKuF->ListV3, searchFirst("ｺﾏﾂﾅ"));
    residentForms().kSeShoKuF->OkBtn->click();
  });
  const int before = group->ChildCount();
  tree.Select(group);
  EXPECT_TRUE(TreeShokuhinPick(tree, TEiyouSelRec{}));
  EXPECT_EQ(group->ChildCount(), before + 1);
  screens::pickFoods.uninstall();
}

TEST_F(FoodSearch2020, FindsATextThatOnlyTheReadingHolds) {
  if (tableMissing()) return;
  int target = -1;
  std::string reading;
  for (int i = 0; i < foodIndex().FoodIdxCount && target < 0; ++i) {
    const TFoodIdxRec& f = foodIndex().FoodIdx[static_cast<std::size_t>(i)];
    const std::string whole = f.Reading.str();
    const std::string r = whole.substr(0, 4);
    // Not cut before a voiced mark, which belongs to the kana before it.
    const bool cutMark = whole.size() > 4 && (static_cast<unsigned char>(whole[4]) == 0xDE ||
                                              static_cast<unsigned char>(whole[4]) == 0xDF);
    if (r.size() == 4 && !cutMark && !FoodTextMatch(f.StdName.str(), r) && !FoodTextMatch(f.FacilityName.str(), r)) {
      target = i;
      reading = r;
    }
  }
  ASSERT_GE(target, 0);
  searchFirst(reading.c_str());
  bool found = false;
  for (int i = 0; i < form_->ListV3->topLevelItemCount(); ++i)
    found = found || TkSeShoKuF::RowOfItem(form_->ListV3->topLevelItem(i)) == target;
  EXPECT_TRUE(found) << reading;
  // A half-width text with the long vowel mark finds full-width names.
  searchFirst("ｶﾚｰ");
  EXPECT_GT(form_->ListV3->topLevelItemCount(), 0);
}

// Enter in the search box runs the search and clears nothing.
TEST_F(FoodSearch2020, TypingAKeyAndEnterListsTheFoods) {
  if (tableMissing()) return;
  TkSeShoKuF& f = shownOnSearchPage();
  QLineEdit* edit = f.SeStrCbx->lineEdit();
  edit->setFocus();
  commitText(QStringLiteral(u"しろさけ"), edit);
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(f.SeStrCbx->currentText(), QStringLiteral(u"しろさけ"));
  ASSERT_GT(f.ListV3->topLevelItemCount(), 0);
  bool salmon = false;
  for (int i = 0; i < f.ListV3->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = f.ListV3->topLevelItem(i);
    salmon = salmon || it->text(0).contains(QStringLiteral(u"しろさけ")) || it->text(3).contains(QStringLiteral(u"しろさけ"));
  }
  EXPECT_TRUE(salmon);
  EXPECT_TRUE(f.isVisible());
  f.hide();
}

// Everyday names are written otherwise in the 2020 table ("ほうれん草" is
// "ほうれんそう", "だいこんおろし" is "だいこん 根 皮なし 生 おろし"): the
// search also goes by how the typed text reads; with nothing found it says so.
TEST_F(FoodSearch2020, EverydayNamesFindTheirFoodsByTheReadingAndNothingFoundIsSaid) {
  if (tableMissing()) return;
  TkSeShoKuF& f = shownOnSearchPage();
  struct Case {
    QString typed;
    const char16_t* shown;  // a food whose facility name holds this is listed; null: nothing is
  };
  const Case cases[] = {
      {QStringLiteral(u"ほうれん草"), u"ほうれんそう 葉 通年平均 生"},
      {QStringLiteral(u"ほうれん草"), u"ほうれんそう 葉 冷凍 ゆで"},
      {QStringLiteral(u"だいこんおろし"), u"だいこん 根 皮なし 生 おろし"},
      {QStringLiteral(u"大根おろし"), u"だいこん 根 皮なし 生 おろし汁"},
      {QStringLiteral(u"ぞうきん草"), nullptr},
  };
  for (const Case& c : cases) {
    QLineEdit* edit = f.SeStrCbx->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    commitText(c.typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    bool listed = false;
    for (int i = 0; i < f.ListV3->topLevelItemCount(); ++i)
      listed = listed || (c.shown && f.ListV3->topLevelItem(i)->text(0) == QString::fromUtf16(c.shown));
    if (c.shown) {
      EXPECT_TRUE(listed) << c.typed.toStdString() << " -> " << QString::fromUtf16(c.shown).toStdString();
      EXPECT_TRUE(f.StatusLb->text().isEmpty()) << c.typed.toStdString();
      // Only foods of that reading: no "ほうれん草" lists a radish.
      for (int i = 0; i < f.ListV3->topLevelItemCount(); ++i)
        EXPECT_FALSE(f.ListV3->topLevelItem(i)->text(0).contains(
            c.typed.startsWith(QStringLiteral(u"ほうれん")) ? QStringLiteral(u"だいこん") : QStringLiteral(u"ほうれん")))
            << c.typed.toStdString();
    } else {
      EXPECT_EQ(f.ListV3->topLevelItemCount(), 0) << c.typed.toStdString();
      EXPECT_EQ(f.StatusLb->text(), QStringLiteral(u"「ぞうきん草」に合う食品はありません。"));
    }
  }
  f.hide();
}

// Several foods picked one after another: what is typed right after a pick
// goes into the search box and stays there.
TEST_F(FoodSearch2020, TextTypedRightAfterAPickStays) {
  if (tableMissing()) return;
  TkSeShoKuF& f = *form_;
  f.ShokuSelMode = 1;
  f.AmountText = "0";
  shownOnSearchPage();
  f.SeStrCbx->lineEdit()->setFocus();
  commitText(QStringLiteral(u"にんじん"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_GT(f.ListV3->topLevelItemCount(), 0);
  for (const QString& next : {QStringLiteral(u"たまねぎ"), QStringLiteral(u"キャベツ")}) {
    Dialogs::setNextText("50");  // the calculator's amount
    pick(f.ListV3, f.ListV3->currentItem());
    QApplication::processEvents();
    commitText(next);
    EXPECT_EQ(f.SeStrCbx->currentText(), next);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_GT(f.ListV3->topLevelItemCount(), 0) << next.toStdString();
  }
  EXPECT_EQ(f.SelvListFm1->Count(), 2);
  f.hide();
}

// The favourites' hint shows on the page the form opens on, not only after a page change.
TEST_F(FoodSearch2020, TheFavouritesHintShowsWhenTheFormOpensOnThem) {
  TkSeShoKuF& f = *form_;
  {
    const QSignalBlocker quiet(f.PageControl1);
    f.PageControl1->setCurrentIndex(0);
  }
  f.StatusLb->clear();
  f.show();
  EXPECT_EQ(f.StatusLb->text(), QStringLiteral(u"人気で2で、探せなければ「食品群別」で"));
  f.hide();
  {
    const QSignalBlocker quiet(f.PageControl1);
    f.PageControl1->setCurrentIndex(1);
  }
  f.show();
  EXPECT_TRUE(f.StatusLb->text().isEmpty());
  f.hide();
}

// Two foods a user named alike are still two: the lists show each one's
// code beside its name, and the food asked for is the one shown.
TEST_F(FoodSearch2020, FoodsNamedAlikeAreToldApartByTheirCodes) {
  if (tableMissing()) return;
  int dry = -1, boiled = -1;
  for (int i = 0; i < foodIndex().FoodIdxCount; ++i) {
    if (foodIndex().FoodIdx[static_cast<std::size_t>(i)].Code.str() == "01045") dry = i;
    if (foodIndex().FoodIdx[static_cast<std::size_t>(i)].Code.str() == "01046") boiled = i;
  }
  ASSERT_GE(dry, 0);
  ASSERT_GE(boiled, 0);
  TFoodIdxRec& a = foodIndex().FoodIdx[static_cast<std::size_t>(dry)];
  TFoodIdxRec& b = foodIndex().FoodIdx[static_cast<std::size_t>(boiled)];
  const TFoodIdxRec savedA = a, savedB = b;
  b.FacilityName = a.FacilityName;  // the user made the names equal
  b.StdName = a.StdName;
  form_->Activate();
  searchFirst("手延そうめん");
  std::set<QString> rows;
  for (int i = 0; i < form_->ListV3->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = form_->ListV3->topLevelItem(i);
    const int row = TkSeShoKuF::RowOfItem(it);
    if (row == dry || row == boiled) rows.insert(it->text(0) + u'|' + it->text(2));
  }
  EXPECT_EQ(rows.size(), 2u) << "two foods, two rows that differ";
  form_->Code2Form(b.Code);
  ASSERT_NE(form_->LBox3->currentItem(), nullptr);
  EXPECT_EQ(sj::fromQ(form_->LBox3->currentItem()->text()), b.StdName.str() + "  01046");
  form_->Code2Form(a.Code);
  ASSERT_NE(form_->LBox3->currentItem(), nullptr);
  EXPECT_EQ(sj::fromQ(form_->LBox3->currentItem()->text()), a.StdName.str() + "  01045");
  a = savedA;
  b = savedB;
}

TEST_F(FoodSearch2020, Code2FormOpensTheGroupPageOnAFoodThatIsNoFavourite) {
  if (tableMissing()) return;
  form_->Activate();
  // The last vegetable of the table, which nobody has picked.
  int row = -1;
  for (int i = 0; i < foodIndex().FoodIdxCount; ++i)
    if (foodIndex().FoodIdx[static_cast<std::size_t>(i)].Group == 6 && foodIndex().FoodIdx[static_cast<std::size_t>(i)].UseCount == 0) row = i;
  ASSERT_GE(row, 0);
  const TFoodIdxRec veg = FoodEntryGet(row);
  form_->Code2Form(veg.Code);
  EXPECT_EQ(form_->PageControl1->currentIndex(), 1);
  EXPECT_EQ(form_->SMBtn1->PressedCell(), 6);
  ASSERT_NE(form_->LBox3->currentItem(), nullptr);
  EXPECT_EQ(sj::fromQ(form_->LBox3->currentItem()->text()), veg.StdName.str() + "  " + veg.Code.str());
  // The name tree takes the blanks of the 2020 names as separators.
  EXPECT_GT(form_->TreeView3->topLevelItemCount(), 0);
  EXPECT_LT(form_->TreeView3->topLevelItemCount(), form_->LBox3->count());
  // A favourite is shown on the favourites page.
  foodIndex().FoodIdx[static_cast<std::size_t>(row)].UseCount = 2;
  form_->Code2Form(veg.Code);
  EXPECT_EQ(form_->PageControl1->currentIndex(), 0);
  ASSERT_NE(form_->ListV1->currentItem(), nullptr);
  EXPECT_EQ(TkSeShoKuF::RowOfItem(form_->ListV1->currentItem()), row);
  foodIndex().FoodIdx[static_cast<std::size_t>(row)].UseCount = 0;
}

// Two favourites of one facility name: each code opens on its own row.
TEST_F(FoodSearch2020, Code2FormFindsTheFoodByCodeAmongTwins) {
  if (tableMissing()) return;
  form_->Activate();
  const int a = FoodIdxOfCode("01088"), b = FoodIdxOfCode("01083");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  TFoodIdxRec& ra = foodIndex().FoodIdx[static_cast<std::size_t>(a)];
  TFoodIdxRec& rb = foodIndex().FoodIdx[static_cast<std::size_t>(b)];
  const TFoodIdxRec keptA = ra, keptB = rb;
  rb.FacilityName = ra.FacilityName;
  ra.UseCount = 5;
  rb.UseCount = 5;
  for (int row : {a, b}) {
    form_->Code2Form(foodIndex().FoodIdx[static_cast<std::size_t>(row)].Code.str());
    EXPECT_EQ(form_->PageControl1->currentIndex(), 0);
    ASSERT_NE(form_->ListV1->currentItem(), nullptr);
    EXPECT_EQ(TkSeShoKuF::RowOfItem(form_->ListV1->currentItem()), row);
  }
  ra = keptA;
  rb = keptB;
}

// After a pick the preview names the amount taken, and its values are those of that amount.
TEST_F(FoodSearch2020, ThePreviewOfAPickShowsTheValuesOfItsAmount) {
  if (tableMissing()) return;
  const int row = FoodIdxOfCode("01088");
  ASSERT_GE(row, 0);
  form_->PreviewRow(row);
  EXPECT_EQ(form_->AmountLb->text().trimmed(), QStringLiteral("100.0 g"));
  std::vector<double> per100;
  for (int c = 0; c < form_->PreviewGrid->ColCount(); ++c) per100.push_back(LooseToDouble(form_->PreviewGrid->Cells(c, 1)));
  ASSERT_GT(per100.at(0), 0);
  form_->ShokuSelMode = 1;
  form_->AmountText = "0";
  Dialogs::setNextText("80");
  form_->PickRow(row);
  EXPECT_EQ(form_->AmountLb->text().trimmed(), QStringLiteral("80.0 g"));
  for (int c = 0; c < form_->PreviewGrid->ColCount(); ++c)
    EXPECT_NEAR(LooseToDouble(form_->PreviewGrid->Cells(c, 1)), per100[static_cast<std::size_t>(c)] * 0.8,
                std::max(0.01, per100[static_cast<std::size_t>(c)] * 0.01))
        << c;
}

// An opening of the search shows no food from before: the line above the
// grid and the grid's values are emptied together, or, when the opening is
// positioned on a food of the favourites, both show that food.
TEST_F(FoodSearch2020, AnOpeningPreviewsNoEarlierFood) {
  if (tableMissing()) return;
  const int earlier = FoodIdxOfCode("01088"), located = FoodIdxOfCode("01083");
  ASSERT_GE(earlier, 0);
  ASSERT_GE(located, 0);
  TFoodIdxRec& r = foodIndex().FoodIdx[static_cast<std::size_t>(located)];
  const TFoodIdxRec kept = r;
  r.UseCount = 5;  // a favourite: the opening previews it
  struct Case {
    const char* what;
    const char* code;  // where the opening is positioned; "" none
    int shown;         // the row previewed after the opening; -1 none
  };
  const std::string locatedCode = r.Code.str();
  const Case cases[] = {{"opened again", "", -1}, {"opened on a favourite", locatedCode.c_str(), located}};
  for (const Case& c : cases) {
    form_->PreviewRow(earlier, 80);
    if (*c.code) form_->Code2Form(c.code);
    form_->Activate();
    const TFoodIdxRec shown = c.shown >= 0 ? FoodEntryGet(c.shown) : TFoodIdxRec{};
    EXPECT_EQ(sj::fromQ(form_->StdNameLb->text()), shown.StdName.str()) << c.what;
    EXPECT_EQ(sj::fromQ(form_->FacilityNameLb->text()), shown.FacilityName.str()) << c.what;
    EXPECT_EQ(form_->AmountLb->text().trimmed(), c.shown >= 0 ? QStringLiteral("100.0 g") : QString()) << c.what;
    EXPECT_EQ(form_->LastPreviewed.Code.str(), shown.Code.str()) << c.what;
    bool anyValue = false;
    for (int col = 0; col < form_->PreviewGrid->ColCount(); ++col)
      anyValue = anyValue || !form_->PreviewGrid->Cells(col, 1).empty();
    EXPECT_EQ(anyValue, c.shown >= 0) << c.what;
  }
  r = kept;
}

TEST_F(FoodSearch2020, FacilityNameChangeWritesTheTableAndTheIndex) {
  if (tableMissing()) return;
  const int row = FoodIdxOfCode("01088");
  ASSERT_GE(row, 0);
  form_->PreviewRow(row);
  Dialogs::Answer yes;
  yes.code = Dialogs::Ok;
  yes.text = "ごはん";
  yes.reading = "ｺﾞﾊﾝ";
  Dialogs::setNextAnswer(yes);
  form_->SnameHenkouClick();
  EXPECT_EQ(foodIndex().FoodIdx[static_cast<std::size_t>(row)].FacilityName.str(), "ごはん");
  EXPECT_EQ(foodIndex().FoodIdx[static_cast<std::size_t>(row)].Reading.str(), "ｺﾞﾊﾝ");
  const TFoodIdxRec stored = FoodEntryRead(dataModule().TblFd, "01088");
  EXPECT_EQ(stored.FacilityName.str(), "ごはん");
  EXPECT_EQ(stored.Reading.str(), "ｺﾞﾊﾝ");
  // From a tree: every node of the food takes the name; "中止" changes nothing.
  KonTree tree;
  TreeRootSet(tree, "献立");
  TZaiLineRec l;
  l.Name = "ごはん";
  l.Code = "01088";
  l.Amount = 150;
  KonTreeNode* a = TreeShokuhinNodeAdd(tree, tree.First(), l);
  TreeShokuhinNodeAdd(tree, tree.First(), l);
  tree.Select(a);
  yes.text = "白飯";
  Dialogs::setNextAnswer(yes);
  EXPECT_TRUE(ShowSnameHenkou(tree));
  EXPECT_EQ(tree.First()->Child(0)->Data.Line.Name.str(), "白飯");
  EXPECT_EQ(tree.First()->Child(1)->Data.Line.Name.str(), "白飯");
  Dialogs::setNextAnswer(Dialogs::Cancel);
  EXPECT_FALSE(ShowSnameHenkou(tree));
  EXPECT_EQ(FoodEntryRead(dataModule().TblFd, "01088").FacilityName.str(), "白飯");
}

// ---------------------------------------------------------------- the gallery

void save(QWidget& w, const char* name) {
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QString::fromStdString(testtools::galleryDir() + "/" + name)));
}

TEST_F(FoodSearch2020, Gallery) {
  const QFont oldFont = QApplication::font();
  QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  ASSERT_TRUE(LoadNutrientItems(std::string(ORTALIN_SOURCE_DIR) + "/data/" + cp932::toUtf8(NutrientItemFileName)));
  TkSeShoKuF& f = *form_;
  f.ShokuSelMode = 1;
  f.AmountText = "-1";
  f.show();
  QApplication::processEvents();
  for (int i = 0; i < std::min(foodIndex().FoodIdxCount, 40); i += 3) foodIndex().FoodIdx[static_cast<std::size_t>(i)].UseCount += 1;
  for (int i = 0; i < std::min(foodIndex().FoodIdxCount, 3); ++i) f.PickRow(i * (foodIndex().FoodIdxCount > 100 ? 97 : 1));
  f.PageControl1->setCurrentIndex(0);
  f.FavouritesFill();
  f.PreviewRow(std::min(foodIndex().FoodIdxCount - 1, 3));
  save(f, "Planning_TkSeShoKuF_favourites.png");
  f.SMBtn1->PressCell(6);
  f.PageControl1->setCurrentIndex(1);
  f.GroupPageFill();
  if (f.TreeView3->topLevelItemCount() > 2) f.TreeView3->expandItem(f.TreeView3->topLevelItem(2));
  save(f, "Planning_TkSeShoKuF_groups.png");
  f.PageControl1->setCurrentIndex(2);
  f.SeStrCbx->setEditText(sj::toQ("ｶﾚｰ"));
  f.SearchFill();
  if (f.ListV3->topLevelItemCount() == 0) {
    f.SeStrCbx->setEditText(sj::toQ("こめ"));
    f.SearchFill();
  }
  save(f, "Planning_TkSeShoKuF_search.png");
  f.hide();
  LoadNutrientItemsFromText("");
  for (int i = 0; i < std::min(foodIndex().FoodIdxCount, 40); i += 3) foodIndex().FoodIdx[static_cast<std::size_t>(i)].UseCount -= 1;

  TkBunruiF b;
  b.Edit1->setText(sj::toQ("揚げ物,肉,主菜,大皿"));
  b.show();
  save(b, "Planning_TkBunruiF.png");

  const std::string dir = cp932::fromUtf8(settings_->path()) + "/photos/";
  QDir().mkpath(syspath::toQ(dir));
  const char* names[] = {"ｶﾚｰ.bmp", "ｺﾛｯｹ.jpg", "ﾗｰﾒﾝ.jpg", "ﾕﾌﾞ.bmp", "ｻﾗﾀﾞ.bmp", "ﾄﾝｶﾂ.jpg", "ｵﾑﾚﾂ.bmp"};
  for (int i = 0; i < 7; ++i) {
    QImage img(120, 90, QImage::Format_RGB32);
    img.fill(QColor::fromHsv(i * 50, 160, 230));
    QPainter p(&img);
    p.setBrush(QColor::fromHsv(i * 50 + 25, 200, 160));
    p.drawEllipse(QRect(20, 15, 80, 60));
    p.end();
    img.save(syspath::toQ(dir + names[i]), i % 2 ? "JPG" : "BMP");
  }
  TImgSelOneF pickForm;
  pickForm.TImgSelFm1->FmInit(dir, "ｶﾚｰ.bmp", 1, 1, 0);
  pickForm.show();
  save(pickForm, "Planning_TImgSelOneF.png");
  TImgOneFm* browser = pickForm.TImgSelFm1->TImgOneFm1;
  browser->Zm_Open("[1 / 0]", dir + "ｺﾛｯｹ.jpg");
  save(pickForm, "Planning_TImgSelOneF_zoom.png");
  QApplication::setFont(oldFont);
}

}  // namespace

TEST_F(FoodSearch2020, TheFacilityNameDialogRefusesAnEmptyName) {
  if (tableMissing()) return;
  const TFoodIdxRec entry = FoodEntryFind("01088");
  // The suite's one data folder may hold a name another test gave the food.
  const std::string stored = FoodEntryRead(dataModule().TblFd, "01088").FacilityName.str();
  ASSERT_NE(residentForms().kSnameHenkouF, nullptr);
  residentForms().kSnameHenkouF->Setup(entry);
  residentForms().kSnameHenkouF->show();
  residentForms().kSnameHenkouF->SnameEd->setText(QStringLiteral("  "));
  Dialogs::clearHistory();
  residentForms().kSnameHenkouF->OkBtn->click();
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, "施設食品名を入力して下さい。");
  EXPECT_TRUE(residentForms().kSnameHenkouF->isVisible());
  EXPECT_EQ(residentForms().kSnameHenkouF->result(), 0);
  residentForms().kSnameHenkouF->hide();
  // A scripted empty answer changes nothing either.
  Dialogs::Answer blank;
  blank.code = Dialogs::Ok;
  blank.text = "";
  blank.reading = "ｺﾞﾊﾝ";
  Dialogs::setNextAnswer(blank);
  TFoodIdxRec e = entry;
  EXPECT_FALSE(SnameHenkouAsk(e));
  EXPECT_EQ(FoodEntryRead(dataModule().TblFd, "01088").FacilityName.str(), stored);
}

// The preview's values stand under the headings the opening wrote: a nutrient
// selection changed after the opening (another diet type shown elsewhere, or a
// shorter one) neither moves a value under another item's heading nor reads
// past the selection.
TEST_F(FoodSearch2020, ThePreviewsValuesFollowItsHeadingsNotALaterSelection) {
  if (tableMissing()) return;
  const int row = FoodIdxOfCode("01088");
  ASSERT_GE(row, 0);
  const std::string code = foodIndex().FoodIdx[static_cast<std::size_t>(row)].Code.str();
  const struct {
    const char* name;
    TEiyouSelRec later;
  } cases[] = {
      {"the same items in another order", {3, {3, 2, 1}, {}, {}}},
      {"a shorter selection", {1, {3}, {}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form_->Headings = {3, {1, 2, 3}, {}, {}};
    form_->Activate();
    ASSERT_EQ(form_->PreviewGrid->ColCount(), 3);
    form_->Headings = c.later;
    form_->PreviewRow(row);
    for (int col = 0; col < 3; ++col)
      EXPECT_EQ(form_->PreviewGrid->Cells(col, 1), FloatText(ShokuhinSeibunGet(code, col + 1))) << "column " << col;
  }
}
