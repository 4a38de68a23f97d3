/*
 * Runs the command strip over a list of menu masters of kind 0, 1 or 2: opening the tables,
 * narrowing them to a period, going back to a remembered row and starting the commands. A browser
 * may call KDispTopPreset before it binds its controls, then calls KDispTopInit, and at the end
 * RetBtnClick gives back the tables and their paging. A command goes through Onajimi_Call, which
 * fills the selection list shared by all frames where one is needed, to OjSubAction. After
 * commands that may change rows the master is refreshed and OnRowsChanged is called.
 */
#include "planning/browsers/KDispTop.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "core/data/DM2.h"
#include "core/data/DM2Fields.h"
#include "core/data/DM2Schema.h"
#include "core/data/Facility.h"
#include "core/exchange/KonTensou.h"
#include "core/menus/KonValFanc.h"
#include "foundation/data/NameNumberRow.h"
#include "core/records/KMBKon.h"
#include "core/week/KonDbCal.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/settings/PIni.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/browsers/KMojDayLoad.h"
#include "planning/seams/Screens.h"
#include "planning/search/kSeKon.h"
#include "planning/search/kSeKonDay.h"
#include "platform/Cp932.h"
#include "platform/Text.h"
#include "platform/db/Database.h"

namespace {

std::vector<std::string> KDispSelList;

// The period presets of "作成日"; the index is the period code of the filter.
constexpr const char* kPresets[] = {"全て", "1日", "1週間", "1ヶ月", "2ヶ月", "3ヶ月", "6ヶ月", "1年"};

struct KindText {
  const char* section;  // the remembered position
  const char* help;     // the help topic
};
constexpr KindText kKinds[] = {
    {"adMoj", "献立ﾓｼﾞｭ-ﾙ マスタ－ "},
    {"adDay", "当日献立 マスタ－"},
    {"adKnj", "個人献立 マスタ－"},
};

// Any kind but 1 and 2 reads row 0, so the index stays inside the table: 2 gives "adKnj", 7 gives
// "adMoj".
int kindIndex(int kind) { return kind == 1 || kind == 2 ? kind : 0; }

struct SubItem {
  int tag;
  const char* caption;
  bool data;  // under "DATA管理"
};
constexpr SubItem kSubItems[] = {
    {1, "リストの作成", false},        {7, "一括削除", true},         {8, "一括食材・量の変換", true},
    {9, "写真ﾃﾞ-ﾀの整理", true},       {10, "写真ﾃﾞ-ﾀの設定", true},  {11, "システム用", true},
    {12, "ﾃﾞ-ﾀの全削除", true},
};

// The commands that go on without the selection form ("システム用" works on
// every row its question counts, so it asks for no selection).
bool goesOnDirectly(int tag) { return tag == 6 || tag == 9 || tag == 10 || tag == 11; }

// Null until there is a data module, so each caller tests the result before using it. A kind other
// than 1 and 2 gives the module master.
db::Table* masterOf(int kind) {
  if (!hasDataModule()) return nullptr;
  return kind == 1 ? &dataModule().TbKDay : kind == 2 ? &dataModule().TbKKjDay : &dataModule().TbKMoj;
}
db::Table* detailOf(int kind) {
  if (!hasDataModule()) return nullptr;
  return kind == 1 ? &dataModule().TbKDayS : kind == 2 ? &dataModule().TbKKjDays : &dataModule().TbKMojS;
}

constexpr char kMark[] = "（N）";
constexpr char kGeneral[] = "一般食";

}  // namespace

std::vector<std::string>& kDispSelList() { return KDispSelList; }

const char* MotoniIchiSection(int Kind) { return kKinds[kindIndex(Kind)].section; }

TKDispTopFm::TKDispTopFm(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("TKDispTopFm"));
  setFrameShape(QFrame::StyledPanel);
  ScreenPrnBtn = NamedButton(this, "ScreenPrnBtn", "画面ｺﾋﾟ-");
  HelpBtn = NamedButton(this, "HelpBtn", "ﾍﾙﾌﾟ");
  RetBtn = NamedButton(this, "RetBtn", "戻る");
  SearChBtn = NamedButton(this, "SearChBtn", "検索", "Moj検索");
  MotoniIchiBtn = NamedButton(this, "MotoniIchiBtn", "元の位置", "元の位置");
  MotoniIchiBtn->hide();
  MDaySetCbx = new QComboBox(this);
  MDaySetCbx->setObjectName(QStringLiteral("MDaySetCbx"));
  // Filled before its signal is connected below, as the first item added makes the box select it
  // and would run MDaySetCbxChange during construction.
  for (const char* p : kPresets) MDaySetCbx->addItem(sj::toQ(p));
  auto tool = [this](const char* name, const char* caption, const char* hint) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(sj::toQ(caption));
    b->setToolTip(sj::toQ(hint));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
  };
  ToolButton1 = tool("ToolButton1", "転送ﾌｧｲﾙ作成", "献立をｱｳﾄﾎﾟ-ﾄします。");
  ToolButton2 = tool("ToolButton2", "転送ﾌｧｲﾙ読込", "献立をｲﾝﾎﾟ-ﾄします。");
  ToolButton3 = tool("ToolButton3", "お仕事", "お役に立つさまざまなお仕事");

  SubMenu = new QMenu(this);
  SubMenu->setObjectName(QStringLiteral("SubMenu"));
  QMenu* data = nullptr;
  // The submenu is made when the first data item turns up, so it stands in the menu at that item's
  // place; later data items join it wherever they come in the table.
  for (const SubItem& i : kSubItems) {
    if (i.data && !data) data = SubMenu->addMenu(sj::toQ("DATA管理"));
    addItem(i.data ? data : SubMenu, i.tag, i.caption);
  }

  auto* box = new QHBoxLayout(this);
  box->setContentsMargins(4, 2, 4, 2);
  for (QWidget* w : {static_cast<QWidget*>(ScreenPrnBtn), static_cast<QWidget*>(HelpBtn)}) box->addWidget(w);
  box->addSpacing(12);
  box->addWidget(SearChBtn);
  box->addWidget(new QLabel(sj::toQ("作成日"), this));
  box->addWidget(MDaySetCbx);
  box->addWidget(MotoniIchiBtn);
  box->addSpacing(12);
  for (QToolButton* b : {ToolButton1, ToolButton2, ToolButton3}) box->addWidget(b);
  box->addStretch();
  box->addWidget(RetBtn);

  connect(ScreenPrnBtn, &QPushButton::clicked, this, [this] { PrnFormPrint(window()); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { ShowHelpKey(kKinds[kindIndex(Kind)].help); });
  connect(RetBtn, &QPushButton::clicked, this, [this] {
    RetBtnClick();
    if (auto* d = qobject_cast<QDialog*>(window())) d->done(KDispAbort);
  });
  connect(SearChBtn, &QPushButton::clicked, this, [this] {
    if (OnSearch) OnSearch();
    else SearChBtnClick();
  });
  connect(MotoniIchiBtn, &QPushButton::clicked, this, &TKDispTopFm::MotoniIchiBtnClick);
  connect(MDaySetCbx, &QComboBox::currentIndexChanged, this, [this] { MDaySetCbxChange(); });
  connect(ToolButton1, &QToolButton::clicked, this, [this] { Onajimi_Call(5, "転送ﾌｧｲﾙ作成"); });
  connect(ToolButton2, &QToolButton::clicked, this, [this] { Onajimi_Call(6, "転送ﾌｧｲﾙ読込"); });
  connect(ToolButton3, &QToolButton::clicked, this, &TKDispTopFm::ToolButton3Click);
}

TKDispTopFm::~TKDispTopFm() = default;

// Each item carries its tag twice: in the action's data, where SubMenuItem looks for it, and in
// the handler, which sends it on. Tag 12 goes to the browser's own handler and does nothing when
// none is set.
void TKDispTopFm::addItem(QMenu* menu, int Tag, const char* Caption) {
  QAction* a = menu->addAction(sj::toQ(Caption));
  a->setData(Tag);
  const std::string caption = Caption;
  connect(a, &QAction::triggered, this, [this, Tag, caption] {
    if (Tag == 12) {
      if (OnDataAllDelete) OnDataAllDelete();
      return;
    }
    Onajimi_Call(Tag, caption);
  });
}

QAction* TKDispTopFm::SubMenuItem(int Tag) const {
  // Works as a queue: submenus found on the way are added at the end and searched later. The loop
  // goes by index because push_back may move the vector's storage.
  std::vector<QMenu*> menus{SubMenu};
  for (std::size_t m = 0; m < menus.size(); ++m)
    for (QAction* a : menus[m]->actions()) {
      if (a->menu()) menus.push_back(a->menu());
      else if (a->data().toInt() == Tag) return a;
    }
  return nullptr;
}

// ---------------------------------------------------------------- opening and closing

void TKDispTopFm::KDispTopPreset(int Kind_) {
  Kind = Kind_;
  // A kind also needs the tables of the kinds below it: kind 1 gives level 2, so the opening takes
  // pairs 0 and 1.
  TableLevel = Kind + 1;
  {
    const QSignalBlocker quiet(MDaySetCbx);
    MDaySetCbx->setCurrentIndex(0);
  }
  // Paging goes on before the view is set, so that an open master reads the new view page by page
  // at once.
  readPaged(true);
  presetSet_ = setPresetView();
}

// The browser shows the whole history of its table: its grid reads the rows
// it shows, page by page, and never every row id of the table.
void TKDispTopFm::readPaged(bool on) {
  if (on) {
    db::Table* m = Kind == 0 || Kind == 1 ? masterOf(Kind) : nullptr;
    // A second call while a table is held changes nothing. Otherwise wasPaged_ would take the
    // value this frame set itself, and the close would leave the table paged for other screens.
    if (!m || pagedTable_) return;
    pagedTable_ = m;
    wasPaged_ = m->paged();
    m->setPaged(true);
    return;
  }
  if (pagedTable_) pagedTable_->setPaged(wasPaged_);
  pagedTable_ = nullptr;
}

void TKDispTopFm::KDispTopInit(int Kind_) {
  // A preset counts only for the kind it was made for and only for this one opening; a later
  // KDispTopInit sets the view afresh.
  const bool preset = presetSet_ && Kind == Kind_;
  presetSet_ = false;
  Kind = Kind_;
  TableLevel = Kind + 1;
  {
    const QSignalBlocker quiet(MDaySetCbx);
    MDaySetCbx->setCurrentIndex(0);
  }
  CursorToControl(RetBtn, 1);
  // A further KDispTopInit before the close opens nothing, so opened_ still lists what the first
  // one opened.
  if (!open_) {
    open_ = true;
    opened_.clear();
    // Only the pairs that are closed now are this frame's to close again.
    for (int k = 0; k < TableLevel && k < 3; ++k) {
      db::Table* m = masterOf(k);
      db::Table* d = detailOf(k);
      if (!m || !d || (m->active() && d->active())) continue;
      opened_.push_back(k);
      m->open();
      d->open();
    }
    dates_.emplace(MenuTableDates);
  }
  // The view set before the controls were bound was read then (or by the
  // opening of its pair): it is the preset's already.
  if (preset) {
    if (OnRowsChanged) OnRowsChanged();
  } else {
    MDaySetCbxChange();
  }
  const bool tools = userSettings().UseLevel > 1;
  for (QToolButton* b : {ToolButton1, ToolButton2, ToolButton3}) b->setEnabled(tools);
  MotoniIchi_Ini_Read();
}

// May run more than once: open_ is false after the first run, so a second one only reaches
// readPaged, which then has no table to give back.
void TKDispTopFm::RetBtnClick() {
  {
    const QSignalBlocker quiet(MDaySetCbx);
    MDaySetCbx->setCurrentIndex(0);
  }
  if (!open_) {
    readPaged(false);
    return;
  }
  // Must run while the tables are still open: a master that another window keeps open would
  // otherwise stay filtered to this browser's period. With the signal blocked above, the view is
  // set once.
  MDaySetCbxChange();
  open_ = false;
  for (int k : opened_) {
    db::Table* m = masterOf(k);
    db::Table* d = detailOf(k);
    // As moving off the row: a changed row is posted, an untouched one dropped.
    if (m && m->active()) m->checkBrowseMode();
    if (d && d->active()) d->checkBrowseMode();
    if (m) m->close();
    if (d) d->close();
  }
  opened_.clear();
  readPaged(false);
  dates_.reset();
}

// ---------------------------------------------------------------- search and position

void TKDispTopFm::SearCall(int Mode) {
  // The signal is not blocked here, so leaving a chosen period runs MDaySetCbxChange and the
  // master shows all rows. Otherwise the picked menu could lie outside the filter, where KonLocate
  // has no row to find.
  MDaySetCbx->setCurrentIndex(0);
  db::Table* m = masterOf(Kind);
  // Taken after the preset change, which reads the rows anew; 0 stands for no row to go back to.
  const db::Table::Bookmark was = m && m->active() ? m->bookmark() : 0;
  int link = 0;
  if (Kind == 0) link = PickMojSearch("", Mode);
  else if (Kind == 1 || Kind == 2) link = DaySearchAt("", Mode, Today() + 14).Link;
  else return;
  if (link <= 0) {
    // The search reads the same tables: nothing picked, back on the row it left.
    if (was && m->active() && m->bookmarkValid(was)) m->gotoBookmark(was);
    return;
  }
  MotoniIchiDataSet(link);
  KonLocate(link, Kind);
}

void TKDispTopFm::MotoniIchiBtnClick() {
  if (MotoniIchiLink > 0) KonLocate(MotoniIchiLink, Kind);
}

void TKDispTopFm::MotoniIchiDataSet(int Link) {
  MotoniIchiLink = Link;
  MotoniIchiBtn->show();
}

void TKDispTopFm::MotoniIchiDataClear() {
  MotoniIchiLink = -1;
  MotoniIchiBtn->hide();
}

void TKDispTopFm::MotoniIchi_Ini_Read() {
  MotoniIchiLink = IniReadInt(MotoniIchiSection(Kind), "DenLinkNo", -1);
  MotoniIchiBtn->setVisible(MotoniIchiLink > 0);
}

void TKDispTopFm::MotoniIchi_Ini_Write() {
  // With no position nothing is written, so the number stored earlier for this kind stays in the
  // file.
  if (MotoniIchiLink > 0) IniWriteInt(MotoniIchiSection(Kind), "DenLinkNo", MotoniIchiLink);
}

void TKDispTopFm::MDaySetCbxChange() {
  db::Table* m = masterOf(Kind);
  // The view is set only on an open master, and the listeners are called only when it was set.
  // Kind 2 stops here, having no period.
  if (!m || !m->active() || !setPresetView()) return;
  // The filter has just read the rows: they are not read again.
  if (OnRowsChanged) OnRowsChanged();
}

// The master's view to the preset's period; false when the kind has no
// preset. A closed master takes the filter when it opens.
bool TKDispTopFm::setPresetView() {
  if (Kind != 0 && Kind != 1) return false;
  db::Table* m = masterOf(Kind);
  if (!m) return false;
  // The box index goes straight in as the period code, from 0 for all rows up to 7 for one year,
  // so the order of kPresets must not change.
  KonDayKikanView(*m, MDaySetCbx->currentIndex(), 0, "");
  return true;
}

// ---------------------------------------------------------------- commands

void TKDispTopFm::ToolButton3Click() {
  const QPoint at = QCursor::pos();
  SubMenu->popup(at);
  CursorNearPoint(at);
}

void TKDispTopFm::Onajimi_Call(int Tag, const std::string& Caption) {
  CommandCaption = Tag == 5 ? "転送ﾌｧｲﾙ作成" : Caption;
  if (!goesOnDirectly(Tag)) {
    // The bulk replacement opens the form with its replacement button, as the
    // weekly table's command does; nothing follows its OK here.
    const bool replace = Tag == 8;
    // The replacement works on the menus the browser shows in its period.
    if (replace) KDispSelList = shownRows();
    if (screens::onajimiSelect(CommandCaption, KDispSelList, Kind, false, replace, replace) != 1) return;
  }
  OjSubAction(Tag);
}

void TKDispTopFm::OjSubAction(int Tag) {
  switch (Tag) {
    case 5: KonPackSelected(KDispSelList, Kind, 0); break;
    case 6:
      KMojDayLoadCall(Kind, 0, 0, 0);
      rowsChanged();
      break;
    case 7:
      KonBulkDelete(KDispSelList, Kind);
      rowsChanged();
      break;
    case 9: PhotoUnusedDelete(Kind); break;
    case 10: SearCall(4); break;
    case 11: Sm_Sysutirity(); break;
    default: break;  // 1: the selection is the command; 8: the form did the work
  }
}

std::vector<std::string> TKDispTopFm::shownRows() const {
  std::vector<std::string> rows;
  db::Table* m = masterOf(Kind);
  if (!m || !m->active() || m->isEmpty()) return rows;
  // The walk moves the table's own cursor, so the link is kept and KonLocate puts the browser back
  // on its row afterwards.
  const int at = m->fieldByName(fn::KonLink).asInteger();
  for (m->first(); !m->eof(); m->next())
    rows.push_back(NameNumberRow(m->fieldByName(fn::KonMei).asString(), m->fieldByName(fn::KonLink).asInteger()));
  KonLocate(at, Kind);
  return rows;
}

void TKDispTopFm::rowsChanged() {
  if (db::Table* m = masterOf(Kind); m && m->active()) m->refresh();
  if (OnRowsChanged) OnRowsChanged();
}

void TKDispTopFm::Sm_Sysutirity() {
  const bool changed = Kind == 0 ? sysUtilityModules() : Kind == 1 ? sysUtilityDayMenus() : false;
  if (changed) rowsChanged();
}

namespace {

struct RowChange {
  long long link;
  std::vector<db::Value> values;
};

// Writes the changes in one transaction, each row by its link.
void applyChanges(db::Database& d, const std::string& table, const std::vector<const char*>& fields,
                  const std::vector<RowChange>& rows) {
  // Builds one statement for all rows. Two fields A and B give SET A = ?, B = ? with the link in
  // the WHERE part, so the values take places 1 and 2 and the link place 3.
  std::string sql = "UPDATE " + db::quoteIdent(table) + " SET ";
  for (std::size_t i = 0; i < fields.size(); ++i) sql += (i ? ", " : "") + db::quoteIdent(fields[i]) + " = ?";
  sql += " WHERE " + db::quoteIdent(fn::KonLink) + " = ?";
  db::Transaction t(d);
  db::Query q(d, sql);
  for (const RowChange& r : rows) {
    q.reset();
    int n = 1;
    for (const db::Value& v : r.values) q.bind(n++, v);
    q.bind(n, db::Value(r.link));
    q.run();
  }
  t.commit();
}

}  // namespace

bool TKDispTopFm::sysUtilityModules() {
  db::Table* m = masterOf(0);
  if (!m) return false;
  db::Database& d = m->database();
  std::vector<RowChange> rows;
  // Counts every module for the question, while rows takes only those to change: of 120 modules
  // with 3 differing numbers, the box says 120 and 3 are written.
  int all = 0;
  // Reads the whole table by SQL, so the period chosen in the toolbar does not narrow the work.
  db::Query q(d, "SELECT " + db::quoteIdent(fn::KonLink) + ", " + db::quoteIdent(fn::KonShubetsu) + ", " +
                     db::quoteIdent(fn::KonShubetsu1) + " FROM " + db::quoteIdent(KonMasterTableName(0)));
  while (q.step()) {
    ++all;
    const int number = BunruiIndex(txt::trimSpace(q.columnText(1)));
    // The null test is needed on its own, since a null may read as 0 and would pass for equal when
    // the number is 0.
    if (q.columnIsNull(2) || q.columnInt(2) != number) rows.push_back({q.columnInt(0), {db::Value(number)}});
  }
  if (all == 0) {
    ShowInfoBox("該当するﾃﾞ-ﾀは、有りません！");
    return false;
  }
  if (!ShowYesNoBox(txt::format("全 %d 件の献立ﾓｼﾞｭ-ﾙの「献立種別1」を、料理分類の番号に設定し直します。", all) +
                    "\n" + "よろしいですか？"))
    return false;
  if (rows.empty()) return false;
  applyChanges(d, KonMasterTableName(0), {fn::KonShubetsu1}, rows);
  return true;
}

bool TKDispTopFm::sysUtilityDayMenus() {
  db::Table* m = masterOf(1);
  if (!m) return false;
  db::Database& d = m->database();
  // The grown texts are cut to the fields' capacities on a character boundary.
  std::vector<RowChange> rows;
  db::Query q(d, "SELECT " + db::quoteIdent(fn::KonLink) + ", " + db::quoteIdent(fn::KonShubetsu) + ", " +
                     db::quoteIdent(fn::KonMei) + " FROM " + db::quoteIdent(KonMasterTableName(1)));
  while (q.step()) {
    // Only the exact kind counts after trimming. A row marked earlier reads 一般食（N） and is passed
    // over, so a second run does not mark it again.
    if (txt::trimSpace(q.columnText(1)) != kGeneral) continue;
    const std::string name = std::string(txt::trimSpace(q.columnText(2))) + kMark;
    // The values stand in the order of the field list passed to applyChanges below: kind first,
    // then name.
    rows.push_back({q.columnInt(0), {db::Value(cp932::cutBytes(std::string(kGeneral) + kMark, kd::MenuKindBytes)),
                                     db::Value(cp932::cutBytes(name, kd::MenuNameBytes))}});
  }
  if (rows.empty()) {
    ShowInfoBox("該当するﾃﾞ-ﾀは、有りません！");
    return false;
  }
  if (!ShowYesNoBox(txt::format("食種「一般食」の当日献立 %d 件の食種と献立名に「（N）」を付けます。",
                                static_cast<int>(rows.size())) +
                    "\n" + "よろしいですか？"))
    return false;
  applyChanges(d, KonMasterTableName(1), {fn::KonShubetsu, fn::KonMei}, rows);
  return true;
}
