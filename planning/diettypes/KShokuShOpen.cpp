/*
 * Copies day menus from one source diet type to chosen target diet types over a run of days and
 * meals, and holds the dialog that starts such a run. The dialog puts the ticked targets in
 * parent-first order, turns dates and meals into steps, counts what would be made, asks the user
 * and then runs. Count and run both take the source from the current diet type index instead of a
 * parameter, so that index must not move between them. tenkaiCommitted keeps the database and the
 * photo files in step, while tenkaiOne makes a single menu in the hidden work tree.
 */
#include "planning/diettypes/KShokuShOpen.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/data/DataFolders.h"
#include "core/menus/KDumy.h"
#include "core/menus/KShokuShCal.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "core/menus/PTreeVKyu.h"
#include "core/records/KMBKonEiyou.h"
#include "core/week/KonDbCal.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/KeypadAsk.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/dialogs/Wait_Disp.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/QtDate.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/Screens.h"
#include "platform/SysPath.h"
#include "platform/Text.h"
#include "platform/db/Database.h"

namespace {

constexpr int kDayKind = 1;  // day menus of diet types
// The position is the meal number used by TTenkaiStep::Meal and by both meal combos. The text
// itself is the key KonDayFind looks a menu up by, so neither order nor wording may change alone.
constexpr const char* kMeals[3] = {"朝", "昼", "夕"};
// CListBoxNewSet tells the two lists apart by tab index 0, so the order matters.
constexpr const char* kTabs[2] = {"通常展開", "選択食種展開"};

constexpr const char* kExplanation[] = {
    "食種展開は，",
    "　　　開始日の朝,昼,夕から，終了日の朝,昼,夕まで",
    "　　　元食種を元に指定展開食種へ ，",
    "　　　食種ﾏｽﾀ-.ﾃﾞ-ﾀに従って展開します。",
    "　＊通常展開",
    "　　　食種ﾏｽﾀ-の通常展開項目にﾁｴｯｸのある食種又は，",
    "      食数が決まっている食種，への展開をおこないます。",
    "",
    "　＊食種展開",
    "　　　等画面でﾁｴｯｸﾏ-ｸのある食種が展開条件に合えば",
    "         展開します。",
    "　　------------------------------------------",
    "　",
    "　いずれの展開においても，　元食種に当日献立ﾃﾞ-ﾀが",
    "　　　無ければその展開は，行われません。",
    "",
    "　　展開条件を設定後，展開実行ボタン押してください。",
};

// Points into the cache itself, so use the result before the cache can change; null when no entry
// has the name.
const TShokuShCacheRec* cacheOf(const std::string& Name) {
  for (const TShokuShCacheRec& r : dietTypes().ShokuShCache)
    if (r.Name == Name) return &r;
  return nullptr;
}

// Gives an empty string for an unknown diet type as well as for one without a parent; callers
// treat both as having no parent.
std::string parentOf(const std::string& Target) {
  const TShokuShCacheRec* r = cacheOf(Target);
  return r ? r->Parent : std::string();
}

// The source diet type: the one the weekly table shows.
std::string sourceName() { return ShokuShNameOf(dietTypes().CurShokuShNo + 1); }

// The photos one change copied for its new menus and those of the menus it
// replaced, and the source menu last read: a step expands one source to
// every target, read once.
struct TenkaiPhotos {
  // Deleted when the change fails.
  std::vector<std::string> Made;
  // Deleted after the commit, since a rollback brings back the menus that name them.
  std::vector<std::string> Replaced;
  // 0 means no menu is held; tenkaiOne sets it back to 0 when it deletes the very menu held here.
  int SourceLink = 0;
  TcKon Source;
  std::vector<TZaiLineRec> SourceLines;
};

// The menu of the link with its lines, read when it is not the one read last.
const TcKon& sourceOf(int Link, TenkaiPhotos& Work) {
  if (Work.SourceLink != Link) {
    TKonMenu m = KonRead(Link, kDayKind);
    Work.Source = m.Head;
    Work.SourceLines = std::move(m.Lines);
    // Set last, so a read that throws leaves the former link together with its own head and lines.
    Work.SourceLink = Link;
  }
  return Work.Source;
}

// One menu expanded inside the caller's transaction: the new menu's photo is
// a copy of its own, the replaced menu keeps its file until the commit.
int tenkaiOne(int Link, const std::string& MealText, const std::string& Target, bool UseParent,
              TDateTime Date, TenkaiPhotos& Photos) {
  // Menus are looked up by whole day; a time of day in the argument is dropped.
  const TDateTime day = std::floor(Date);
  if (UseParent) {
    // A parent that names the target itself is no parent: its menu is the one being replaced.
    const std::string parent = parentOf(Target);
    if (!parent.empty() && parent != Target) {
      // Looked up at this moment, so a parent expanded earlier in the same run is found with its
      // new menu. With B and its child C ticked, B is made from the source and C then from B's
      // fresh menu, which is why TenkaiOrder puts parents first.
      const int own = KonDayFind(MealText, parent, day, kDayKind);
      if (own > 0) Link = own;
    }
  }
  // Neither the given menu nor a parent's menu exists: nothing is made and the caller does not
  // count it.
  if (Link <= 0) return 0;
  KonTree& tree = KDumyF().TV1;
  TcKon k = sourceOf(Link, Photos);
  // A head that comes back with another link means the menu could not be read; this counts as no
  // source, and the target's old menu stays.
  if (k.KonLink != Link) return 0;
  KonTreeBuild(k, Photos.SourceLines, tree, 0);
  // Noted while the head is still the source's, because its photo name is replaced below.
  const bool hasPhoto = !k.Memo2.empty();
  KonDayHeadSet(k, MealText, Target, k.Kind, day);
  k.Yobi3 = 0;
  // The head is a copy of the source's; without its link it is stored as a new menu and does not
  // stand for the source.
  k.KonLink = 0;
  // The copy never shares the source's photo file.
  k.Memo2 = hasPhoto ? PhotoCopyForKind(Link, kDayKind, kDayKind, Target, AsaYuuIndex(MealText), day) : std::string();
  // Listed at once, so that a failure in one of the later steps still gets the copied file
  // removed.
  if (!k.Memo2.empty()) Photos.Made.push_back(k.Memo2);
  // Works on the tree filled above, so it has to follow KonTreeBuild and come before the group
  // amounts are summed.
  ShokuShHenkan(Target, MealText);
  // The conversion can change amounts, so the group sums are made anew from the root; an empty
  // tree has none.
  if (KonTreeNode* root = tree.First()) TreeRyouSum(*root);
  const int old = KonDayFind(MealText, Target, day, kDayKind);
  if (old > 0) {
    // The photo name has to be read before the delete, which takes the head with it.
    const std::string oldPhoto = KonHeadRead(old, kDayKind).Memo2;
    if (!oldPhoto.empty()) Photos.Replaced.push_back(oldPhoto);
    KonDelete(old, kDayKind);
    if (old == Photos.SourceLink) Photos.SourceLink = 0;  // read again should it be asked for
  }
  const int link = KonSaveFromCtrl(k, tree, 2, kDayKind);
  // Thrown inside the transaction, so the deletion of the old menu just above is undone and the
  // target keeps what it had.
  if (link <= 0) throw std::runtime_error("the expanded menu was not stored");
  return link;
}

// Work in one transaction: after the commit the photos of the replaced menus
// go when no menu names them; on a failure the copies go and it is thrown on.
template <typename Work>
int tenkaiCommitted(Work&& work) {
  // Declared outside the try block, because the handler and the clean-up after the commit both
  // need the lists.
  TenkaiPhotos photos;
  int result = 0;
  try {
    // Lives inside the try block: it is destroyed, and the uncommitted work rolled back, before
    // the handler runs. Only then do the new menus no longer name their photos, so the copies
    // count as unnamed.
    db::Transaction tx(KonDatabase());
    result = work(photos);
    tx.commit();
  } catch (...) {
    PhotoDropUnnamed(kDayKind, photos.Made);
    throw;
  }
  // Outside the try block, so trouble while removing old files cannot lead to the photos of
  // committed menus being dropped.
  PhotoDropUnnamed(kDayKind, photos.Replaced);
  return result;
}

}  // namespace

// ---------------------------------------------------------------- the expansion without widgets

std::vector<TTenkaiStep> TenkaiSteps(int Days, int MealFrom, int MealTo) {
  std::vector<TTenkaiStep> steps;
  // Counts meals in a row across days. Days is the distance between the two dates, 0 for a single
  // day. From 夕 (2) to 朝 (0) of the next day gives 3 - 2 + 0 = 1, so p runs over 2 and 3: day 0 夕,
  // then day 1 朝. From 夕 to 朝 of the same day gives -2 and the loop makes no step.
  const int last = 3 * Days - MealFrom + MealTo;
  for (int s = 0; s <= last; ++s) {
    const int p = s + MealFrom;
    steps.push_back({p / 3, p % 3});
  }
  return steps;
}

// Sorts by repeated passes. For C, B, A where B is C's parent and A is B's, the first pass places
// A, the second B and the third C. A parent that is not ticked holds nobody back.
std::vector<std::string> TenkaiOrder(const std::vector<std::string>& Targets) {
  std::vector<std::string> order;
  std::vector<std::string> waiting = Targets;
  auto has = [](const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  // Each pass takes those whose ticked parent is already placed; a circle of
  // parents takes the rest in the order given.
  while (!waiting.empty()) {
    std::vector<std::string> next;
    for (const std::string& t : waiting) {
      const std::string parent = parentOf(t);
      // The waiting list is not shortened during a pass, so a parent placed earlier in the same
      // pass must also be looked for in the order built so far.
      const bool wait = parent != t && has(waiting, parent) && !has(order, parent);
      if (wait) next.push_back(t);
      else order.push_back(t);
    }
    // Nothing was placed in this pass, and another one would change nothing either; without this
    // exit a circle of parents would loop forever.
    if (next.size() == waiting.size()) {
      order.insert(order.end(), next.begin(), next.end());
      break;
    }
    waiting = std::move(next);
  }
  return order;
}

// Opens a transaction for this one menu. Calling it in a loop would commit menu by menu, so work
// that must succeed or fail as a whole goes through TenkaiRun.
int KonTenkai(int Link, const std::string& MealText, const std::string& Target, bool UseParent,
              sysclock::TDateTime Date) {
  return tenkaiCommitted(
      [&](TenkaiPhotos& photos) { return tenkaiOne(Link, MealText, Target, UseParent, Date, photos); });
}

// Walks the same loops with the same skips as TenkaiRun but writes nothing; a change to the
// conditions in one belongs in the other too, or the question shows wrong numbers. Two steps with
// a source menu and three targets, one of which has a menu at one step, give Make 6 and Replace 1,
// or with KeepMade Make 5 and Replace 0.
TTenkaiCount TenkaiCountOf(TDateTime First, const std::vector<TTenkaiStep>& Steps,
                           const std::vector<std::string>& Targets, bool KeepMade) {
  TTenkaiCount c;
  const std::string source = sourceName();
  for (const TTenkaiStep& s : Steps) {
    const TDateTime day = std::floor(First) + s.Day;
    if (KonDayFind(kMeals[s.Meal], source, day, kDayKind) <= 0) continue;
    for (const std::string& t : Targets) {
      const bool has = KonDayFind(kMeals[s.Meal], t, day, kDayKind) > 0;
      if (has && KeepMade) continue;
      ++c.Make;
      if (has) ++c.Replace;
    }
  }
  return c;
}

// The whole run shares one TenkaiPhotos, so a source menu is read once for its targets and a
// failure at the last target also removes the photos copied for the first.
int TenkaiRun(TDateTime First, const std::vector<TTenkaiStep>& Steps, const std::vector<std::string>& Targets,
              bool KeepMade, const std::function<void(const TTenkaiStep&)>& OnStep) {
  const std::string source = sourceName();
  return tenkaiCommitted([&](TenkaiPhotos& photos) {
    int made = 0;
    for (const TTenkaiStep& s : Steps) {
      const TDateTime day = std::floor(First) + s.Day;
      const std::string meal = kMeals[s.Meal];
      // Called before the source is looked up, so progress also moves on steps that have no menu.
      // An exception from the callback undoes the run.
      if (OnStep) OnStep(s);
      const int src = KonDayFind(meal, source, day, kDayKind);
      // The source's own menu decides whether a step counts: without it the targets get nothing,
      // even where a parent has a menu.
      if (src <= 0) continue;
      for (const std::string& t : Targets) {
        // A target kept as it is can still serve as parent: its ticked children are made from the
        // menu it already has.
        if (KeepMade && KonDayFind(meal, t, day, kDayKind) > 0) continue;
        // The parent's menu takes precedence here; src is what a target gets when its parent has
        // none for that meal and day.
        if (tenkaiOne(src, meal, t, true, day, photos) > 0) ++made;
      }
    }
    return made;
  });
}

std::string TenkaiQuestion(const TTenkaiCount& Count) {
  if (Count.Replace > 0)
    return txt::format("当日献立 %d 件を展開します。そのうち %d 件は、今ある献立（食数・注意ﾒﾓを含む）を置き換えます。"
                       "よろしいですか＿？",
                       Count.Make, Count.Replace);
  return txt::format("当日献立 %d 件を展開します。よろしいですか＿？", Count.Make);
}

// An empty or unfound Source passes link 0 on. With UseParent the menu of Target's parent can
// still step in; otherwise the result is 0.
int KonTenkaiByName(const std::string& MealText, const std::string& Source, const std::string& Target,
                    bool UseParent, sysclock::TDateTime Date) {
  const int link = Source.empty() ? 0 : KonDayFind(MealText, Source, std::floor(Date), kDayKind);
  return KonTenkai(link, MealText, Target, UseParent, Date);
}

// ---------------------------------------------------------------- the form

TKShokuShOpenF::TKShokuShOpenF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KShokuShOpenF"));
  setWindowTitle(sj::toQ("食種展開"));
  auto* top = new QVBoxLayout(this);

  SDayPanel = new QFrame(this);
  SDayPanel->setObjectName(QStringLiteral("SDayPanel"));
  SDayPanel->setAutoFillBackground(true);
  SDayPanel->setFrameShape(QFrame::StyledPanel);
  auto* dg = new QGridLayout(SDayPanel);
  auto picker = [this](const char* name) {
    auto* e = new QDateEdit(SDayPanel);
    e->setObjectName(QString::fromLatin1(name));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral(u"yyyy年M月d日"));
    return e;
  };
  auto mealCombo = [this](const char* name) {
    auto* c = new QComboBox(SDayPanel);
    c->setObjectName(QString::fromLatin1(name));
    for (const char* m : kMeals) c->addItem(sj::toQ(m));
    return c;
  };
  DtP1 = picker("DtP1");
  DtP2 = picker("DtP2");
  Dtp1Week = new QLabel(SDayPanel);
  Dtp2Week = new QLabel(SDayPanel);
  AYCBox1 = mealCombo("AYCBox1");
  AYCBox2 = mealCombo("AYCBox2");
  dg->addWidget(new QLabel(sj::toQ("開始日"), SDayPanel), 0, 0);
  dg->addWidget(DtP1, 0, 1);
  dg->addWidget(Dtp1Week, 0, 2);
  dg->addWidget(AYCBox1, 0, 3);
  dg->addWidget(new QLabel(sj::toQ("終了日"), SDayPanel), 1, 0);
  dg->addWidget(DtP2, 1, 1);
  dg->addWidget(Dtp2Week, 1, 2);
  dg->addWidget(AYCBox2, 1, 3);
  DispDate = new QLabel(SDayPanel);
  DispDate->setObjectName(QStringLiteral("DispDate"));
  // Shown only while a run is going on, with the day and meal being worked on.
  DispDate->hide();
  dg->addWidget(DispDate, 0, 4, 2, 1);
  top->addWidget(SDayPanel);

  auto* src = new QHBoxLayout;
  src->addWidget(new QLabel(sj::toQ("展開元食種  "), this));
  ShokuShoMasterName = new QLabel(this);
  ShokuShoMasterName->setObjectName(QStringLiteral("ShokuShoMasterName"));
  src->addWidget(ShokuShoMasterName, 1);
  top->addLayout(src);

  auto* mid = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  TabControl1 = new QTabBar(this);
  TabControl1->setObjectName(QStringLiteral("TabControl1"));
  for (const char* t : kTabs) TabControl1->addTab(sj::toQ(t));
  left->addWidget(TabControl1);
  left->addWidget(new QLabel(sj::toQ("展開食種"), this));
  CheckListBox1 = new QListWidget(this);
  CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
  // Two columns: the items run down and wrap into the next column.
  CheckListBox1->setFlow(QListView::TopToBottom);
  CheckListBox1->setWrapping(true);
  CheckListBox1->setResizeMode(QListView::Adjust);
  CheckListBox1->setGridSize(QSize(130, 22));
  CheckListBox1->setMinimumSize(280, 160);
  left->addWidget(CheckListBox1, 1);
  auto* checks = new QHBoxLayout;
  // The tag is the action number handed through to CheckListSetAll.
  auto tool = [this, checks](const char* caption, int tag) {
    auto* b = new QToolButton(this);
    b->setText(sj::toQ(caption));
    connect(b, &QToolButton::clicked, this, [this, tag] { CallListSelectedAllAction(tag); });
    checks->addWidget(b);
    return b;
  };
  CheckAllBtn = tool("全選択", 1);
  UncheckAllBtn = tool("全解除", 2);
  InvertBtn = tool("反転", 3);
  checks->addStretch(1);
  left->addLayout(checks);
  mid->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  // Button ids count up from 0 in the order of the captions and the first one starts checked.
  // TenkaiBtnClick relies on this when it compares the checked id with 1.
  auto group = [this, right](const char* title, std::initializer_list<const char*> items) {
    auto* box = new QGroupBox(sj::toQ(title), this);
    auto* l = new QVBoxLayout(box);
    auto* g = new QButtonGroup(box);
    int id = 0;
    for (const char* it : items) {
      auto* r = new QRadioButton(sj::toQ(it), box);
      g->addButton(r, id++);
      l->addWidget(r);
    }
    g->button(0)->setChecked(true);
    right->addWidget(box);
    return g;
  };
  GpTenkaiJ = group("展開済み", {"全て新規作成", "作らない"});
  GpShokusuJ = group("食数", {"無くても良い", "必要"});
  SaveCondBtn = new QPushButton(sj::toQ("展開条件Save"), this);
  LoadCondBtn = new QPushButton(sj::toQ("展開条件Load"), this);
  right->addWidget(SaveCondBtn);
  right->addWidget(LoadCondBtn);
  right->addStretch(1);
  mid->addLayout(right);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  QStringList lines;
  for (const char* l : kExplanation) lines << sj::toQ(l);
  Memo1->setPlainText(lines.join(QLatin1Char('\n')));
  Memo1->setMinimumWidth(380);
  mid->addWidget(Memo1, 1);
  top->addLayout(mid, 1);

  TWait_DispFm1 = new TWait_DispFm(this);
  TWait_DispFm1->hide();
  top->addWidget(TWait_DispFm1);

  auto* buttons = new QHBoxLayout;
  auto button = [this, buttons](const char* name, const char* caption) {
    QPushButton* b = NamedButton(this, name, caption);
    buttons->addWidget(b);
    return b;
  };
  TenkaiBtn = button("TenkaiBtn", "展開実行");
  SSChkBtn = button("SSChkBtn", "食種確認");
  SSMasBtn = button("SSMasBtn", "食種ﾏｽﾀ-");
  SpeedButton2 = button("SpeedButton2", "M");
  HelpBtn = button("HelpBtn", "Help");
  ScCopyBtn = button("ScCopyBtn", "画面ｺﾋﾟ-");
  buttons->addStretch(1);
  CancelBtn = button("CancelBtn", "中　止");
  RetBtn = button("RetBtn", "戻る ");
  top->addLayout(buttons);

  connect(TenkaiBtn, &QPushButton::clicked, this, [this] { TenkaiBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  connect(RetBtn, &QPushButton::clicked, this, [this] { RetBtnClick(); });
  connect(SSChkBtn, &QPushButton::clicked, this, [this] { SSChkBtnClick(); });
  connect(SSMasBtn, &QPushButton::clicked, this, [this] { SSMasBtnClick(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(ScCopyBtn, &QPushButton::clicked, this, [this] { ScCopyBtnClick(); });
  // Connected after the tabs were added, because adding the first tab already changes the current
  // index. The list gets its first content from Prepare or FormActivate.
  connect(TabControl1, &QTabBar::currentChanged, this, [this] { TabControl1Change(); });
  // Only a pick in the calendar is the close-up: a typed date or a change of
  // the focus leaves the other date as it is.
  connect(DtP1->calendarWidget(), &QCalendarWidget::clicked, this, [this](QDate d) {
    // Set here first, so the close-up works with the picked day whether or not the edit has taken
    // it over yet.
    DtP1->setDate(d);
    DtP1CloseUp();
  });
  connect(DtP2->calendarWidget(), &QCalendarWidget::clicked, this, [this](QDate d) {
    DtP2->setDate(d);
    DtP2CloseUp();
  });
  // Typed dates arrive here as well, so the weekday beside the date stays right without touching
  // the other date.
  connect(DtP1, &QDateEdit::dateChanged, this, [this] { DtPWeekSet(); });
  connect(DtP2, &QDateEdit::dateChanged, this, [this] { DtPWeekSet(); });
}

// A date edit that has the focus sends editingFinished while the widgets are
// torn down, after this form's own members are gone: it is heard no more.
TKShokuShOpenF::~TKShokuShOpenF() {
  DtP1->disconnect(this);
  DtP2->disconnect(this);
  // The calendars are senders of their own, so cutting off the edits alone would leave these
  // connections in place.
  DtP1->calendarWidget()->disconnect(this);
  DtP2->calendarWidget()->disconnect(this);
}

void TKShokuShOpenF::Prepare(const std::string& DietTypeName, int Days, int MealFrom, int MealTo,
                             sysclock::TDateTime Date) {
  dietTypeName_ = DietTypeName;
  const TDateTime first = std::floor(Date);
  DtP1->setDate(DateToQ(first));
  // Days counts both ends: 3 days from the 10th end on the 12th. A count below 1 is taken as one
  // day.
  DtP2->setDate(DateToQ(first + std::max(Days, 1) - 1));
  // Clamped because the combo index is later used directly as an index into kMeals.
  AYCBox1->setCurrentIndex(std::clamp(MealFrom, 0, 2));
  AYCBox2->setCurrentIndex(std::clamp(MealTo, 0, 2));
  DtPWeekSet();
  CListBoxNewSet();
  ShokuShoMasterName->setText(sj::toQ(sourceName()));
}

void TKShokuShOpenF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Just the first show fills the form; showing it again keeps the ticks the user has set.
  if (!activated_) FormActivate();
}

// Repeats the filling done by Prepare, so a form shown without it still has its list and source
// name. Ticks set before the call are lost, since the list is built anew.
void TKShokuShOpenF::FormActivate() {
  activated_ = true;
  TWait_DispFm1->Disp_Init();
  DtPWeekSet();
  CListBoxNewSet();
  ShokuShoMasterName->setText(sj::toQ(sourceName()));
}

// This and the cancel below merely close the dialog with a result. Menus made by a run are
// committed by then, and cancelling does not take them back.
void TKShokuShOpenF::RetBtnClick() { done(Dialogs::Ok); }
void TKShokuShOpenF::CancelBtnClick() { done(Dialogs::Cancel); }

void TKShokuShOpenF::CallListSelectedAllAction(int Tag) { CheckListSetAll(Tag, CheckListBox1); }

void TKShokuShOpenF::SpeedButton2Click() {
  // The browser can delete every day menu: the access level of the main menu's masters first.
  if (CheckUseLevel(1)) screens::showKonDayMaster();
}

// Opens at the diet type given to Prepare, which need not be the source shown on the form.
void TKShokuShOpenF::SSMasBtnClick() {
  if (CheckUseLevel(1)) screens::showShokuShMas(dietTypeName_);
}

// Uses the start of the period, both meal and date; the end plays no part.
void TKShokuShOpenF::SSChkBtnClick() { screens::kShokuShEditCall(AYCBox1->currentIndex(), DateFromQ(DtP1->date())); }

// Picking a start makes the period a single day; a longer one needs the end picked afterwards. The
// meals stay as they are.
void TKShokuShOpenF::DtP1CloseUp() {
  DtP2->setDate(DtP1->date());
  DtPWeekSet();
}

// An end picked before the start pulls the start back to it: with a start on the 10th, picking the
// 8th gives the 8th for both.
void TKShokuShOpenF::DtP2CloseUp() {
  if (DtP1->date() > DtP2->date()) DtP1->setDate(DtP2->date());
  DtPWeekSet();
}

void TKShokuShOpenF::DtPWeekSet() {
  Dtp1Week->setText(sj::toQ(WeekdayText(11, DateFromQ(DtP1->date()))));
  Dtp2Week->setText(sj::toQ(WeekdayText(11, DateFromQ(DtP2->date()))));
}

void TKShokuShOpenF::TabControl1Change() { CListBoxNewSet(); }

// Rebuilds the list for the current tab, so switching tabs discards the ticks. The first tab lists
// the types with Flg1 set, the second those without it.
void TKShokuShOpenF::CListBoxNewSet() {
  CheckListBox1->clear();
  const bool usual = TabControl1->currentIndex() == 0;
  const std::string source = sourceName();
  for (const TShokuShCacheRec& r : dietTypes().ShokuShCache) {
    // The source is left out so that it cannot be ticked as its own target, where its menu would
    // be replaced by a converted copy.
    if (r.Name == source || !r.InUse || r.Flg1 != usual) continue;
    auto* item = new QListWidgetItem(sj::toQ(r.Name), CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The usual types start ticked and are expanded unless the user removes them; the others have
    // to be chosen.
    item->setCheckState(usual ? Qt::Checked : Qt::Unchecked);
  }
}

// The item text is turned back into the diet type name, by which parents and menus are looked up,
// so items must show the bare name.
std::vector<std::string> TKShokuShOpenF::Ticked() const {
  std::vector<std::string> names;
  for (int i = 0; i < CheckListBox1->count(); ++i)
    if (CheckListBox1->item(i)->checkState() == Qt::Checked) names.push_back(sj::fromQ(CheckListBox1->item(i)->text()));
  return names;
}

// Checks, counts and asks before anything is written; the early returns leave the menus and the
// look of the form unchanged.
void TKShokuShOpenF::TenkaiBtnClick() {
  const std::vector<std::string> targets = TenkaiOrder(Ticked());
  if (targets.empty()) {
    Dialogs::Request r;
    r.type = Dialogs::MsgType::Warning;
    r.text = "設定ﾃﾞ-ﾀの情報不足です。！";
    r.buttons = Dialogs::BtnOk;
    Dialogs::ask(r);
    return;
  }
  const TDateTime first = DateFromQ(DtP1->date());
  // The distance between the dates, not the number of days: 0 for one day. Typed dates can put the
  // end before the start; the steps are then empty and the count below comes to 0.
  const int days = static_cast<int>(DateFromQ(DtP2->date()) - first);
  const std::vector<TTenkaiStep> steps = TenkaiSteps(days, AYCBox1->currentIndex(), AYCBox2->currentIndex());
  const bool keepMade = GpTenkaiJ->checkedId() == 1;  // "作らない"
  // Reset before the early exits, so a run that is declined does not leave the former number
  // standing.
  KonTenkaiCount = 0;
  const TTenkaiCount count = TenkaiCountOf(first, steps, targets, keepMade);
  if (count.Make == 0) {
    ShowInfoBox("展開する当日献立は、有りません。");
    return;
  }
  if (!ShowYesNoBox(TenkaiQuestion(count))) return;
  // Size and palette are kept because the run changes both; they are put back below after success
  // and failure alike.
  const QSize size = this->size();
  const QPalette face = SDayPanel->palette();
  QPalette busy = face;
  busy.setColor(QPalette::Window, Qt::magenta);
  SDayPanel->setPalette(busy);
  TWait_DispFm1->Disp_Open("しばらくお待ち下さい。", "展開中です。");
  // The bar's range has room for one step more than the run has: 5 listed types and 6 steps give a
  // range of 35 in moves of 5.
  const int listed = CheckListBox1->count();
  // One repaint of the bar per step: it moves by every listed target at once.
  TWait_DispFm1->Disp_Range(0, listed * (static_cast<int>(steps.size()) + 1), listed);
  DispDate->show();
  std::string told;
  try {
    KonTenkaiCount = TenkaiRun(first, steps, targets, keepMade, [&](const TTenkaiStep& s) {
      DispDate->setText(sj::toQ(DateText(5, first + s.Day) + " " + kMeals[s.Meal]));
      // Drawn at once, because the run keeps the event loop busy and a mere update would not
      // appear before its end.
      DispDate->repaint();
      if (listed > 0) TWait_DispFm1->Disp_Step("", "");
    });
    told = txt::format("%d 件の献立を展開しました。", KonTenkaiCount);
  } catch (const std::exception& e) {
    // By now the transaction is rolled back and the copied photos are dropped, so what is left is
    // to tell the user.
    told = KonChangeFailedText("展開できませんでした。", e);
  }
  DispDate->hide();
  SDayPanel->setPalette(face);
  TWait_DispFm1->Disp_Close();
  // The wait frame and the date made room while they were shown; the form
  // takes its size back once the layout knows they are gone.
  if (layout()) layout()->activate();
  resize(size);
  // When the run throws, the count is not assigned and stays 0, so this one test also sends
  // failures to the warning box. A run that made nothing lands there too, with its text naming 0
  // menus.
  if (KonTenkaiCount > 0) ShowInfoBox(told);
  else ShowWarningBox(told);
  CursorToControl(RetBtn, 0);
}

void TKShokuShOpenF::ScCopyBtnClick() { PrnFormPrint(this); }
void TKShokuShOpenF::HelpBtnClick() { ShowHelpKey("食種の展開"); }

bool KShokuShOpenCall(const std::string& DietTypeName, int Days, int MealFrom, int MealTo, sysclock::TDateTime Date) {
  TKShokuShOpenF f;
  f.Prepare(DietTypeName, Days, MealFrom, MealTo, Date);
  KShokuShOpenForm.ask({}, &f);
  return true;
}
