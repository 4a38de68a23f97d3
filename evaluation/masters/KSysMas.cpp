/*
 * Builds the tabbed settings dialog over the current Ksysmas row and handles its showing and
 * closing. Binding goes through TMasterFields, which copies fields into the controls and typed
 * text back, while the colour and food-class dialogs set their fields directly. The mail list
 * lives in a text file and the day-menu options go through their own setters on each click, so
 * neither waits for the row's post. Showing puts the row in edit state; every way of closing ends
 * in done(), which cancels an unchanged row or offers to post a changed one and then refreshes the
 * lists in memory. Without a data module the form still builds, with nothing bound.
 */
#include "evaluation/masters/KSysMas.h"

#include "core/data/DM2.h"
#include "core/data/DM2Fields.h"
#include "core/data/SysPara.h"
#include "core/records/KMBKon.h"
#include "evaluation/charts/PChart.h"
#include "evaluation/foods/KSeibunGrpEd.h"
#include "evaluation/masters/MasterFields.h"
#include "forms/UsrBFm.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/controls/PColor.h"
#include "foundation/data/PCodeNew.h"
#include "foundation/data/PbasicTable.h"
#include "foundation/dialogs/PFEdit.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "platform/SettingsDir.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The captions of the colour fields (SysColorFields order); a field without
// one shows its name.
constexpr const char* kColorCaptions[] = {"印刷ﾀｲﾄﾙ", "印刷ﾀｲﾄﾙｻﾌﾞ", "印刷ﾀｲﾄﾙ項目", "印刷ﾕ-ｻﾞ-名", "表項目名",
                                          "献立名",   "料理名",       "ﾉ-ﾄﾞ名",       "材料名",       "メモタイトル",
                                          "メ  モ",   "献立MjMB",     "献立MjSB"};
// Indexed from kFirstBrushColor, not from 0: the first hint belongs to colour field 11, the second
// to field 12.
constexpr const char* kColorHints[] = {"印刷時のMoj ﾌﾞﾗｼｭｶﾗ-", "印刷時のSubMoj ﾌﾞﾗｼｭｶﾗ-"};
constexpr std::size_t kFirstBrushColor = 11;  // "DpG1"
// The position is the mode number: it becomes the button's id, which is handed to
// KonNewMakeModeSet and compared with KonNewMakeModeGet. Reordering these texts would change what
// a stored mode means.
constexpr const char* kKonNewItems[] = {"当日献立に入って決める。", "過去に行った献立の中から検索し参照する。",
                                        "主食、主菜等の設定を行った後、当日献立を作成する。 "};
// Same order as the hidden[] widgets in the constructor, which pairs the two by index.
constexpr const char* kHiddenPages[] = {"ｼｽﾃﾑ使用者-1", "system", "施設情報"};

QPlainTextEdit* memo(QWidget* parent, const char* name, bool readOnly = false) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(QString::fromLatin1(name));
  m->setReadOnly(readOnly);
  return m;
}

QLineEdit* edit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromUtf8(name));
  return e;
}

QLabel* label(QWidget* parent, const char* text) { return new QLabel(sj::toQ(text), parent); }

// The box is returned without a parent; the layout it is added to takes it over. The widget moves
// into the box, so its earlier parent no longer owns it.
QWidget* captioned(const char* caption, QWidget* w) {
  auto* box = new QWidget;
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(label(box, caption));
  v->addWidget(w);
  w->setParent(box);
  return box;
}

std::string mailFile() { return syspath::fromSys(settingsdir::file(MailNameFile)); }

// The edit's own text is the colour number, and the background shows that colour. It hangs on
// textChanged, so it runs both for typing and for a value set from the row.
void showColor(QLineEdit* e) {
  QPalette p = e->palette();
  p.setColor(QPalette::Base, ColorToQ(static_cast<TColor>(LooseToInt(sj::fromQ(e->text())))));
  e->setPalette(p);
}

std::vector<std::string> lines(std::string_view text) { return txt::splitLines(text); }

}  // namespace

TKSysMasF::TKSysMasF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KSysMasF"));
  setWindowTitle(QStringLiteral(u"基本情報"));
  // May be null; the binding further down is then skipped and fields_ stays null, which showEvent
  // and done check for.
  TDataSource* ds = hasDataModule() ? &dataModule().DsKsysmas : nullptr;
  auto* main = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  main->addLayout(top);
  PrintBtn = NamedButton(this, "PrintBtn", "印刷");
  HelpBtn = NamedButton(this, "HelpBtn", "Help");
  RetBtn = NamedButton(this, "RetBtn", "戻る");
  top->addWidget(PrintBtn);
  top->addWidget(HelpBtn);
  top->addStretch();
  top->addWidget(RetBtn);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  main->addWidget(PageControl1);

  // "ﾕ-ｻﾞ-情報".
  UsrBFm = new TUsrBFm;
  PageControl1->addTab(UsrBFm, sj::toQ("ﾕ-ｻﾞ-情報"));

  // "献立基本情報".
  auto* basic = new QWidget;
  auto* bg = new QGridLayout(basic);
  ClassListMemo = memo(basic, "ClassListMemo");
  ClassTree = new QTreeWidget;
  ClassTree->setHeaderHidden(true);
  ClassMemo = memo(basic, "ClassMemo");
  AuthorMemo = memo(basic, "AuthorMemo");
  Memo1 = memo(basic, "Memo1", true);
  SeibunGrpBtn = NamedButton(basic, "SeibunGrpBtn", "食品Gp設定");
  Memo2 = memo(basic, "Memo2");
  bg->addWidget(captioned("料理分類ﾘｽﾄ", ClassListMemo), 0, 0);
  bg->addWidget(ClassTree, 0, 1);
  bg->addWidget(captioned("料理分類", ClassMemo), 0, 2);
  bg->addWidget(captioned("献立作成者名簿", AuthorMemo), 0, 3);
  bg->addWidget(captioned("食品分類(禁忌用)", Memo1), 1, 0, 1, 2);
  bg->addWidget(SeibunGrpBtn, 2, 0);
  bg->addWidget(captioned("献立分類(材料)", Memo2), 1, 2, 1, 2);
  PageControl1->addTab(basic, sj::toQ("献立基本情報"));

  // "ｶﾗ-情報": the screen and the print colours.
  auto* colors = new QTabWidget;
  QWidget* colorPages[2] = {new QWidget, new QWidget};
  auto* screenGrid = new QGridLayout(colorPages[0]);
  auto* printGrid = new QGridLayout(colorPages[1]);
  int printN = 0, screenN = 0;
  // ColorEdits is filled in SysColorFields order, and ColorPick turns an edit's position back into
  // its field name, so each field must add exactly one edit here. The first SysPrnColorCount
  // fields go to the print page, the others to the screen page.
  for (std::size_t i = 0; i < std::size(SysColorFields); ++i) {
    const bool print = i < SysPrnColorCount;
    QWidget* page = colorPages[print ? 1 : 0];
    QLineEdit* e = edit(page, SysColorFields[i]);
    if (i >= kFirstBrushColor && i - kFirstBrushColor < std::size(kColorHints))
      e->setToolTip(sj::toQ(kColorHints[i - kFirstBrushColor]));
    e->setAutoFillBackground(true);
    const char* caption = i < std::size(kColorCaptions) ? kColorCaptions[i] : SysColorFields[i];
    QGridLayout* g = print ? printGrid : screenGrid;
    int& n = print ? printN : screenN;
    // Each page fills downwards, eleven rows to a column pair, with its own counter. For n = 12
    // the row is 12 % 11 = 1 and the pair starts at 12 / 11 * 2 = 2, so the caption is in column 2
    // and the edit in column 3.
    g->addWidget(label(page, caption), n % 11, (n / 11) * 2);
    g->addWidget(e, n % 11, (n / 11) * 2 + 1);
    ++n;
    ColorEdits.push_back(e);
    connect(e, &QLineEdit::textChanged, this, [e] { showColor(e); });
    // Lets eventFilter see the double click that opens the colour dialog.
    e->installEventFilter(this);
  }
  colors->addTab(colorPages[0], sj::toQ("ｽｸﾘ-ﾝ"));
  colors->addTab(colorPages[1], QStringLiteral(u"印刷"));
  PageControl1->addTab(colors, sj::toQ("ｶﾗ-情報"));

  // "ｺﾒﾝﾄ.他".
  auto* other = new QWidget;
  auto* og = new QGridLayout(other);
  MailCBox = new QComboBox(other);
  MailCBox->setObjectName(QStringLiteral("MailCBox"));
  // Lets eventFilter see the Delete key, which takes the current program off the list.
  MailCBox->installEventFilter(this);
  MailAddBtn = NamedButton(other, "MailAddBtn", "参照追加");
  ChartMxVEd = edit(other, "ChartMxVEd");
  Cm1Ed = edit(other, "Cm1Ed");
  Cm2Ed = edit(other, "Cm2Ed");
  SupplierMemo = memo(other, "SupplierMemo");
  og->addWidget(label(other, "使用するﾒ-ﾙﾌﾟﾛｸﾞﾗﾑ"), 0, 0);
  og->addWidget(MailCBox, 0, 1);
  og->addWidget(MailAddBtn, 0, 2);
  og->addWidget(label(other, "栄養．食品群Chartの警告値"), 1, 0);
  og->addWidget(ChartMxVEd, 1, 1);
  og->addWidget(label(other, "ﾌﾟﾘﾝﾄ週間献立表のコメント"), 2, 0);
  og->addWidget(Cm1Ed, 2, 1, 1, 2);
  og->addWidget(label(other, "ﾌﾟﾘﾝﾄ食材リストのコメント"), 3, 0);
  og->addWidget(Cm2Ed, 3, 1, 1, 2);
  og->addWidget(label(other, "仕入先"), 4, 0);
  og->addWidget(SupplierMemo, 4, 1, 1, 2);
  PageControl1->addTab(other, sj::toQ("ｺﾒﾝﾄ.他"));

  // "献立作成P".
  auto* make = new QWidget;
  auto* mv = new QVBoxLayout(make);
  mv->addWidget(label(make, "週間献立表から、当日献立を作成する時"));
  mv->addWidget(label(make, "新規作成パラメ－タ－"));
  RboxKonNew = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    KonNewItems[i] = new QRadioButton(sj::toQ(kKonNewItems[i]), make);
    // The explicit id i is what idClicked reports, and so the mode that is set.
    RboxKonNew->addButton(KonNewItems[i], i);
    mv->addWidget(KonNewItems[i]);
  }
  KonSeCk = new QCheckBox(
      sj::toQ("献立Mod、当日献立の編集時に、TreeVの開かれた献立Mod名の上をﾀﾞﾌﾞﾙｸﾘｯｸすると、Mod検索に入る。"), make);
  HPhenkanCk = new QCheckBox(sj::toQ("HP（ホ－ムペ－ジ）用ﾃﾞ-ﾀ変換のメッセ－ジを表示する。"), make);
  SanplKonCk = new QCheckBox(sj::toQ("表示された週間献立表が空白の時、学習の為のサンプル献立を表示する。"), make);
  for (QCheckBox* c : {KonSeCk, HPhenkanCk, SanplKonCk}) mv->addWidget(c);
  mv->addStretch();
  PageControl1->addTab(make, sj::toQ("献立作成P"));

  // The pages every activation hides: the code list and the bed names.
  CodeMemo = memo(nullptr, "CodeMemo");
  BedMemo = memo(nullptr, "BedMemo");
  QWidget* hidden[3] = {new QWidget, CodeMemo, BedMemo};
  // The tab indexes are kept rather than hidden here; showEvent hides them.
  for (std::size_t i = 0; i < 3; ++i) hiddenPages_.push_back(PageControl1->addTab(hidden[i], sj::toQ(kHiddenPages[i])));

  if (ds) {
    fields_ = new TMasterFields(ds, this);
    const std::pair<QPlainTextEdit*, const char*> memos[] = {
        {ClassListMemo, fn::RyouriBunruiList}, {ClassMemo, fn::RyouriBunrui}, {AuthorMemo, fn::KonSakuseishaMeibo},
        {Memo1, fn::Memo1},       {Memo2, fn::Memo2},           {SupplierMemo, fn::ShiiresakiJouhou},
        {CodeMemo, fn::Code},     {BedMemo, fn::BetMeishou}};
    // All controls must exist by now, since Bind connects to their signals and Show fills them.
    for (auto [m, f] : memos) fields_->Bind(m, f);
    const std::pair<QLineEdit*, const char*> edits[] = {{ChartMxVEd, fn::ChartMxV}, {Cm1Ed, fn::Cm1}, {Cm2Ed, fn::Cm2}};
    for (auto [e, f] : edits) fields_->Bind(e, f);
    for (std::size_t i = 0; i < ColorEdits.size(); ++i)
      fields_->Bind(ColorEdits[i], SysColorFields[i], i < std::size(kColorCaptions) ? kColorCaptions[i] : "");
    // Fills the controls once. The colour edits are already connected to showColor, so they are
    // painted by this; ClassListMemo is not yet connected to ClassTreeBuild.
    fields_->Show();
  }

  connect(PrintBtn, &QPushButton::clicked, this, [this] { PrnFormPrint(this); });
  connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpKey("基本情報"); });
  connect(RetBtn, &QPushButton::clicked, this, [this] {
    UsrBFm->FrameClose();
    reject();
  });
  connect(SeibunGrpBtn, &QPushButton::clicked, this, &TKSysMasF::SeibunGrpBtnClick);
  connect(ClassListMemo, &QPlainTextEdit::textChanged, this, &TKSysMasF::ClassTreeBuild);
  connect(MailCBox, qOverload<int>(&QComboBox::activated), this, &TKSysMasF::MailChoose);
  connect(MailAddBtn, &QPushButton::clicked, this, &TKSysMasF::MailAdd);
  // These four connections use clicked signals, which setChecked does not send, so optionsShow can
  // set the buttons without writing the options back.
  connect(RboxKonNew, &QButtonGroup::idClicked, this, [](int id) { KonNewMakeModeSet(id); });
  connect(KonSeCk, &QCheckBox::clicked, this, [](bool on) { KonSeCheckedSet(on); });
  connect(HPhenkanCk, &QCheckBox::clicked, this, [](bool on) { HPhenkanCheckedSet(on); });
  connect(SanplKonCk, &QCheckBox::clicked, this, [](bool on) { SanplKonCheckedSet(on); });

  // Creation: the basic page, its class tree, the material classes and the
  // options of day-menu making from the settings file.
  PageControl1->setCurrentIndex(1);
  // Needed once by hand: the memo was filled before its textChanged was connected to this method.
  ClassTreeBuild();
  // The list belongs to the facility and outlives the form; without the clear, creating another
  // form would append the built-in classes a second time.
  facility().KonBunruiList.clear();
  for (std::string_view s : txt::split(KonBunruiBuiltIn, ',')) facility().KonBunruiList.emplace_back(s);
  KonNewMakeModeGet();
  KonSeCheckedGet();
  SanplKonCheckedGet();
  HPhenkanCheckedGet();
}

TKSysMasF::~TKSysMasF() = default;

// Rebuilds the whole tree on each change of the memo. A line starting with a half-width or
// full-width asterisk opens a group, shown without the mark, and the lines after it become its
// children. "*A", "b", "＊C", "d" gives A with child b and C with child d; lines before the first
// mark stand at the top level.
void TKSysMasF::ClassTreeBuild() {
  ClassTree->clear();
  QTreeWidgetItem* group = nullptr;
  for (const std::string& line : lines(sj::fromQ(ClassListMemo->toPlainText()))) {
    const std::string_view l = line;
    std::string_view mark;
    for (std::string_view m : {std::string_view("*"), std::string_view("＊")})
      if (l.substr(0, m.size()) == m) mark = m;
    if (!mark.empty()) {
      group = new QTreeWidgetItem(ClassTree, {sj::toQ(l.substr(mark.size()))});
    } else if (group) {
      new QTreeWidgetItem(group, {sj::toQ(l)});
    } else {
      new QTreeWidgetItem(ClassTree, {sj::toQ(l)});
    }
  }
}

void TKSysMasF::optionsShow() {
  const int mode = KonNewMakeModeGet();
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
  // three are set. A mode outside 0 to 2 then leaves none checked.
  RboxKonNew->setExclusive(false);
  for (int i = 0; i < 3; ++i) KonNewItems[i]->setChecked(i == mode);
  RboxKonNew->setExclusive(true);
  KonSeCk->setChecked(KonSeCheckedGet());
  SanplKonCk->setChecked(SanplKonCheckedGet());
  HPhenkanCk->setChecked(HPhenkanCheckedGet());
}

void TKSysMasF::showEvent(QShowEvent* e) {
  // The row is in edit state from the moment the form appears, so that state alone says nothing
  // about a change; done() looks at what was typed or modified instead. An empty table is left
  // alone.
  if (hasDataModule() && dataModule().TbKsysmas.active() && !dataModule().TbKsysmas.isEmpty()) dataModule().DsKsysmas.edit();
  // Boxes with typed text not yet written keep it while the row is in edit state; the others are
  // filled from the fields.
  if (fields_) fields_->Show();
  CursorToControl(RetBtn, 1);
  UsrBFm->FrameCreate(2);
  // A hidden tab keeps its index, so the stored numbers stay valid on each showing.
  for (int i : hiddenPages_) PageControl1->setTabVisible(i, false);
  MailListRead();
  optionsShow();
  QDialog::showEvent(e);
}

// QDialog sends accept, reject and the window's close through here, so this is the one place where
// the row is settled.
void TKSysMasF::done(int r) {
  // Nothing changed: nothing to ask about.
  const bool changed = (fields_ && fields_->Typed()) || (hasDataModule() && dataModule().TbKsysmas.modified()) || UsrBFm->Changed();
  // Takes back the edit state showEvent began, so that the row is not left open for editing after
  // the form closes.
  if (hasDataModule() && dataModule().TbKsysmas.active() && !changed) dataModule().TbKsysmas.cancel();
  if (hasDataModule() && dataModule().TbKsysmas.active() && changed) {
    try {
      // A post makes TMasterFields write the typed boxes first; a refused value throws from there
      // with the focus already on its box. The lists in memory are read again when this returns
      // true.
      if (TablePostAsk(dataModule().TbKsysmas)) {
        UsrBFm->FrameClose();
        SysMasReload();
      }
    } catch (const std::exception& e) {
      // A refused post keeps the form open with everything typed.
      ShowDbErrorBox(e);
      // Leaves before QDialog::done, which is what keeps the dialog open.
      return;
    }
  }
  QDialog::done(r);
}

void TKSysMasF::SysMasReload() {
  if (hasDataModule() && dataModule().TbKsysmas.active() && !dataModule().TbKsysmas.isEmpty()) {
    db::Table& t = dataModule().TbKsysmas;
    std::vector<std::string> authors = lines(t.fieldByName(fn::KonSakuseishaMeibo).asString());
    const std::string& name = userSettings().UsrToroku.Name;
    // The profile's name heads the list when it is missing: written and
    // posted here, once, never from inside the table's own post.
    if (!name.empty() && std::find(authors.begin(), authors.end(), name) == authors.end()) {
      // With the name X and the authors A and B, the memo becomes X, A, B. The next reload finds X
      // and posts nothing.
      authors.insert(authors.begin(), name);
      // Settles any edit still pending on the row, so that the edit and post below carry just the
      // author list.
      t.checkBrowseMode();
      t.edit();
      t.fieldByName(fn::KonSakuseishaMeibo).setAsString(LinesToText(authors));
      t.post();
    }
  }
  // Both run even when there is no row to read authors from.
  SysInfoReload();
  ChartMxVRead();
}

// Splits what the memo shows at the moment, not the stored field, so typed but unposted codes
// count too.
void TKSysMasF::CodeListReload() { CodeMemoSplit(lines(sj::fromQ(CodeMemo->toPlainText())), facility().SysCodeList); }

std::vector<std::string> TKSysMasF::MailList() const {
  std::vector<std::string> list;
  for (int i = 0; i < MailCBox->count(); ++i) list.push_back(sj::fromQ(MailCBox->itemText(i)));
  return list;
}

void TKSysMasF::MailListRead() {
  StrList list;
  LoadTextFile(list, mailFile());
  MailCBox->clear();
  // Blank lines in the file give no entry. The first line becomes the current program, and an
  // empty list has no current index.
  for (const std::string& l : list)
    if (!TrimBlanksW(l).empty()) MailCBox->addItem(sj::toQ(l));
  MailCBox->setCurrentIndex(MailCBox->count() ? 0 : -1);
}

void TKSysMasF::MailChoose(int Index) {
  // Index 0 is already at the top, and anything outside the list is ignored. Choosing index 2 of
  // A, B, C gives C, A, B.
  if (Index <= 0 || Index >= MailCBox->count()) return;
  const QString chosen = MailCBox->itemText(Index);
  MailCBox->removeItem(Index);
  MailCBox->insertItem(0, chosen);
  // Setting the index in code does not send activated, so this method is not entered again.
  MailCBox->setCurrentIndex(0);
}

void TKSysMasF::MailAdd() {
  const std::string path = AskOpenFileName(syspath::fromSys(settingsdir::programDir()), "ﾌﾟﾛｸﾞﾗﾑ|*", "", "");
  if (path.empty()) return;
  std::vector<std::string> list = MailList();
  // A path already listed is neither inserted nor saved again. A new one goes to the top of both
  // the box and the copied list, so the file is written in the order the box shows.
  if (std::find(list.begin(), list.end(), path) == list.end()) {
    MailCBox->insertItem(0, sj::toQ(path));
    list.insert(list.begin(), path);
    SaveTextFile(list, mailFile(), 0);
  }
  MailCBox->setCurrentIndex(0);
}

void TKSysMasF::MailDelete() {
  if (MailCBox->currentIndex() < 0) return;
  MailCBox->removeItem(MailCBox->currentIndex());
  // Removing the last entry leaves no current index, which the check at the top relies on.
  MailCBox->setCurrentIndex(MailCBox->count() ? 0 : -1);
}

void TKSysMasF::ColorPick(QLineEdit* Edit) {
  // The position found here selects the field name below; an edit that is not one of the colour
  // edits is ignored.
  const auto at = std::find(ColorEdits.begin(), ColorEdits.end(), Edit);
  if (at == ColorEdits.end() || !hasDataModule()) return;
  TColor c = static_cast<TColor>(LooseToInt(sj::fromQ(Edit->text())));
  // The dialog starts from the colour in the edit and changes c in place; on a cancel the row is
  // not touched.
  if (!AskColor(c)) return;
  // The row must be in edit state before a field is set. The value goes into the field, not into
  // the edit.
  dataModule().DsKsysmas.edit();
  dataModule().TbKsysmas.fieldByName(SysColorFields[at - ColorEdits.begin()]).setAsInteger(c);
}

void TKSysMasF::SeibunGrpBtnClick() {
  if (!hasDataModule() || !dataModule().TbKsysmas.active() || dataModule().TbKsysmas.isEmpty()) return;
  std::vector<std::string> classes = lines(dataModule().TbKsysmas.fieldByName(fn::Memo1).asString());
  // Memo1 is read only on the form, so its classes are changed through this dialog. It works on
  // the local copy, and a false result drops that copy.
  if (!ShowSeibunGrpEd(classes)) return;
  dataModule().DsKsysmas.edit();
  dataModule().TbKsysmas.fieldByName(fn::Memo1).setAsString(LinesToText(classes));
}

bool TKSysMasF::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick) {
    if (auto* ed = qobject_cast<QLineEdit*>(o); ed && std::find(ColorEdits.begin(), ColorEdits.end(), ed) != ColorEdits.end()) {
      ColorPick(ed);
      // Returning true ends the event here, so the edit does not also select a word on the double
      // click.
      return true;
    }
  }
  if (o == MailCBox && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
    MailDelete();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

