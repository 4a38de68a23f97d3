/*
 * Builds the header pane's controls and moves a menu between them and a TcKon record. TcKon2Form
 * keeps the shown record in Wk and fills the controls; Form2TcKon starts from Wk, lets the rows of
 * kFieldTable overwrite their fields and stores the result back, so a field without a row survives
 * the round trip. While code fills the controls loading_ is up, which keeps OnHenkou quiet. The
 * photo lives as a bare file name in cell (0, 0) of Sg1, and a picked file covers it through
 * photoShown_ until the user has answered whether to use it.
 */
#include "planning/editor/EyK.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>


#include "core/data/DataFolders.h"
#include "core/data/Facility.h"
#include "core/week/KonDbCal.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/dialogs/PFEdit.h"
#include "foundation/grid/PSGsub.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/grid/SGrid.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/Screens.h"
#include "planning/editor/KEy.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

namespace {

// The list order is the item order of AsaYoruCBox. That box takes no free text, so a meal text
// missing here cannot be shown in it.
constexpr const char* kMeals[] = {"朝", "昼", "夕", "間"};

std::string textOf(const QLineEdit* e) { return sj::fromQ(e->text()); }
std::string textOf(const QComboBox* c) { return sj::fromQ(c->currentText()); }
std::string textOf(const QLabel* l) { return sj::fromQ(l->text()); }

// Memos keep CR LF line ends, as the stored texts have them.
std::string memoOf(const QPlainTextEdit* m) {
  // toPlainText separates lines with a bare LF, so "a\nb" leaves here as "a\r\nb". setMemo drops
  // every CR again, so a text with CR LF ends comes back as it was.
  const std::string s = sj::fromQ(m->toPlainText());
  std::string out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
void setMemo(QPlainTextEdit* m, const std::string& s) {
  std::string t;
  for (char c : s)
    if (c != '\r') t += c;
  m->setPlainText(sj::toQ(t));
}

// Gives 0 both for an empty box and for text that is no date. A caller that must tell the two
// apart asks DateReadable first.
TDateTime dateOf(const QLineEdit* e) {
  TDateTime d = 0;
  return TryStrToDate(textOf(e), d) ? d : 0;
}

// How each TcKon field is read from the controls, by the menu kind.
struct FieldRule {
  // Only a label for the reader of the table: Form2TcKon runs the rows by their read function and
  // never looks at this text.
  const char* field;
  // A plain function pointer is enough because the lambdas capture nothing, and it lets the table
  // be constexpr. Whatever a rule needs must therefore come in through f, kind or k.
  void (*read)(TEyKFm& f, int kind, TcKon& k);
};
// No rule reads what another rule wrote into k, only the controls, the kind and f.Wk, so the order
// of the rows does not affect the result. A new row must keep to that or its place starts to
// matter.
constexpr FieldRule kFieldTable[] = {
    {"献立Link", [](TEyKFm& f, int, TcKon& k) { k.KonLink = LooseToInt(textOf(f.LinkNoText)); }},
    {"食品ｺ-ﾄﾞ", [](TEyKFm& f, int kind, TcKon& k) { k.MealText = kind == 0 ? std::string() : textOf(f.AsaYoruCBox); }},
    {"献立名",
     [](TEyKFm& f, int kind, TcKon& k) {
       // Only a module has a name box. The name of a day menu is made from its meal and diet type,
       // so changing either of those renames it.
       k.KonName = kind == 0 ? textOf(f.EdKonName) : KonDayDefName(textOf(f.AsaYoruCBox), textOf(f.ShokuShuCBox));
     }},
    {"献立ｺ-ﾄﾞ",
     [](TEyKFm& f, int kind, TcKon& k) {
       // For the day kinds nothing is assigned, and k keeps the code it was copied with from Wk;
       // the code box is hidden then and is not asked.
       if (kind == 0) k.KonCode = textOf(f.EdKonCode);
     }},
    {"作成日", [](TEyKFm& f, int kind, TcKon& k) { k.MakeDate = dateOf(kind == 0 ? f.EdMojMakeDay : f.EdKonMakeDay); }},
    {"作成者ｺ-ﾄﾞ", [](TEyKFm& f, int, TcKon& k) { k.MakerCode = textOf(f.MakerCmpBox); }},
    {"献立種別",
     [](TEyKFm& f, int kind, TcKon& k) { k.KonShubetsu = kind == 0 ? textOf(f.EdKonBunrui) : textOf(f.ShokuShuCBox); }},
    // A class the combo does not list (a new data folder's list is empty)
    // keeps the one the menu was shown with.
    {"献立種別1",
     [](TEyKFm& f, int, TcKon& k) {
       // With a menu shown as class 3, an index of 5 stores 5 and an index of 0 leaves 3. Wk still
       // holds the earlier value at this point because Form2TcKon assigns it only after the last
       // rule.
       const int listed = BunruiIndex(textOf(f.ZaishuCmpBox));
       k.KonShubetsu1 = listed > 0 ? listed : f.Wk.KonShubetsu1;
     }},
    {"献立種別2", [](TEyKFm&, int, TcKon& k) { k.KonShubetsu2 = 0; }},
    {"材料費", [](TEyKFm& f, int, TcKon& k) { k.ZaiCost = Currency::FromDouble(LooseToDouble(textOf(f.StZair))); }},
    {"重量", [](TEyKFm& f, int, TcKon& k) { k.TotalGrams = LooseToFloat(textOf(f.StMgr)); }},
    {"予備1", [](TEyKFm&, int, TcKon& k) { k.Yobi1 = 0; }},
    {"予備2", [](TEyKFm&, int, TcKon& k) { k.Yobi2 = 0; }},
    {"予備3", [](TEyKFm& f, int, TcKon& k) { k.Yobi3 = LooseToInt(textOf(f.EdYobi3)); }},
    {"メモ", [](TEyKFm& f, int, TcKon& k) { k.Memo = memoOf(f.EdKonMemo); }},
    {"メモ１", [](TEyKFm& f, int, TcKon& k) { k.Memo1 = memoOf(f.EdAtnMemo); }},
    // A stored photo name is a bare file name in the kind's image folder.
    {"メモ２", [](TEyKFm& f, int, TcKon& k) { k.Memo2 = syspath::bareName(f.Sg1->Cells(0, 0)); }},
    {"献立Ｍｊメモ", [](TEyKFm&, int, TcKon& k) { k.MjMemo.clear(); }},
    {"ﾌｧｲﾙ名", [](TEyKFm& f, int, TcKon& k) { k.FileName = textOf(f.EdShkFname); }},
    {"meal index", [](TEyKFm& f, int kind, TcKon& k) {
       k.MealIndex = static_cast<std::int16_t>(kind == 0 ? 0 : AsaYuuIndex(textOf(f.AsaYoruCBox)));
     }},
    {"kind", [](TEyKFm&, int kind, TcKon& k) { k.Kind = static_cast<std::uint8_t>(kind); }},
};

// A width of 0 leaves the box to stretch with its layout; any other value fixes it in pixels.
QLineEdit* edit(QWidget* parent, const char* name, int width = 0) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  if (width) e->setFixedWidth(width);
  return e;
}

QComboBox* combo(QWidget* parent, const char* name, int width) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(true);
  // Without this, Enter in an editable combo would add the typed text to its list.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setFixedWidth(width);
  return c;
}

QLabel* caption(QWidget* parent, const char* text) { return new QLabel(sj::toQ(text), parent); }

QLabel* valueLabel(QWidget* parent, const char* name, int width) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setFixedWidth(width);
  return l;
}

}  // namespace

// Builds the panels from top to bottom, wires the signals, and calls EyKFormInit last because that
// touches controls from nearly all the panels.
TEyKFm::TEyKFm(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("EyKFm"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(2, 2, 2, 2);
  lay->setSpacing(2);

  ModPanel = new QWidget(this);
  auto* ml = new QGridLayout(ModPanel);
  ml->setContentsMargins(0, 0, 0, 0);
  EdKonName = edit(ModPanel, "EdKonName");
  EdKonCode = edit(ModPanel, "EdKonCode", 110);
  EdKonBunrui = edit(ModPanel, "EdKonBunrui");
  EdKonBunrui->setReadOnly(true);
  EdMojMakeDay = edit(ModPanel, "EdMojMakeDay", 90);
  ml->addWidget(caption(ModPanel, "献立名"), 0, 0);
  ml->addWidget(EdKonName, 0, 1, 1, 3);
  ml->addWidget(caption(ModPanel, "ｺ-ﾄﾞ"), 1, 0);
  ml->addWidget(EdKonCode, 1, 1);
  ml->addWidget(caption(ModPanel, "作成"), 1, 2);
  ml->addWidget(EdMojMakeDay, 1, 3);
  ml->addWidget(caption(ModPanel, "分類"), 2, 0);
  ml->addWidget(EdKonBunrui, 2, 1, 1, 3);
  lay->addWidget(ModPanel);

  DayPanel = new QWidget(this);
  auto* dl = new QHBoxLayout(DayPanel);
  dl->setContentsMargins(0, 0, 0, 0);
  EdKonMakeDay = edit(DayPanel, "EdKonMakeDay", 90);
  AsaYoruCBox = combo(DayPanel, "AsaYoruCBox", 50);
  // Undoes what combo() set, so the meal must be one of the four listed. The box then has no line
  // edit, which is why the signal wiring below tests lineEdit() for null.
  AsaYoruCBox->setEditable(false);
  for (const char* m : kMeals) AsaYoruCBox->addItem(sj::toQ(m));
  ShokuShuCBox = combo(DayPanel, "ShokuShuCBox", 130);
  dl->addWidget(caption(DayPanel, "実施日"));
  dl->addWidget(EdKonMakeDay);
  dl->addWidget(AsaYoruCBox);
  dl->addWidget(ShokuShuCBox);
  dl->addStretch();
  lay->addWidget(DayPanel);

  auto* common = new QWidget(this);
  auto* cl = new QGridLayout(common);
  cl->setContentsMargins(0, 0, 0, 0);
  MakerCmpBox = combo(common, "MakerCmpBox", 110);
  StZair = valueLabel(common, "StZair", 70);
  StMgr = valueLabel(common, "StMgr", 70);
  LinkNoText = valueLabel(common, "LinkNoText", 60);
  ZaishuCmpBox = combo(common, "ZaishuCmpBox", 110);
  EdYobi3 = edit(common, "EdYobi3", 40);
  cl->addWidget(caption(common, "作成者"), 0, 0);
  cl->addWidget(MakerCmpBox, 0, 1);
  cl->addWidget(caption(common, "材料費"), 0, 2);
  cl->addWidget(StZair, 0, 3);
  cl->addWidget(caption(common, "LNo"), 0, 4);
  cl->addWidget(LinkNoText, 0, 5);
  cl->addWidget(ZaishuCmpBox, 1, 1);
  cl->addWidget(caption(common, "重量"), 1, 2);
  cl->addWidget(StMgr, 1, 3);
  cl->addWidget(EdYobi3, 1, 4);
  cl->addWidget(caption(common, "食"), 1, 5);
  lay->addWidget(common);

  auto* memoRow = new QHBoxLayout;
  MemoPages = new QTabWidget(this);
  MemoPages->setObjectName(QStringLiteral("MemoPages"));
  EdKonMemo = new QPlainTextEdit(MemoPages);
  EdKonMemo->setObjectName(QStringLiteral("EdKonMemo"));
  EdAtnMemo = new QPlainTextEdit(MemoPages);
  EdAtnMemo->setObjectName(QStringLiteral("EdAtnMemo"));
  MemoPages->addTab(EdKonMemo, sj::toQ("作り方メモ"));
  MemoPages->addTab(EdAtnMemo, sj::toQ("注意メモ"));
  // A few lines of memo are enough in sight; the nutrient rows below the
  // header need the room more.
  MemoPages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  // The Ignored policy makes the layout disregard the size hint of the pages, so this minimum
  // alone keeps the memos from being squeezed away. Spare height still goes to them by the stretch
  // of 1 on their row.
  MemoPages->setMinimumHeight(100);
  memoRow->addWidget(MemoPages, 1);
  auto* tools = new QVBoxLayout;
  const char* toolHints[3] = {"献立をテキストに", "料理の一覧", "メモの編集"};
  const char* toolTexts[3] = {"Tx", "料", "編"};
  // The index is captured by value and becomes the Tool number of MemoToolClick, so the texts and
  // hints must stay in its order: 0 tree, 1 dish list, 2 editor.
  for (int i = 0; i < 3; ++i) {
    MemoTools[i] = new QToolButton(this);
    MemoTools[i]->setText(sj::toQ(toolTexts[i]));
    MemoTools[i]->setToolTip(sj::toQ(toolHints[i]));
    connect(MemoTools[i], &QToolButton::clicked, this, [this, i] { MemoToolClick(i); });
    tools->addWidget(MemoTools[i]);
  }
  tools->addStretch();
  memoRow->addLayout(tools);
  lay->addLayout(memoRow, 1);

  ShkPanel = new QWidget(this);
  auto* sl = new QHBoxLayout(ShkPanel);
  sl->setContentsMargins(0, 0, 0, 0);
  EdShkFname = edit(ShkPanel, "EdShkFname", 160);
  EdShkFname->setReadOnly(true);
  EdShkFname->setToolTip(sj::toQ("ﾀﾞﾌﾞﾙｸﾘｯｸでﾌｧｲﾙ名．内容の変更が可能です。"));
  sl->addWidget(caption(ShkPanel, "食種メモ"));
  sl->addWidget(EdShkFname);
  sl->addStretch();
  lay->addWidget(ShkPanel);

  auto* photoRow = new QHBoxLayout;
  Sg1 = new TSmartGrid(this);
  Sg1->setObjectName(QStringLiteral("Sg1"));
  Sg1->SetColCount(1);
  Sg1->SetRowCount(1);
  Sg1->SetFixedCols(0);
  Sg1->SetFixedRows(0);
  Sg1->SetColWidths(0, 256);
  Sg1->SetRowHeights(0, 176);
  Sg1->SetScrollBars(TScrollStyle::ssNone);
  Sg1->setFixedSize(260, 180);
  // The cell's text is a file name, not something to read, so the handler paints the picture over
  // a white ground. A cell without a name, or a file that yields no picture, stays white.
  Sg1->OnDrawDefCell = [this](TSmartGrid* s, int, int, const QRect& r, TGridDrawState st, bool& def, TDrawOptions&) {
    def = false;
    QPainter* p = s->Canvas();
    if (!p) return;
    p->fillRect(r, Qt::white);
    // A picked file still waiting for the user's answer goes before the stored photo. It is a full
    // path, while PhotoPath builds one from the cell.
    const std::string path = photoShown_.empty() ? PhotoPath() : photoShown_;
    if (const QImage* pic = path.empty() ? nullptr : PictureOfFile(path)) {
      s->DrawGraphicCell(r, st, pic);
      CellCornerBox(s, 0, 0, 1);
    }
  };
  photoRow->addWidget(Sg1);
  auto* pb = new QVBoxLayout;
  PhotoLoadBtn = new QPushButton(sj::toQ("写真"), this);
  PhotoLoadBtn->setObjectName(QStringLiteral("PhotoLoadBtn"));
  PhotoClearBtn = new QPushButton(sj::toQ("ｸﾘｱ"), this);
  PhotoClearBtn->setObjectName(QStringLiteral("PhotoClearBtn"));
  connect(PhotoLoadBtn, &QPushButton::clicked, this, [this] { PhotoLoadBtnClick(); });
  connect(PhotoClearBtn, &QPushButton::clicked, this, [this] { PhotoClearBtnClick(); });
  pb->addWidget(PhotoLoadBtn);
  pb->addWidget(PhotoClearBtn);
  pb->addStretch();
  photoRow->addLayout(pb);
  photoRow->addStretch();
  lay->addLayout(photoRow);

  // Only what the user does marks the menu changed.
  for (QLineEdit* e : {EdKonName, EdKonCode, EdMojMakeDay, EdKonMakeDay, EdYobi3})
    connect(e, &QLineEdit::textEdited, this, [this] { DataHenkou(); });
  // activated comes only from a choice by the user, not from setCurrentText. It does not report
  // typing, so the boxes with a line edit are watched there as well.
  for (QComboBox* c : {AsaYoruCBox, ShokuShuCBox, MakerCmpBox, ZaishuCmpBox}) {
    connect(c, &QComboBox::activated, this, [this] { DataHenkou(); });
    if (c->lineEdit()) connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] { DataHenkou(); });
  }
  for (QPlainTextEdit* m : {EdKonMemo, EdAtnMemo})
    connect(m, &QPlainTextEdit::textChanged, this, [this] {
      // QPlainTextEdit has no signal for user edits alone: textChanged also comes when setMemo
      // fills the box. The flag tells the two apart.
      if (!loading_) DataHenkou();
    });
  EdKonBunrui->installEventFilter(this);
  EdKonCode->installEventFilter(this);
  EdShkFname->installEventFilter(this);
  ButtonsTakeNoEnter(this);  // Enter in a header box opens no photo picker
  EyKFormInit();
}

// Three gestures are taken over: a mouse release on the read-only class box, Enter in the code
// box, and a double click on the memo file name. Returning true keeps the event from the box
// itself; all else passes through.
bool TEyKFm::eventFilter(QObject* Obj, QEvent* Ev) {
  if (Obj == EdKonBunrui && Ev->type() == QEvent::MouseButtonRelease) {
    BunruiClick();
    return true;
  }
  if (Obj == EdKonCode && Ev->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(Ev)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      BunruiClick();
      return true;  // the key is swallowed
    }
  }
  if (Obj == EdShkFname && Ev->type() == QEvent::MouseButtonDblClick) {
    ShkFnameDblClick();
    return true;
  }
  return false;
}

// The single way to the host's change mark. It is silent during loading and when no host has set
// OnHenkou.
void TEyKFm::DataHenkou() {
  if (!loading_ && OnHenkou) OnHenkou();
}

// Besides choosing the panels, Kind decides the image folder in PhotoPath and KonPhotoLoad, so it
// has to match the menu in the controls before the photo cell is painted.
void TEyKFm::KindShow(int Kind_) {
  Kind = Kind_;
  ModPanel->setVisible(Kind == 0);
  DayPanel->setVisible(Kind != 0);
  ShkPanel->setVisible(Kind != 0);
}

// Date and class go into both the module's and the day's controls whatever the kind, so the panel
// that KindShow brings up has its values already.
void TEyKFm::TcKon2Form(const TcKon& Menu) {
  loading_ = true;
  Wk = Menu;
  LinkNoText->setText(sj::toQ(IntText(Menu.KonLink)));
  AsaYoruCBox->setCurrentText(sj::toQ(Menu.MealText.str()));
  EdKonName->setText(sj::toQ(Menu.KonName.str()));
  EdKonCode->setText(sj::toQ(Menu.KonCode.str()));
  EdKonMakeDay->setText(sj::toQ(DateToStr(Menu.MakeDate)));
  EdMojMakeDay->setText(sj::toQ(DateToStr(Menu.MakeDate)));
  MakerCmpBox->setCurrentText(sj::toQ(Menu.MakerCode.str()));
  ShokuShuCBox->setCurrentText(sj::toQ(Menu.KonShubetsu.str()));
  EdKonBunrui->setText(sj::toQ(Menu.KonShubetsu.str()));
  ZaishuCmpBox->setCurrentText(sj::toQ(BunruiName(Menu.KonShubetsu1)));
  // Cost, weight and link number are read back out of these labels by the field table, so their
  // format must stay readable for LooseToDouble, LooseToFloat and LooseToInt.
  StZair->setText(sj::toQ(FloatText(Menu.ZaiCost.ToDouble())));
  StMgr->setText(QString::fromStdString(FixedText(4, 1, static_cast<double>(Menu.TotalGrams))));
  EdYobi3->setText(sj::toQ(IntText(Menu.Yobi3)));
  setMemo(EdKonMemo, Menu.Memo);
  setMemo(EdAtnMemo, Menu.Memo1);
  photoShown_.clear();
  Sg1->SetCells(0, 0, syspath::bareName(Menu.Memo2));
  EdShkFname->setText(sj::toQ(Menu.FileName.str()));
  Sg1->InvalidateGrid();
  loading_ = false;
}

// Blanks alone count as empty and so as readable. This is the check for text that dateOf would
// quietly turn into 0.
bool TEyKFm::DateReadable(int Kind) const {
  const std::string text(txt::trimSpace(textOf(Kind == 0 ? EdMojMakeDay : EdKonMakeDay)));
  TDateTime d = 0;
  return text.empty() || TryStrToDate(text, d);
}

// The kind comes from the caller and may differ from the pane's own Kind. The result also becomes
// the new Wk, so the next call starts from what this one read.
void TEyKFm::Form2TcKon(int Kind_, TcKon& Menu) {
  TcKon k = Wk;
  for (const FieldRule& r : kFieldTable) r.read(*this, Kind_, k);
  Wk = k;
  Menu = k;
}

// Empties the controls and puts today into both date boxes. Wk is left untouched, so after this
// call it still holds the record last shown or read.
void TEyKFm::EyKFormInit() {
  loading_ = true;
  // The dish-class fields are left as they are; the next menu shown sets them.
  for (QLineEdit* e : {EdKonName, EdKonCode, EdShkFname}) e->clear();
  for (QComboBox* c : {ShokuShuCBox, MakerCmpBox}) c->setCurrentText(QString());
  // A box without free text cannot show an empty entry of its own, so index -1 stands for no meal.
  AsaYoruCBox->setCurrentIndex(-1);
  for (QLabel* l : {LinkNoText, StZair, StMgr}) l->clear();
  EdKonMemo->clear();
  EdAtnMemo->clear();
  photoShown_.clear();
  Sg1->SetCells(0, 0, "");
  const QString today = sj::toQ(DateToStr(Today()));
  EdKonMakeDay->setText(today);
  EdMojMakeDay->setText(today);
  EdYobi3->setText(QStringLiteral("0"));
  Sg1->InvalidateGrid();
  loading_ = false;
}

void TEyKFm::InpSeigen(int Locked) {
  // The list type is spelled out because the boxes are of different classes, and a braced list of
  // mixed pointer types cannot be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{EdKonMakeDay, AsaYoruCBox, ShokuShuCBox}) w->setEnabled(Locked != 1);
}

// ---------------------------------------------------------------- class, memo file, memo tools

void TEyKFm::BunruiClick() {
  // No value means the dialog was left without a choice, and then neither the box nor the change
  // mark is touched.
  if (auto classes = screens::pickClass(textOf(EdKonBunrui))) {
    EdKonBunrui->setText(sj::toQ(*classes));
    DataHenkou();
  }
}

void TEyKFm::ShkFnameDblClick() {
  const std::string folder = syspath::join(dataFolder().DataDir, "食種Memo");
  Dialogs::Request r = Dialogs::pathRequest(Dialogs::Kind::FileOpen, folder, "ShkMemoOpen");
  r.filter = "*.Txt";
  // Only the file name is kept, since the folder is fixed: the editor call below looks for the
  // name in the memo folder. A cancelled dialog gives an empty name and ends the method.
  const std::string name = syspath::bareName(Dialogs::answeredPath(Dialogs::ask(r)));
  if (name.empty()) return;
  EdShkFname->setText(sj::toQ(name));
  DataHenkou();
  ShowTextEditFile(dataFolder().DataDir, "食種Memo", name);
}

void TEyKFm::MemoToolClick(int Tool) {
  // The page in front decides which memo the tool writes to, and for tool 2 also which memo folder
  // the editor is given.
  QPlainTextEdit* memo = MemoPages->currentIndex() == 0 ? EdKonMemo : EdAtnMemo;
  std::vector<std::string> lines;
  if (Tool == 0 || Tool == 1) {
    if (!Tree) return;
    if (Tool == 0)
      Tree2TextList(*Tree, lines);
    else
      Tree2DishList(*Tree, lines);
  } else {
    lines = TextToLines(memoOf(memo));
    // An abandoned edit returns before setMemo, so the memo keeps its text and the menu is not
    // marked changed.
    if (!EditTextLinesIn(dataFolder().DataDir, memo == EdKonMemo ? "献立Memo" : "食種Memo", "", lines)) return;
  }
  setMemo(memo, LinesToText(lines));
  DataHenkou();
}

// ---------------------------------------------------------------- the photo

std::string TEyKFm::PhotoPath() const {
  // An empty cell must give an empty path. Joined with the folder it would name the folder itself,
  // and the drawing handler tests for empty to leave the cell white.
  const std::string name = syspath::bareName(txt::trimSpace(Sg1->Cells(0, 0)));
  if (name.empty()) return {};
  return syspath::join(ImageFolderOfKind(Kind), name);
}

// A name that comes back does not prove that a photo was stored, because a "No" returns the
// previous one. Callers look at photoTaken_, which is lowered at the start and raised only when
// PhotoStore gives a name.
std::string TEyKFm::KonPhotoLoad(const std::string& Folder, const std::string& Name) {
  const std::string previous = syspath::bareName(Name);
  photoTaken_ = false;
  const std::optional<std::string> picked = screens::pickPhoto(Kind, Folder, previous);
  if (!picked || picked->empty()) return {};
  // Puts the candidate into the cell while the question is on screen. It is cleared right after
  // the answer, otherwise it would go on covering the stored photo.
  photoShown_ = *picked;
  Sg1->InvalidateGrid();
  const bool use = ShowYesNoBox("表示されているﾃﾞ-ﾀを使用しますか？");
  photoShown_.clear();
  Sg1->InvalidateGrid();
  if (!use) return previous;
  // PhotoStore is handed the menu as the controls have it now, with edits not yet saved, rather
  // than the record last shown.
  TcKon k;
  Form2TcKon(Kind, k);
  const std::string stored = PhotoStore(*picked, k, 0);
  photoTaken_ = !stored.empty();
  DataHenkou();
  return stored;
}

void TEyKFm::PhotoLoadBtnClick() {
  TcKon k;
  Form2TcKon(Kind, k);
  // A menu that has no photo yet starts the chooser in the folder of kind 0, the module photos;
  // one that has a photo starts in the folder of its own kind.
  const std::string folder = ImageFolderOfKind(k.Memo2.empty() ? 0 : Kind);
  const std::string name = KonPhotoLoad(folder, k.Memo2);
  // A cancelled pick or a "いいえ" leaves the photo the menu has.
  if (photoTaken_) Sg1->SetCells(0, 0, name);
  Sg1->InvalidateGrid();
}

std::string TEyKFm::MojPhotoSelect(const std::string& Name) {
  // The node caption only starts the chooser; the cell changes on a taken photo.
  const std::string name = KonPhotoLoad(ImageFolderOfKind(0), Name);
  if (photoTaken_) Sg1->SetCells(0, 0, name);
  Sg1->InvalidateGrid();
  return name;
}

// The photo is looked for in the folder of kind 0, and the cell ends with whatever name PhotoStore
// gave, even an empty one. DataHenkou is not called here, so marking the change is left to the
// caller.
std::string TEyKFm::MojPhotoSet(const std::string& Name, const TcKon& Menu) {
  const std::string bare = syspath::bareName(Name);
  if (bare.empty()) return {};
  Sg1->SetCells(0, 0, bare);
  const std::string stored = PhotoStore(syspath::join(ImageFolderOfKind(0), bare), Menu, 0);
  Sg1->SetCells(0, 0, stored);
  Sg1->InvalidateGrid();
  return stored;
}

// Takes only the name out of the cell; no picture file is deleted here.
void TEyKFm::PhotoClearBtnClick() {
  Sg1->SetCells(0, 0, "");
  Sg1->InvalidateGrid();
  DataHenkou();
}
