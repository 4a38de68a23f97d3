/*
 * Shows the weekly table in a modal window and turns menu choices into commands for the frame it
 * hosts. Both menus are built from the constant tables, and each action carries its group and item
 * number as a QPoint, which the handlers read back to choose the command. Diet-type commands of
 * the popup menu are handled in the window itself; the others go to the frame. Showing,
 * activation, resizing and closing are passed on to the frame as well. The window registers itself
 * among the resident forms, and the two free functions at the end show that registered instance.
 */
#include "planning/week/WeekKon.h"

#include <QAction>
#include <QToolButton>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <cmath>
#include <map>

#include "core/records/KMBKon.h"
#include "core/menus/KonValFanc.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/KeypadAsk.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/text/Pdate.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/ResidentForms.h"
#include "planning/seams/Screens.h"
#include "planning/week/Week.h"

namespace {

// The parent menus' own hints.
constexpr struct {
  WeekGroup Group;
  const char* Hint;
} kParentHints[] = {{WeekGroup::Search, "表示食種で過去に作成された献立例の検索"}};

// Fills Into with the parents and items of the table, in order; every item
// carries (group, item) and its icon number.
template <class Add>
void buildFrom(const TWeekMenuItem* Items, int Count, Add&& addParent, QObject* Owner,
               const std::function<void(QAction*)>& Triggered, QAction** DateItem) {
  // A parent menu is made when its group first appears, so the menus stand in order of first
  // appearance, and later entries of the same group join the existing menu.
  std::map<WeekGroup, QMenu*> parents;
  for (int i = 0; i < Count; ++i) {
    const TWeekMenuItem& it = Items[i];
    QMenu*& m = parents[it.Group];
    if (!m) {
      m = addParent(sj::toQ(it.Parent));
      m->menuAction()->setData(QPoint(weekCode(it.Group), -1));
      for (const auto& h : kParentHints)
        if (h.Group == it.Group) {
          m->setToolTipsVisible(true);
          m->menuAction()->setToolTip(sj::toQ(h.Hint));
          m->menuAction()->setStatusTip(sj::toQ(h.Hint));
        }
    }
    // This test has to precede the caption test: an entry that stands for an empty parent has a
    // null caption too and would otherwise get a separator.
    if (it.Item.Code < 0) continue;
    if (!it.Caption) {
      m->addSeparator();
      continue;
    }
    QAction* a = m->addAction(sj::toQ(it.Caption));
    a->setData(QPoint(weekCode(it.Group), it.Item.Code));
    a->setProperty("Icon", it.Icon);
    a->setIcon(WeekImageEdit(it.Icon));
    // The hint is dereferenced, so a table entry without one must hold an empty string, not a null
    // pointer.
    if (*it.Hint) {
      a->setToolTip(sj::toQ(it.Hint));
      a->setStatusTip(sj::toQ(it.Hint));
      // Qt leaves the tooltips of menu actions hidden unless the menu asks for them.
      m->setToolTipsVisible(true);
    }
    if (DateItem && it.Group == WeekGroup::LastEdit) *DateItem = a;
    QObject::connect(a, &QAction::triggered, Owner, [Triggered, a] { Triggered(a); });
  }
}

}  // namespace

TWeekKonF::TWeekKonF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("WeekKonF"));
  setWindowTitle(sj::toQ("週間献立表"));
  // The design font; the font system puts an installed Japanese Gothic in its place.
  QFont::insertSubstitution(sj::toQ("ＭＳ Ｐゴシック"), QStringLiteral("Noto Sans CJK JP"));
  QFont f(sj::toQ("ＭＳ Ｐゴシック"));
  f.setPixelSize(12);
  setFont(f);
  resize(1009, 686);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  v->setMenuBar(MainMenu1);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  TWeek = new TWeekFm(this, this);
  TWeek->SetModalResult = [this](int r) { done(r); };
  v->addWidget(TWeek);
  WinPlace1 = new TWinPlace(this);
  buildMenus();
  // Qt calls slots in the order they were connected, so this must stay behind the frame's own
  // connection, whose result the handler reads.
  QObject::connect(TWeek->BackDayBtn, &QAbstractButton::clicked, this, [this] { TWeekBackDayBtnClick(); });
  residentForms().WeekKonF = this;
  FormCreate();
}

TWeekKonF::~TWeekKonF() {
  // The entry is cleared only while it still points here, so destroying an older window does not
  // unregister a newer one.
  if (residentForms().WeekKonF == this) residentForms().WeekKonF = nullptr;
}

void TWeekKonF::buildMenus() {
  LastDateItem = nullptr;
  buildFrom(
      WeekMainMenuItems, WeekMainMenuItemCount, [this](const QString& t) { return MainMenu1->addMenu(t); }, this,
      [this](QAction* a) { ComWeek_Call(a); }, &LastDateItem);
  buildFrom(
      WeekPopupMenuItems, WeekPopupMenuItemCount, [this](const QString& t) { return PopupMenu1->addMenu(t); }, this,
      [this](QAction* a) {
        if (a->data().toPoint().x() == weekCode(WeekGroup::DietType)) ComWeekKyu(a);
        else ComWeek_Call(a);
      },
      nullptr);
}

void TWeekKonF::FormCreate() {
  WinPlace1->Restore();
  TWeek->FramActivate(konSession().KonMode);
  if (LastDateItem) LastDateItem->setText(sj::toQ(DateToStr(weekView().WeekLastDate)));
}

void TWeekKonF::FormActivate() { TWeek->WeekFmActivate(); }

void TWeekKonF::FormResize() { TWeek->WeekDispSet(); }

void TWeekKonF::FormClose() {
  TWeek->FrameClose();
  WinPlace1->Save();
}

// QDialog leads accept, reject, Escape and the close button through done, so the frame's closing
// work and the saved placement hang here and come before the window is hidden.
void TWeekKonF::done(int r) {
  FormClose();
  QDialog::done(r);
}

void TWeekKonF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

bool TWeekKonF::event(QEvent* e) {
  // The window becomes active again when a window it opened closes: the
  // activation's work (diet types, a reload when the current one changed)
  // runs then too; the welcome offer belongs to the showing only.
  if (e->type() == QEvent::WindowActivate && isVisible() && !activating_) {
    // The flag stops a second activation that arrives while the first is still being handled from
    // entering the work again.
    activating_ = true;
    TWeek->WeekFmActivate(false);
    activating_ = false;
  }
  return QDialog::event(e);
}

void TWeekKonF::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  FormResize();
}

void TWeekKonF::contextMenuEvent(QContextMenuEvent* e) { PopupMenu1Popup(e->globalPos()); }

void TWeekKonF::ComWeek_Call(QAction* Sender) {
  TWeek->ComWeek(Sender);
  if (TWeek->ReferenceMode()) TWeek->KonSanshouModeOnOff(true, MainMenu1, nullptr);
}

void TWeekKonF::ComWeekKyu(QAction* Sender) {
  if (!Sender) return;
  TWeek->SG1AsaYuuRecordGet();
  // Until a first command has run, one given off a meal cell is a stray click.
  if (TWeek->FirstCommandGuard() && !weekData().WeekCurPos.Valid) return;
  // Once the guard is lifted, a command given off a meal cell skips the diet-type work but still
  // returns the cursor to the current cell.
  if (weekData().WeekCurPos.Valid) {
    const QPoint tag = Sender->data().toPoint();
    if (tag.x() == weekCode(WeekGroup::DietType)) ComShokuSH(tag.y());
  }
  TWeek->CursorToCurrentCell();
  TWeek->FirstCommandDone();
}

void TWeekKonF::ComShokuSH(int Item) {
  // MealIndex counts from 1 and the diet-type screens take the meal from 0, so meal 1 is passed as
  // 0. Check and Expand go on to refresh the cell at the end; Master and unknown items return
  // before it.
  const int meal = weekData().WeekCurPos.MealIndex - 1;
  const TDateTime day = weekData().WeekCurPos.Date;
  switch (static_cast<WeekDietTypeItem>(Item)) {
    case WeekDietTypeItem::Check: screens::kShokuShEditCall(meal, day); break;
    case WeekDietTypeItem::Expand: screens::kShokuShOpenCall("", 1, meal, meal, day); break;
    case WeekDietTypeItem::Master:
      // A master changes what every screen reads: the access level comes first.
      if (CheckUseLevel(1)) screens::showShokuShMas("");
      return;
    default: return;
  }
  TWeek->WeekKonDayHenkou(weekData().WeekCurPos);
}

void TWeekKonF::PopupMenu1Popup(const QPoint& GlobalPos) {
  if (TWeek->PpMenuOnOff(PopupMenu1)) PopupMenu1->popup(GlobalPos);
}

void TWeekKonF::TWeekBackDayBtnClick() {
  // The frame's own click ran first and left the reference mode.
  TWeek->KonSanshouModeOnOff(TWeek->ReferenceMode(), MainMenu1, nullptr);
}

void WeekKonShow() {
  if (residentForms().WeekKonF) residentForms().WeekKonF->exec();
}

void WeekKonShowAt(sysclock::TDateTime Date) {
  // Both dates lose their time of day, so 45000.25 and 45000.75 count as the same day. The
  // comparison must come before the next line overwrites the last date asked for.
  weekView().WeekNoReload = std::lround(std::floor(weekView().WeekOpenDate) - std::floor(Date)) == 0;
  weekView().WeekOpenDate = std::floor(Date);
  WeekKonShow();
}
