// The dish-slot wizard on the week fixture with four modules: slots filled
// from the recent list (a name with commas) and from the search, the
// calculator and a window activation in between, the hand-over on "登録",
// the recent-pick file kept to 21 items a slot and read once per opening,
// and the buttons that switch wizards or go back.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QFile>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <map>

#include "core/menus/KDumy.h"
#include "evaluation/tables/shDayDp0.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/grid/SGrid.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/EyH.h"
#include "planning/seams/Screens.h"
#include "planning/newday/KDayNewMake.h"
#include "planning/newday/ModSel.h"
#include "tests/common/ModalHelper.h"
#include "tests/planning/WeekFixture.h"

namespace testtools {
namespace {

class NewMake : public WeekFixture {
 protected:
  void SetUp() override {
    WeekFixture::SetUp();
    dataFolder().InitxtDir = syspath::fromSys(initxt_.path().toStdString());
    KDumyF().Handover.Clear();
    KDayNewMakeForm.install(KDayNewMakePresent);
    gohan = module("朝,常食,ご飯", "a.png", "炊く", "熱い", "F1", 150);
    sakana = module("焼き魚", "", "焼く", "骨", "F2", 80);
    nimono = module("煮物", "", "煮る", "", "F3", 100);
    QDir().mkpath(syspath::toQ(ImageFolderOfKind(0)));
    QFile::copy(syspath::toQ(photoFile), syspath::toQ(syspath::join(ImageFolderOfKind(0), "a.png")));
  }
  void TearDown() override {
    seams::uninstallAll();
    KDumyF().Handover.Clear();
    WeekFixture::TearDown();
  }
  int module(const std::string& name, const std::string& photo, const std::string& recipe, const std::string& caution,
             const char* code, double grams) {
    KonTree t;
    KonTreeNode* root = treeRoot(t, name);
    treeFood(t, root, std::string("食品") + code, grams, code);
    TcKon k;
    InitMenuRecord(k);
    k.KonName = name;
    k.KonShubetsu = "主食";
    k.Memo = recipe;
    k.Memo1 = caution;
    k.Memo2 = photo;
    return KonSaveFromCtrl(k, t, 2, 0);
  }
  TKBoxItems kbox() {
    std::vector<std::string> lines;
    LoadTextFile(lines, InitxtPath(NewMakeKBoxFile));
    return KBoxLinesRead(lines);
  }
  int call() { return KDayNewMakeCall("朝", "常食", "", first + 3); }

  QTemporaryDir initxt_;
  int gohan = 0, sakana = 0, nimono = 0;
};

TEST_F(NewMake, SlotsStayInOrderAndRegisterHandsOverTwoGroups) {
  SaveTextFile(KBoxLinesWrite({std::vector<std::string>{NameNumberRow("朝,常食,ご飯", gohan)}}), InitxtPath(NewMakeKBoxFile),
               0);
  screens::pickMojByClass.install([this](const std::string& classKey) {
    EXPECT_EQ(classKey, "小皿,");
    return TMojPicked{nimono, "煮物"};
  });
  onModal([](QWidget* w) {
    auto& f = *static_cast<TKDayNewMakeF*>(w);
    ASSERT_EQ(f.ModS[0]->KonNameCBox->count(), 1);
    EXPECT_FALSE(f.TshDayDp0Fm1->OkBtn->isEnabled());
    emit f.ModS[0]->KonNameCBox->activated(0);  // the name holds commas
    EXPECT_TRUE(f.TshDayDp0Fm1->OkBtn->isEnabled());
    EXPECT_EQ(f.ModS[0]->Kbox1->Caption(), "  150.00");
    // The calculator, then a window activation, then the search of slot 3.
    Dialogs::setNextText("200");
    f.ModS[0]->HakariBtn->click();
    EXPECT_EQ(f.ModS[0]->Kbox1->Caption(), "  200.00");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&f, &activate);
    f.ModS[3]->SeKonCall_Btn->click();
    const KonTreeNode* root = f.Tree().First();
    ASSERT_EQ(root->ChildCount(), 6);
    EXPECT_EQ(root->Child(0)->Caption, "朝,常食,ご飯");
    EXPECT_EQ(root->Child(1)->Caption, "*0001");
    EXPECT_EQ(root->Child(3)->Caption, "煮物");
    EXPECT_EQ(f.ModS[0]->Kbox1->Caption(), "  200.00");
    EXPECT_EQ(f.ModS[0]->KonNameCBox->count(), 1);  // the file was read once
    f.TshDayDp0Fm1->OkBtn->click();
  });
  EXPECT_EQ(call(), 1);
  EXPECT_EQ(konSession().KonHandover.Flag, 2);
  const KonTreeNode* root = KDumyF().Handover.First();
  ASSERT_TRUE(root);
  ASSERT_EQ(root->ChildCount(), 2);
  EXPECT_EQ(root->Child(0)->Caption, "朝,常食,ご飯");
  EXPECT_EQ(root->Child(1)->Caption, "煮物");
  EXPECT_EQ(konSession().RefTcKon.Memo, "\r\n炊く\r\n煮る");
  EXPECT_EQ(konSession().RefTcKon.Memo1, "\r\n熱い\r\n");
  EXPECT_EQ(konSession().RefTcKon.MakeDate, first + 3);
  // The only photo, that of slot 0, stored for the new day menu.
  ASSERT_FALSE(konSession().RefTcKon.Memo2.empty());
  EXPECT_TRUE(QFile::exists(syspath::toQ(syspath::join(ImageFolderOfKind(1), konSession().RefTcKon.Memo2))));
  const TKBoxItems items = kbox();
  ASSERT_EQ(items[3].size(), 1u);
  EXPECT_EQ(NameNumberRowNumber(items[3][0]), nimono);
  EXPECT_EQ(NameNumberRowNumber(items[0][0]), gohan);
}

// The contrast of the most distinct pixel of a box against its ground (the
// colour most of it has), as the ratio of their relative luminances.
double FigureContrast(const QImage& img) {
  std::map<QRgb, int> count;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) ++count[img.pixel(x, y)];
  QRgb ground = 0;
  int most = 0;
  for (auto [c, n] : count)
    if (n > most) most = n, ground = c;
  auto lum = [](QRgb c) {
    auto ch = [](int v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * ch(qRed(c)) + 0.7152 * ch(qGreen(c)) + 0.0722 * ch(qBlue(c));
  };
  const double g = lum(ground);
  double best = 1;
  // The bevel's lines are left out: the figures lie inside them.
  for (int y = 4; y < img.height() - 4; ++y)
    for (int x = 4; x < img.width() - 4; ++x) {
      const double l = lum(img.pixel(x, y));
      best = std::max(best, (std::max(l, g) + 0.05) / (std::min(l, g) + 0.05));
    }
  return best;
}

// The grams of a filled slot and the total read clearly against their boxes,
// and each "ｇｒ" stands beside its box, not over it.
TEST_F(NewMake, TheGramsReadClearlyAndTheirUnitStandsBesideTheBox) {
  SaveTextFile(KBoxLinesWrite({std::vector<std::string>{NameNumberRow("朝,常食,ご飯", gohan)}}), InitxtPath(NewMakeKBoxFile),
               0);
  onModal([](QWidget* w) {
    auto& f = *static_cast<TKDayNewMakeF*>(w);
    TModSelFm& slot = *f.ModS[0];
    emit slot.KonNameCBox->activated(0);
    QApplication::processEvents();
    slot.grab().save(QString::fromStdString(galleryDir()) + QStringLiteral("/Planning_TModSelFm_grams.png"));
    f.Kbox2->grab().save(QString::fromStdString(galleryDir()) + QStringLiteral("/Planning_TKDayNewMakeF_total.png"));
    for (TKbox* box : {slot.Kbox1, f.Kbox2}) {
      ASSERT_FALSE(box->Caption().empty()) << box->objectName().toStdString();
      EXPECT_GE(FigureContrast(box->grab().toImage()), 4.5) << box->objectName().toStdString();
      QLabel* unit = nullptr;
      for (QLabel* l : box->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (sj::fromQ(l->text()) == "ｇｒ") unit = l;
      ASSERT_TRUE(unit) << box->objectName().toStdString();
      EXPECT_FALSE(unit->geometry().intersects(box->geometry()))
          << box->objectName().toStdString() << " unit " << unit->x() << "," << unit->width() << " box " << box->x()
          << "," << box->width();
      EXPECT_GE(unit->width(), unit->sizeHint().width()) << box->objectName().toStdString();
      EXPECT_GE(box->width(), box->minimumWidth()) << box->objectName().toStdString();
    }
    // Inside the slot, the amount panel's parts stand side by side in it.
    const QRect panel = slot.RyouPn->rect();
    std::vector<QRect> parts;
    for (QWidget* c : slot.RyouPn->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (c->isVisible()) parts.push_back(c->geometry());
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(panel.contains(parts[i])) << "part " << i;
      for (std::size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(parts[i].intersects(parts[j])) << i << " " << j;
    }
    f.TshDayDp0Fm1->RetBtn->click();
  });
  EXPECT_EQ(call(), 3);
}

// At the wizard's own size the nutrient pane shows its value column whole
// beside the item names, and a slot's combo shows the dish's name, not the
// tail of its row with the link.
TEST_F(NewMake, TheValuesAndTheDishNamesAreInSight) {
  SaveTextFile(KBoxLinesWrite({std::vector<std::string>{NameNumberRow("朝,常食,ご飯", gohan)}}), InitxtPath(NewMakeKBoxFile),
               0);
  onModal([](QWidget* w) {
    auto& f = *static_cast<TKDayNewMakeF*>(w);
    QComboBox* combo = f.ModS[0]->KonNameCBox;
    emit combo->activated(0);
    QApplication::processEvents();
    QApplication::processEvents();
    TSmartGrid* values = f.TEyHFm1->SG1;
    const QImage grid = values->viewport()->grab().toImage();
    int inked = 0;
    for (int r = 1; r < values->RowCount(); ++r) {
      const QRect cell = values->CellRect(1, r);
      if (cell.isEmpty()) continue;
      EXPECT_TRUE(values->viewport()->rect().contains(cell)) << "row " << r << " value cell out of sight";
      const QRect in = cell.adjusted(1, 1, -1, -1) & grid.rect();
      bool ink = false;
      for (int y = in.top(); y <= in.bottom() && !ink; ++y)
        for (int x = in.left(); x <= in.right() && !ink; ++x) ink = QColor(grid.pixel(x, y)).lightness() < 120;
      if (ink) ++inked;
    }
    EXPECT_GE(inked, 3) << "value cells with figures in sight";
    // The combo as it shows its row, against the same combo showing the name alone.
    const QImage shown = combo->grab().toImage();
    shown.save(QString::fromStdString(galleryDir()) + QStringLiteral("/Planning_TModSelFm_combo.png"));
    const int link = f.ModS[0]->ComboLink();
    EXPECT_GT(link, 0);
    combo->lineEdit()->setText(sj::toQ("朝,常食,ご飯"));
    combo->lineEdit()->setCursorPosition(0);
    QApplication::processEvents();
    combo->grab().toImage().save(QString::fromStdString(galleryDir()) + QStringLiteral("/Planning_TModSelFm_combo_name.png"));
    EXPECT_EQ(shown, combo->grab().toImage()) << "the combo does not show the dish name";
    f.TshDayDp0Fm1->RetBtn->click();
  });
  EXPECT_EQ(call(), 3);
}

TEST_F(NewMake, TheRecentListKeepsTwentyOneAndIsReadOncePerOpening) {
  int next = 1000;
  screens::pickMojByClass.install([&next](const std::string&) {
    ++next;
    return TMojPicked{next, "皿" + std::to_string(next)};
  });
  onModal([](QWidget* w) {
    auto& f = *static_cast<TKDayNewMakeF*>(w);
    for (int i = 0; i < 22; ++i) f.ModS[2]->SeKonCall_Btn->click();
    EXPECT_EQ(f.ModS[2]->KonNameCBox->count(), 22);
    f.JirikiBtn->click();
  });
  EXPECT_EQ(call(), 1);
  TKBoxItems items = kbox();
  ASSERT_EQ(items[2].size(), 21u);
  EXPECT_EQ(NameNumberRowNumber(items[2].front()), 1022);  // the most recent first
  EXPECT_EQ(NameNumberRowNumber(items[2].back()), 1002);   // the oldest dropped
  KonHandoverClear();  // as the weekly table does before each opening

  onModal([](QWidget* w) {
    auto& f = *static_cast<TKDayNewMakeF*>(w);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&f, &activate);
    EXPECT_EQ(f.ModS[2]->KonNameCBox->count(), 21);
    f.NextPgCallBtn->click();
  });
  EXPECT_EQ(call(), 6);
  EXPECT_EQ(KonNewMakeModeGet(), 1);
  EXPECT_EQ(konSession().KonHandover.Flag, 0);  // nothing handed over

  onModal([](QWidget* w) { static_cast<TKDayNewMakeF*>(w)->TshDayDp0Fm1->RetBtn->click(); });
  EXPECT_EQ(call(), 3);
  EXPECT_EQ(kbox()[2].size(), 21u);
}

}  // namespace
}  // namespace testtools
