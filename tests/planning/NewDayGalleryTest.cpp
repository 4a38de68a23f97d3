// Pictures of the new-day-menu screens for a person to look at (build/gallery/):
// the reference wizard with its three candidates, the dish-slot wizard with two
// slots filled, the simple-menu palette over the weekly table and the photo
// board of the week.
#include <QApplication>
#include <QComboBox>
#include <QFont>

#include "core/menus/KDumy.h"
#include "core/data/FoodIdx.h"
#include "foundation/data/NameNumberRow.h"
#include "planning/seams/Screens.h"
#include "planning/newday/KDayNewMake.h"
#include "planning/newday/KDayNewSanshou.h"
#include "planning/newday/KonKani.h"
#include "planning/newday/KonWeekSetImg0.h"
#include "planning/newday/ModSel.h"
#include "planning/pickers/IMGsel.h"
#include "planning/week/Week.h"
#include "tests/planning/WeekFixture.h"

namespace testtools {
namespace {

// Puts each screen into a fixed state on the fixture's database, grabs it and writes a PNG into
// the gallery folder. The one thing checked is that the picture was saved, so a wrong layout shows
// up only to a person looking. Much of the input goes through program-wide objects set before a
// screen is filled, which is why the test's order matters.
class NewDayGallery : public WeekFixture {
 protected:
  void SetUp() override {
    WeekFixture::SetUp();
    // The font is application-wide, so the old one is kept here for TearDown to put back.
    oldFont_ = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
    dataFolder().InitxtDir = syspath::fromSys(initxt_.path().toStdString());
    FoodValueCacheLoad(f.db, foodIndex().FoodValues);
  }
  // Clears the program-wide state while the fixture is still up; the base teardown runs last,
  // mirroring SetUp.
  void TearDown() override {
    seams::uninstallAll();
    KDumyF().Handover.Clear();
    sanshouSeed().reset();
    QApplication::setFont(oldFont_);
    WeekFixture::TearDown();
  }
  // Stores a module with two foods under one root, F4 at a quarter of the given weight: 150 g of
  // F1 brings 37.5 g of F4. The save's result serves as the module's number later.
  int module(const std::string& name, const std::string& photo, const char* code, double grams) {
    KonTree t;
    KonTreeNode* root = treeRoot(t, name);
    treeFood(t, root, std::string("食品") + code, grams, code);
    treeFood(t, root, "食品F4", grams / 4, "F4");
    TcKon k;
    InitMenuRecord(k);
    k.KonName = name;
    k.KonShubetsu = "主食";
    k.Memo = "作り方";
    k.Memo2 = photo;
    return KonSaveFromCtrl(k, t, 2, 0);
  }
  static void save(QWidget& w, const char* name) {
    // Lets pending layout and paint events run, so the grab shows the finished window.
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QString::fromStdString(galleryDir() + "/" + name)));
  }

  QFont oldFont_;
  QTemporaryDir initxt_;
};

TEST_F(NewDayGallery, BothWizardsThePaletteAndThePhotoBoard) {
  QDir().mkpath(syspath::toQ(ImageFolderOfKind(0)));
  // The file name must match the photo name stored with the module below.
  QFile::copy(syspath::toQ(photoFile), syspath::toQ(syspath::join(ImageFolderOfKind(0), "teiban.png")));
  const int teiban = module("朝,常食,定番", "teiban.png", "F1", 150);
  const int sakana = module("焼き魚", "", "F2", 80);
  for (TDateTime d : {EncodeDate(2024, 4, 3), EncodeDate(2024, 3, 27)}) menu("常食", "朝", d, "焼き魚定食", 70, "lunch.png");
  sanshouSeed() = 3;
  {
    // Each window has its own block and is gone before the next screen's data is set.
    TKDayNewSanshouF w;
    w.Prepare({"朝", "常食", "常食", first + 3});
    w.resize(1040, 660);
    w.show();
    save(w, "Planning_TKDayNewSanshouF.png");
    w.hide();
  }
  {
    InitMenuRecord(konSession().RefTcKon);
    KonDayHeadSet(konSession().RefTcKon, "朝", "常食", 1, first + 3);
    TKDayNewMakeF w;
    w.resize(1180, 700);
    w.show();
    QApplication::processEvents();
    w.ModS[0]->AddItems({NameNumberRow("朝,常食,定番", teiban)});
    // Filling a combo box does not emit activated, so the user's choice is imitated by hand.
    emit w.ModS[0]->KonNameCBox->activated(0);
    w.MSel_SeKonCall1(1, sakana);
    save(w, "Planning_TKDayNewMakeF.png");
    w.hide();
  }
  {
    weekView().WeekOpenDate = 0;
    weekView().WeekNoReload = false;
    TWeekFm fm;
    fm.resize(1009, 660);
    fm.FramActivate(2);
    fm.show();
    QApplication::processEvents();
    fm.WeekFmActivate();
    fm.TKonKaniFm1KaniMakeCAll();
    // Ticks go straight into tray 0 of the buffer. Row 6 takes several even with multi false, so
    // columns 1 and 2 both stay ticked.
    for (auto [c, r] : {std::pair{1, 0}, {2, 1}, {3, 2}, {1, 6}, {2, 6}}) KaniTick(fm.TKonKaniFm1->buf, 0, c, r, false);
    fm.TKonKaniFm1->OBonSet();
    save(fm, "Planning_TKonKaniFm.png");
  }
  {
    konSession().WeekStartDate = first;
    weekData().WeekShokuShName = "常食";
    WeekCellsQuery(7, "常食", 1, weekData().WeekCells, first);
    TKonWeekSetImg0F w;
    // The headings are literal text and do not follow first.
    w.FormFill(ImageFolderOfKind(1), WeekImgHeaders({"06/02 日", "06/03 月", "06/04 火", "06/05 水", "06/06 木",
                                                     "06/07 金", "06/08 土"},
                                                    ImageFolderOfKind(1)));
    w.show();
    save(w, "Planning_TKonWeekSetImg0F.png");
    w.hide();
  }
}

}  // namespace
}  // namespace testtools
