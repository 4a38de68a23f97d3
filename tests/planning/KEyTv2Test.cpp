// Two day menus side by side: the roots exchanged and stored with their
// photos, a dish against a whole menu, the abort, and a second save that fails.
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QFile>

#include "core/menus/KonValFanc.h"
#include "forms/KonTreeView.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KEyTv2.h"
#include "tests/planning/WeekFixture.h"

using namespace testtools;

namespace {

class KEyTv2 : public WeekFixture {
 protected:
  void SetUp() override {
    WeekFixture::SetUp();
    // Monday's lunch is the photo menu alone.
    const int older = KonDayFind("昼", "常食", first + 1, 1);
    if (older != photoLink) KonDelete(older, 1);
    a = KonDayKeyMake("昼", "常食", photoLink, 1, first + 1);  // the lunch with the photo
    b = KonDayKeyMake("昼", "常食", 0, 1, first + 2);
    b.Link = KonDayLinkGet(b);
    ASSERT_GT(b.Link, 0);
  }
  std::string dish(int link) {
    KonTree t;
    KonLoad2Tree(t, link, 1);
    return t.First() && t.First()->ChildCount() ? t.First()->Child(0)->Caption : "";
  }
  std::vector<std::string> tables() {
    std::vector<std::string> all = f.dump("KDay");
    for (const std::string& r : f.dump("KDays")) all.push_back(r);
    return all;
  }
  std::string photoOf(int link) { return KonHeadRead(link, 1).Memo2; }
  void swapRoots(TKEyTv2F& w) {
    w.EyTvFm1->MinTree.Select(w.EyTvFm1->MinTree.First());
    w.EyTvFm2->MinTree.Select(w.EyTvFm2->MinTree.First());
    Dialogs::setNextAnswer(Dialogs::Ok);  // "はい"
    w.KoukanBtnClick();
  }
  TKonDayKey a, b;
};

TEST_F(KEyTv2, RootsExchangedAndStoredSwapTheMenusAndThePhotos) {
  TKEyTv2F w;
  w.FormDisp0(a, b);
  EXPECT_EQ(w.LinkA(), photoLink);
  EXPECT_EQ(w.LinkB(), b.Link);
  swapRoots(w);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_NE(Dialogs::history()[0].text.find("交換してよろしいですか？"), std::string::npos);
  EXPECT_TRUE(w.PhotoCkBox->isChecked());
  ASSERT_TRUE(w.TourokuBtnClick());
  EXPECT_EQ(dish(photoLink), "主菜2昼");
  EXPECT_EQ(dish(b.Link), "写真の皿");
  // The photo went with its dish to Tuesday, under Tuesday's name.
  EXPECT_EQ(photoOf(photoLink), "");
  const std::string moved = photoOf(b.Link);
  ASSERT_FALSE(moved.empty());
  EXPECT_TRUE(QFile::exists(syspath::toQ(syspath::join(ImageFolderOfKind(1), moved))));
}

// The captions of a frame's dishes (the root's children), in order.
std::vector<std::string> dishesOf(TEyTvFm& f) {
  std::vector<std::string> out;
  const KonTreeNode* r = f.MinTree.First();
  for (int i = 0; r && i < r->ChildCount(); ++i) out.push_back(r->Child(i)->Caption);
  return out;
}

TEST_F(KEyTv2, ADishAgainstTheOtherRootIsExchangedWithTheWholeMenu) {
  struct Case {
    const char* what;
    bool dishOnTheLeft;
  };
  // The second case starts from the menus the first one stored.
  for (const Case c : {Case{"a dish of the left against the right root", true},
                       Case{"the left root against a dish of the right", false}}) {
    TKEyTv2F w;
    w.FormDisp0(a, b);
    TEyTvFm& dishSide = c.dishOnTheLeft ? *w.EyTvFm1 : *w.EyTvFm2;
    TEyTvFm& menuSide = c.dishOnTheLeft ? *w.EyTvFm2 : *w.EyTvFm1;
    const std::vector<std::string> dishes = dishesOf(dishSide), menu = dishesOf(menuSide);
    ASSERT_GE(dishes.size(), 1u) << c.what;
    ASSERT_GE(menu.size(), 1u) << c.what;
    const std::string menuTitle = menuSide.MinTree.First()->Caption;
    dishSide.MinTree.Select(dishSide.MinTree.First()->Child(0));
    menuSide.MinTree.Select(menuSide.MinTree.First());
    Dialogs::clearHistory();
    Dialogs::setNextAnswer(Dialogs::Ok);  // "はい"
    w.KoukanBtnClick();
    ASSERT_EQ(Dialogs::history().size(), 1u) << c.what;
    EXPECT_NE(Dialogs::history()[0].text.find("交換してよろしいですか？"), std::string::npos) << c.what;
    // The dish's place holds the other menu's dishes; the other menu, its
    // title kept, holds the dish alone.
    std::vector<std::string> expected = menu;
    expected.insert(expected.end(), dishes.begin() + 1, dishes.end());
    EXPECT_EQ(dishesOf(dishSide), expected) << c.what;
    EXPECT_EQ(dishesOf(menuSide), std::vector<std::string>{dishes[0]}) << c.what;
    EXPECT_EQ(menuSide.MinTree.First()->Caption, menuTitle) << c.what;
    EXPECT_FALSE(w.PhotoCkBox->isChecked()) << c.what;
    ASSERT_TRUE(w.TourokuBtnClick()) << c.what;
    const int dishLink = c.dishOnTheLeft ? photoLink : b.Link, menuLink = c.dishOnTheLeft ? b.Link : photoLink;
    EXPECT_EQ(dish(dishLink), menu[0]) << c.what;
    EXPECT_EQ(dish(menuLink), dishes[0]) << c.what;
    // The photos stay with their rows.
    EXPECT_EQ(photoOf(photoLink), "lunch.png") << c.what;
  }
  // Nothing selected on one side: no question at all.
  TKEyTv2F w;
  w.FormDisp0(a, b);
  Dialogs::clearHistory();
  w.EyTvFm1->MinTree.Select(w.EyTvFm1->MinTree.First());
  w.EyTvFm2->MinTree.Select(nullptr);
  w.KoukanBtnClick();
  EXPECT_TRUE(Dialogs::history().empty());
}

TEST_F(KEyTv2, AbortStoresNothingAndAFailingSecondSaveTakesTheFirstBack) {
  const std::vector<std::string> before = tables();
  // Abort through the entry: false, nothing stored, the keys name the shown menus.
  TKonDayKey ka = a, kb = b;
  ka.Link = 0;
  Dialogs::setNextAnswer(Dialogs::Abort);
  EXPECT_FALSE(ShowKEyTv2(ka, kb, TEiyouSelRec{}));
  EXPECT_EQ(ka.Link, photoLink);
  EXPECT_EQ(kb.Link, b.Link);
  EXPECT_EQ(tables(), before);

  // The second side cannot be stored: the first side's save is taken back, the photos stay.
  TKEyTv2F w;
  w.FormDisp0(a, b);
  swapRoots(w);
  w.EyTvFm2->DayLink = 0;
  w.EyTvFm2->DayKey.ShubetsuText = "";
  EXPECT_FALSE(w.TourokuBtnClick());
  EXPECT_EQ(tables(), before);
  EXPECT_EQ(photoOf(photoLink), "lunch.png");
  EXPECT_TRUE(QFile::exists(syspath::toQ(photoFile)));
}

// A photo exchange that cannot be written stores neither menu and says so:
// the menus never go to the other positions while the photos stay behind.
TEST_F(KEyTv2, APhotoExchangeThatFailsStoresNeitherMenuAndSaysSo) {
  const std::vector<std::string> before = tables();
  TKEyTv2F w;
  w.FormDisp0(a, b);
  swapRoots(w);
  ASSERT_TRUE(w.PhotoCkBox->isChecked());
  // Tuesday's row cannot take its new photo name.
  f.db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON \"KDay\" WHEN OLD.\"献立Link\" = " + std::to_string(b.Link) +
            " AND NEW.\"メモ２\" IS NOT OLD.\"メモ２\" BEGIN SELECT RAISE(ABORT, 'full'); END");
  Dialogs::clearHistory();
  const bool stored = w.TourokuBtnClick();
  f.db.exec("DROP TRIGGER refuse");
  EXPECT_FALSE(stored);
  EXPECT_EQ(tables(), before);
  EXPECT_EQ(photoOf(photoLink), "lunch.png");
  EXPECT_TRUE(QFile::exists(syspath::toQ(photoFile)));
  EXPECT_EQ(w.LinkA(), photoLink);
  EXPECT_EQ(w.LinkB(), b.Link);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_NE(Dialogs::history()[0].text.find("料理写真"), std::string::npos) << Dialogs::history()[0].text;
}

}  // namespace

namespace {

// A right click where either tree has no node leads the pointer to "戻る";
// on a node it opens the node's pop-up and leaves the pointer alone.
TEST_F(KEyTv2, ARightClickOnAnEmptyPlaceOfATreePointsToTheWayOut) {
  TKEyTv2F w;
  w.FormDisp0(a, b);
  w.resize(900, 600);
  w.show();
  QApplication::processEvents();
  const QPoint out = w.AbortBtn->mapToGlobal(QPoint(w.AbortBtn->width() / 2, w.AbortBtn->height() / 2));
  for (TEyTvFm* f : {w.EyTvFm1, w.EyTvFm2}) {
    QWidget* vp = f->TVMin->viewport();
    const QPoint empty(vp->width() / 2, vp->height() - 5);  // below the few rows of a menu
    ASSERT_EQ(f->TVMin->indexAt(empty), QModelIndex());
    QCursor::setPos(vp->mapToGlobal(empty));
    QTest::mousePress(vp, Qt::RightButton, {}, empty);
    QTest::mouseRelease(vp, Qt::RightButton, {}, empty);
    EXPECT_EQ(QCursor::pos(), out) << f->objectName().toStdString();
    const QPoint onRoot = f->TVMin->visualRect(f->TVMin->model()->index(0, 0)).center();
    QCursor::setPos(vp->mapToGlobal(onRoot));
    QTest::mousePress(vp, Qt::RightButton, {}, onRoot);
    QTest::mouseRelease(vp, Qt::RightButton, {}, onRoot);
    EXPECT_EQ(QCursor::pos(), vp->mapToGlobal(onRoot)) << f->objectName().toStdString();
    f->PpMenu1->hide();
  }
  w.done(Dialogs::Abort);
}

}  // namespace
