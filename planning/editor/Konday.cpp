#include "planning/editor/Konday.h"

#include "core/data/DM2.h"
#include "forms/KonTreeView.h"
#include "core/menus/KDumy.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KonTree.h"
#include "core/menus/PTreeVKyu.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/EyK.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KEy.h"
#include "planning/editor/KEyFm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TKondayOpening KondayOpeningOf(const TKonDayKey& Key, int Mode) {
  TKondayOpening o;
  o.Key = Key;
  o.FromWeek = Mode == 1;
  o.SimpleMaster = Mode == 2;
  return o;
}

TKondayF::TKondayF(const TKondayOpening& Opening, QWidget* parent) : QDialog(parent), opening_(Opening) {
  setObjectName(QStringLiteral("KondayF"));
  setWindowTitle(sj::toQ("当日献立"));
  resize(1100, 760);  // room for the header, the nutrient rows and the charts on an 800-line screen
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  KnjPanel = new QWidget(this);
  auto* knj = new QHBoxLayout(KnjPanel);
  knj->addWidget(new QLabel(sj::toQ("氏名"), KnjPanel));
  KnjName = new QLabel(KnjPanel);
  knj->addWidget(KnjName, 1);
  KnjPanel->setVisible(false);
  lay->addWidget(KnjPanel);
  KEyFm1 = new TKEyFm(this);
  KEyFm1->MasBtn->setToolTip(sj::toQ("マスタ－の編集"));
  KEyFm1->ModBtn->setToolTip(sj::toQ("献立モジュ－ルの編集"));
  lay->addWidget(KEyFm1, 1);
  WinPlace1 = new TWinPlace(this);
  KEyFm1->EyFrameInit(konSession().KonKind == 0 ? 1 : konSession().KonKind);
  KEyFm1->KonDayDispInit(0, KEyFm1->Current());
  // The frame's set-up clears the flags, so they are set once it is done.
  KEyFm1->KonFromWeekFlag = opening_.FromWeek;
  KEyFm1->KaniMasFlag = opening_.SimpleMaster;
}

TKondayF::~TKondayF() = default;

void TKondayF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!activated_) FormActivate();
}

void TKondayF::KonHandoverTake() {
  TKEyFm& e = *KEyFm1;
  KonTree& prepared = KDumyF().Handover;
  const std::string root = KonDayDefName(opening_.Key.MealText.str(), opening_.Key.KeyText.str());
  KonTree& t = e.TEyTvFm1->MinTree;
  t.BeginUpdate();
  if (!prepared.Empty()) {
    TreeRootSet(prepared, root)->Caption = root;
    TreeCopy(prepared, t);
  } else {
    TreeRootSet(t, root)->Caption = root;
  }
  t.EndUpdate();
  prepared.Clear();
  e.TEyTvFm1->LevelShow(0);
  konSession().RefTcKon.KonShubetsu = opening_.Key.ShubetsuText.str();
  konSession().RefTcKon.MealText = opening_.Key.MealText.str();
  TcKon shown = konSession().RefTcKon;
  shown.KonLink = e.LinkLabel();
  e.HeaderShow(shown);
  if (!konSession().KonHandover.PhotoName.empty()) {
    const bool had = !konSession().RefTcKon.Memo2.empty();
    if (!had || ShowYesNoAtMouse("参照前の料理写真があります。取替えますか？")) {
      TcKon k = e.HeaderRead();
      k.Memo2 = konSession().KonHandover.PhotoName;
      k.KonLink = e.LinkLabel();
      e.HeaderShow(k);
    }
  }
  // The header holds no sums of the tree it is given: the weight and the
  // values are those of the tree, summed against the header's diet type.
  e.Call_EiyouRecalc();
  e.KonHenkouFlag = true;
}

void TKondayF::FormActivate() {
  activated_ = true;
  WinPlace1->Restore();
  if (hasDataModule()) dataModule().Kday_TableOpen();
  if (!dates_) dates_.emplace(MenuTableDates);
  TKEyFm& e = *KEyFm1;
  e.FormScreenInit();
  e.FormCreate1();
  if (konSession().KonHandover.Flag != 0) KonHandoverTake();
  KnjPanel->setVisible(e.Mode == 2);
  if (e.TEyKFm1->MakerCmpBox->currentText().isEmpty()) {
    e.Current().MealText = sj::fromQ(e.TEyKFm1->AsaYoruCBox->currentText());
    // "戻る" in the data-entry box takes the user back where the window was
    // asked from: a window with nothing to show never comes on screen (this
    // runs before it is mapped), and it closes once its loop runs; the call
    // dies with the window. A tree handed over is kept on screen as it is.
    if (!e.KEyDayNewset(0) && e.TEyTvFm1->MinTree.Count() <= 1) {
      setAttribute(Qt::WA_DontShowOnScreen);
      QTimer::singleShot(0, this, [this] { done(Dialogs::Abort); });
      KonHandoverClear();
      return;
    }
    if (e.TEyTvFm1->MinTree.Count() > 1) CursorToControl(e.TEyTvFm1->TVMin, 1);
    else CursorToControl(e.MojCBx2, 1);
  }
  KonHandoverClear();
}

void TKondayF::FormClose() {
  if (closed_) return;
  closed_ = true;
  KEyMojListSave(1, KEyFm1->RecentRows);
  if (hasDataModule()) dataModule().KDayTablesFlush();
  KEyFm1->FormCustomClose();
  WinPlace1->Save();
  dates_.reset();
}

void TKondayF::done(int r) {
  FormClose();
  QDialog::done(r);
}

void TKondayF::reject() { KEyFm1->RetBtnClick(); }

int KondayRun(TKondayF& Form) { return KEyWindowRun(Form, KondayForm, "当日献立"); }


int ShowKonday(const TKondayOpening& Opening, TWeekCellRec& Cell) {
  WeekCellClear(Cell);
  const TKonDayKey& Key = Opening.Key;
  // A hand-over offers two photos, the stored cell's and the wizard's copy:
  // once the window is closed, the one no menu names any more goes, so that
  // no picture is left in the image folder without its menu.
  std::vector<std::string> offered;
  if (konSession().KonHandover.Flag != 0) {
    for (const std::string& name : {konSession().KonHandover.PhotoName, konSession().RefTcKon.Memo2})
      if (!name.empty()) offered.push_back(name);
  }
  int result = 0;
  {
    TKondayF f(Opening);
    TKEyFm& e = *f.KEyFm1;
    if (Opening.SimpleMaster)
      e.KaniMasNewMake(Key.MealText.str(), Key.KeyText.str(), 0, 1, Key.Date);
    else if (Opening.FromWeek)
      e.KonnewMAKE(Key.MealText.str(), Key.KeyText.str(), 0, 1, {}, Key.ShubetsuText.str(), Key.Date);
    else
      e.KonnewMAKE(Key.MealText.str(), Key.ShubetsuText.str(), 0, 1, {}, Key.KeyText.str(), Key.Date);
    result = KondayRun(f);
    if (result == Dialogs::Ok) Kon2WeekCell(e.Current(), Cell);
  }
  if (!offered.empty()) PhotoDropUnnamed(Key.Kind, offered);
  return result;
}
