// The reference wizard on the week fixture with a standard module named
// "朝,常食,定番" and three past breakfasts of Wednesdays: the candidates,
// the random past menu and its wrapping up-down, the searched menu handed over
// after a window activation, the hand-over photo of the cell kept, and the
// buttons that switch wizards or end them.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include <set>

#include "core/menus/KDumy.h"
#include "foundation/settings/PIni.h"
#include "planning/seams/Screens.h"
#include "planning/newday/KDayNewSanshou.h"
#include "evaluation/tables/shDayDp0.h"
#include "tests/common/ModalHelper.h"
#include "tests/planning/WeekFixture.h"

namespace testtools {
namespace {

class Sanshou : public WeekFixture {
 protected:
  void SetUp() override {
    WeekFixture::SetUp();
    KDumyF().Handover.Clear();
    InitMenuRecord(konSession().RefTcKon);
    KDayNewSanshouForm.install(KDayNewSanshouPresent);
    standard = module("朝,常食,定番", "teiban.png");
    module("昼,常食,定番", "");
    // Wednesdays inside the window of the past menus, one Thursday and one too recent.
    for (TDateTime d : {EncodeDate(2024, 4, 3), EncodeDate(2024, 3, 27), EncodeDate(2024, 3, 20)})
      past.push_back(menu("常食", "朝", d, "焼き魚" + std::to_string(past.size()), 70, past.empty() ? "past.png" : ""));
    menu("常食", "朝", EncodeDate(2024, 4, 4), "木曜", 70);
    menu("常食", "朝", EncodeDate(2024, 5, 22), "近すぎ", 70);
    QFile::copy(syspath::toQ(photoFile), syspath::toQ(syspath::join(ImageFolderOfKind(1), "past.png")));
    sanshouSeed() = 11;
  }
  void TearDown() override {
    seams::uninstallAll();
    sanshouSeed().reset();
    KDumyF().Handover.Clear();
    WeekFixture::TearDown();
  }
  int module(const std::string& name, const std::string& photo) {
    KonTree t;
    KonTreeNode* root = treeRoot(t, name);
    treeFood(t, root, "食品F1", 120, "F1");
    TcKon k;
    InitMenuRecord(k);
    k.KonName = name;
    k.KonShubetsu = "主食";
    k.Memo2 = photo;
    return KonSaveFromCtrl(k, t, 2, 0);
  }
  // A Wednesday of the fixture's week.
  TNewDayCell cell() const { return {"朝", "常食", "常食", first + 3}; }

  int standard = 0;
  std::vector<int> past;
};

TEST_F(Sanshou, CandidatesRandomPastMenuAndWrappingUpDown) {
  TKDayNewSanshouF f;
  f.Prepare(cell());
  EXPECT_EQ(f.TeibanLink(), standard);  // found although its name holds commas
  EXPECT_TRUE(f.OnTeibanBtn->isEnabled());
  EXPECT_EQ(f.SanshouOldKonList.size(), 3u);
  EXPECT_TRUE(f.OnOmakaseBtn->isEnabled());
  EXPECT_FALSE(f.OnSearChBtn->isEnabled());
  EXPECT_FALSE(f.Sg2->Cells(0, 1).empty());
  EXPECT_FALSE(f.Sg2->Cells(0, 2).empty());

  const int firstPick = f.OldKonLink();
  std::set<int> seen;
  for (int i = 0; i < 3; ++i) {
    seen.insert(f.OldKonLink());
    f.OldKonUpDn->stepBy(1);
  }
  EXPECT_EQ(seen, std::set<int>(past.begin(), past.end()));
  EXPECT_EQ(f.OldKonLink(), firstPick);  // three steps wrap round
  f.OldKonUpDn->setValue(0);
  f.OldKonUpDn->stepBy(-1);
  EXPECT_EQ(f.OldKonUpDn->value(), 2);

  // The same seed picks the same menu; the seeds between them pick all three.
  std::set<int> picks;
  for (std::uint32_t s = 1; s <= 30; ++s) {
    sanshouSeed() = s;
    TKDayNewSanshouF g;
    g.Prepare(cell());
    picks.insert(g.OldKonLink());
    if (s == 11) {
      EXPECT_EQ(g.OldKonLink(), firstPick);
    }
  }
  EXPECT_EQ(picks.size(), 3u);
}

TEST_F(Sanshou, SearchedMenuIsHandedOverAfterAnActivation) {
  const int searched = past[1];
  screens::daySearchPick.install([searched](const std::string& diet, int kind, int) {
    EXPECT_EQ(diet, "常食");
    EXPECT_EQ(kind, 1);
    TKEyPicked p;
    p.Link = searched;
    return p;
  });
  TKDayNewSanshouF f;
  f.Prepare(cell());
  f.show();
  QApplication::processEvents();
  f.KdaySearchBtn->click();
  EXPECT_TRUE(f.OnSearChBtn->isEnabled());
  // A child window closing activates the wizard again.
  {
    QDialog child(&f);
    QTimer::singleShot(0, &child, &QDialog::reject);
    child.exec();
  }
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&f, &activate);
  QApplication::processEvents();
  EXPECT_EQ(f.Searched(), searched);
  f.OnSearChBtn->click();
  EXPECT_EQ(f.result(), 1);
  EXPECT_EQ(konSession().KonHandover.Flag, 1);
  EXPECT_EQ(konSession().RefTcKon.KonLink, 0);  // saved as a new menu
  EXPECT_EQ(konSession().RefTcKon.MakeDate, first + 3);
  EXPECT_EQ(konSession().RefTcKon.MealText, "朝");
  EXPECT_EQ(konSession().RefTcKon.KonShubetsu, "常食");
  ASSERT_FALSE(KDumyF().Handover.Empty());
  EXPECT_EQ(KDumyF().Handover.First()->Child(0)->Caption, "焼き魚1");
  EXPECT_EQ(IniReadInt(SanshouSection, SanshouTypeKey, 0), 3);
}

TEST_F(Sanshou, APickedPhotoLeavesTheHandOverPhotoOfTheCell) {
  // The cell holds a menu of a photo alone under its position's name.
  konSession().WeekStartDate = first;
  TAsaYuuRecord pos;
  AsaYuuRecordMake(4, 1, "常食", pos);
  const std::string cellPhoto = PhotoFileName(1, 1, "", first + 3, "常食") + ".png";
  const std::string cellFile = syspath::join(ImageFolderOfKind(1), cellPhoto);
  QFile out(syspath::toQ(cellFile));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("the cell's own");
  out.close();
  ASSERT_GT(KonDayAppend(1, pos, cellPhoto), 0);
  konSession().KonHandover.PhotoName = cellPhoto;

  sanshouSeed().reset();
  TKDayNewSanshouF f;
  f.Prepare(cell());
  while (f.OldKonLink() != past[0]) f.OldKonUpDn->stepBy(1);
  f.show();
  QApplication::processEvents();
  f.OnOmakaseBtn->click();
  ASSERT_EQ(konSession().KonHandover.Flag, 1);
  EXPECT_FALSE(konSession().RefTcKon.Memo2.empty());
  EXPECT_NE(konSession().RefTcKon.Memo2, cellPhoto);
  EXPECT_TRUE(QFile::exists(syspath::toQ(syspath::join(ImageFolderOfKind(1), konSession().RefTcKon.Memo2))));
  QFile kept(syspath::toQ(cellFile));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("the cell's own"));
}

TEST_F(Sanshou, ButtonsThatSwitchOrEnd) {
  KonNewMakeModeSet(1);
  onModal([](QWidget* w) { child<QPushButton>(w, "NextPgCallBtn")->click(); });
  EXPECT_EQ(KDayNewSanshouCall("朝", "常食", "常食", first + 3), 6);
  EXPECT_EQ(KonNewMakeModeGet(), 2);

  onModal([](QWidget* w) { child<QPushButton>(w, "JirikiBtn")->click(); });
  EXPECT_EQ(KDayNewSanshouCall("朝", "常食", "常食", first + 3), 1);
  EXPECT_EQ(konSession().KonHandover.Flag, 0);  // a blank start hands nothing over

  onModal([](QWidget* w) {
    child<QCheckBox>(w, "DispNotCkBox")->setChecked(true);
    w->findChild<TshDayDp0Fm*>()->RetBtn->click();
  });
  EXPECT_EQ(KDayNewSanshouCall("朝", "常食", "常食", first + 3), 3);
  EXPECT_EQ(KonNewMakeModeGet(), 0);
  EXPECT_EQ(konSession().KonHandover.Flag, 0);
}

}  // namespace
}  // namespace testtools
