/*
 * Shows and edits the user registration record held in userSettings().UsrToroku. FrameCreate
 * chooses the panels for the mode, loads the record and fills the widgets through UsrT2Form;
 * FrameClose reads them back through Form2UsrT and saves. Changed makes the same read-back as a
 * trial and then restores the record. Level codes are never shown: a mask row stands in for a
 * stored one, and storedCodes_ keeps the real value in between, so UsrT2Form must have run before
 * Form2UsrT. One event filter gives the inputs their focus colours, the step on Enter and the
 * cursor placing.
 */
#include "forms/UsrBFm.h"

#include "foundation/controls/PColor.h"
#include "foundation/settings/AccessCode.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/QtSjis.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr TColor kEnterColor = 0xFFCCFF;
constexpr TColor kLeaveColor = 0xAAFFFF;

// The masks of the telephone numbers and the postal code: digits where the
// user types, the hyphens fixed.
const QString kTelMask = QStringLiteral("900000-9000-9999;_");
// In both masks 9 stands for a required digit and 0 for an optional one, and the part after ";" is
// the character shown in places not yet filled.
const QString kPostMask = QStringLiteral("999-9999;_");

void setBack(QWidget* w, TColor c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, ColorToQ(c));
  w->setPalette(p);
}

// A masked field's text; only the fixed hyphens (nothing typed) is no value.
std::string maskedText(const QLineEdit* e) {
  // text() leaves out the blanks but keeps the fixed hyphens, so an untouched telephone field
  // reads "--". That counts as empty, while a partly typed number is returned with its hyphens.
  const QString t = e->text();
  QString digits = t;
  digits.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
  return digits.isEmpty() ? std::string() : sj::fromQ(t);
}

// Where typing goes on in a masked field: after its last typed character, or
// at its start when it holds none.
int typedEnd(const QLineEdit* e) {
  // displayText() keeps the blanks, so its positions line up with the mask's. With the postal
  // mask, "123-____" gives 3 and "123-4___" gives 5: the hyphen at position 3 is passed over, and
  // the 4 after it moves the end.
  const QString shown = e->displayText();
  const QString mask = e->inputMask().section(QLatin1Char(';'), 0, 0);
  const QString blanks = e->inputMask().section(QLatin1Char(';'), 1, 1);
  const QChar blank = blanks.isEmpty() ? QLatin1Char(' ') : blanks.at(0);
  // The mask's characters that stand for a typed one; the others are fixed.
  const QString typedKinds = QStringLiteral("AaNnXx90Dd#HhBb");
  int end = 0, pos = 0;
  for (int i = 0; i < mask.size() && pos < shown.size(); ++i) {
    const QChar m = mask.at(i);
    // A backslash makes the next mask character a literal: two characters of the mask, but one
    // position in the shown text.
    if (m == QLatin1Char('\\')) {
      ++i;
      ++pos;
      continue;
    }
    // These switch the letter case in a mask and take up no position, so pos must not advance.
    if (QStringLiteral("><!").contains(m)) continue;
    if (typedKinds.contains(m) && shown.at(pos) != blank) end = pos + 1;
    ++pos;
  }
  return end;
}

QString lowerAscii(QString s) {
  // Only ASCII letters change; full-width letters and other Japanese text stay as typed.
  for (QChar& c : s)
    if (c.unicode() < 0x80) c = c.toLower();
  return s;
}

// Taking the array by reference lets the compiler supply its length, so a list can grow without a
// count to keep in step.
template <std::size_t N>
void addItems(QComboBox* c, const char* const (&items)[N]) {
  for (const char* s : items) c->addItem(sj::toQ(s));
}

void setComboText(QComboBox* c, const std::string& v) {
  // A value from the list selects its item, and any other goes into the edit as free text. On an
  // editable combo setCurrentText leaves the selected index alone, so an empty value also needs
  // index -1 to drop the earlier selection.
  const int i = c->findText(sj::toQ(v));
  if (i >= 0) c->setCurrentIndex(i);
  else c->setCurrentText(sj::toQ(v));
  if (v.empty()) c->setCurrentIndex(-1);
}

}  // namespace

TUsrBFm::TUsrBFm(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("UsrBFm"));
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  top->addLayout(grid);
  int row = 0;
  auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  auto combo = [this](const char* name, QWidget* parentW) {
    auto* c = new QComboBox(parentW);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    return c;
  };
  // Takes row by reference and moves it on, so the order of the calls is the order on the form;
  // panels placed by hand must advance row themselves.
  auto addRow = [&](const QString& caption, QWidget* w) {
    grid->addWidget(new QLabel(caption, this), row, 0);
    grid->addWidget(w, row++, 1);
  };

  RgKubunBox = new QGroupBox(QStringLiteral(u"登録区分"), this);
  RgKubunBox->setObjectName(QStringLiteral("RgKubunBox"));
  auto* kl = new QHBoxLayout(RgKubunBox);
  KubunKojin = new QRadioButton(QStringLiteral(u"個人"), RgKubunBox);
  KubunKojin->setObjectName(QStringLiteral("KubunKojin"));
  KubunHoujin = new QRadioButton(QStringLiteral(u"法人"), RgKubunBox);
  KubunHoujin->setObjectName(QStringLiteral("KubunHoujin"));
  kl->addWidget(KubunKojin);
  kl->addWidget(KubunHoujin);
  RgKubun = new QButtonGroup(this);
  // The ids 0 and 1 are what the record stores as the text "0" or "1"; Form2UsrT writes
  // checkedId() directly, so they must not be renumbered.
  RgKubun->addButton(KubunKojin, 0);
  RgKubun->addButton(KubunHoujin, 1);
  grid->addWidget(RgKubunBox, row++, 0, 1, 2);

  EdName = edit("EdName");
  EdName->setToolTip(QStringLiteral(u"*法人登録の場合は、ご担当者名"));
  addRow(QStringLiteral(u"名前"), EdName);
  EKaisha = edit("EKaisha");
  addRow(QStringLiteral(u"会社名"), EKaisha);
  EBusho = edit("EBusho");
  addRow(QStringLiteral(u"部署名"), EBusho);

  // The short name's panel stands in the boxes' column, its caption in the
  // captions' column, shown and hidden with it.
  RNamePanel = new QWidget(this);
  RNamePanel->setObjectName(QStringLiteral("RNamePanel"));
  auto* rl = new QHBoxLayout(RNamePanel);
  rl->setContentsMargins(0, 0, 0, 0);
  ERName = new QLineEdit(RNamePanel);
  ERName->setObjectName(QStringLiteral("ERName"));
  rl->addWidget(ERName, 1);
  rNameCaption_ = new QLabel(QStringLiteral(u"略称"), this);
  grid->addWidget(rNameCaption_, row, 0);
  grid->addWidget(RNamePanel, row++, 1);

  EdTel = edit("EdTel");
  EdTel->setInputMask(kTelMask);
  addRow(QStringLiteral(u"電話番号"), EdTel);
  EdFax = edit("EdFax");
  EdFax->setInputMask(kTelMask);
  addRow(QStringLiteral("FAX"), EdFax);
  EdYubin = edit("EdYubin");
  EdYubin->setInputMask(kPostMask);
  addRow(QStringLiteral(u"郵便番号"), EdYubin);
  EdPls0 = combo("EdPls0", this);
  addItems(EdPls0, Prefectures);
  addRow(QStringLiteral(u"都道府県"), EdPls0);
  EdPls1 = edit("EdPls1");
  addRow(QStringLiteral(u"市区町村番号"), EdPls1);
  EdPls2 = edit("EdPls2");
  addRow(QStringLiteral(u"ﾋﾞﾙ・ﾏﾝｼｮﾝ名"), EdPls2);
  EdMail = edit("EdMail");
  addRow(QStringLiteral(u"Eﾒ-ﾙｱﾄﾞﾚｽ"), EdMail);

  ShokuSiyouPanel = new QWidget(this);
  ShokuSiyouPanel->setObjectName(QStringLiteral("ShokuSiyouPanel"));
  auto* sl = new QGridLayout(ShokuSiyouPanel);
  sl->setContentsMargins(0, 0, 0, 0);
  ShokuGcbox = combo("ShokuGcbox", ShokuSiyouPanel);
  addItems(ShokuGcbox, Occupations);
  SiyouMcbox = combo("SiyouMcbox", ShokuSiyouPanel);
  addItems(SiyouMcbox, Purposes);
  sl->addWidget(new QLabel(QStringLiteral(u"職業"), ShokuSiyouPanel), 0, 0);
  sl->addWidget(ShokuGcbox, 0, 1);
  sl->addWidget(new QLabel(QStringLiteral(u"使用目的"), ShokuSiyouPanel), 1, 0);
  sl->addWidget(SiyouMcbox, 1, 1);
  grid->addWidget(ShokuSiyouPanel, row++, 0, 1, 2);

  LevelPanel = new QGroupBox(QStringLiteral(u"ﾚﾍﾞﾙｺ-ﾄﾞ"), this);
  LevelPanel->setObjectName(QStringLiteral("LevelPanel"));
  auto* ll = new QHBoxLayout(LevelPanel);
  // Addresses of the member pointers, so that the loop can create the three edits and still set
  // each member.
  QLineEdit** levels[] = {&EdLv1, &EdLv2, &EdLv3};
  for (int i = 0; i < 3; ++i) {
    auto* e = new QLineEdit(LevelPanel);
    e->setObjectName(QStringLiteral("EdLv%1").arg(i + 1));
    e->setEchoMode(QLineEdit::Password);
    ll->addWidget(new QLabel(QStringLiteral("Lv%1").arg(i + 1), LevelPanel));
    ll->addWidget(e);
    *levels[i] = e;
  }
  grid->addWidget(LevelPanel, row++, 0, 1, 2);
  top->addStretch(1);

  for (QWidget* w : std::initializer_list<QWidget*>{EdName, KubunKojin, KubunHoujin, EKaisha, EBusho, ERName, EdTel,
                                                    EdFax, EdYubin, EdPls0, EdPls1, EdPls2, EdMail, ShokuGcbox,
                                                    SiyouMcbox, EdLv1, EdLv2, EdLv3})
    EditAidsInstall(w);
  // activated comes only from a choice by the user, not from setCurrentIndex, so filling the form
  // in UsrT2Form does not move the focus.
  for (QComboBox* c : {EdPls0, ShokuGcbox, SiyouMcbox})
    connect(c, &QComboBox::activated, this, [this] { focusNextChild(); });
}

// The edit inside an editable combo is a widget of its own and receives its own events, such as
// mouse clicks, so it needs the filter as well as the combo.
void TUsrBFm::EditAidsInstall(QWidget* w) {
  w->installEventFilter(this);
  if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->installEventFilter(this);
}

bool TUsrBFm::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  if (w && qobject_cast<QComboBox*>(w->parentWidget())) w = w->parentWidget();  // a combo's own edit
  if (!w) return false;
  switch (e->type()) {
    case QEvent::FocusIn:
      setBack(w, kEnterColor);
      // The list drops down only for a combo that is still empty, and only for the combo's own
      // focus event; o == w keeps its inner edit from opening it too.
      if (auto* c = qobject_cast<QComboBox*>(w); c && c->currentText().isEmpty() && o == w) c->showPopup();
      break;
    case QEvent::FocusOut:
      setBack(w, kLeaveColor);
      break;
    case QEvent::MouseButtonRelease:
      // A click past the digits typed so far would make the next ones run
      // off the field's end: typing goes on after the last of them.
      if (auto* l = qobject_cast<QLineEdit*>(o); l && !l->inputMask().isEmpty() && !l->hasSelectedText())
        if (const int end = typedEnd(l); l->cursorPosition() > end) l->setCursorPosition(end);
      break;
    case QEvent::KeyPress:  // Enter belongs to the frame, not to a default button of its form
    case QEvent::KeyRelease:
      if (auto* k = static_cast<QKeyEvent*>(e); k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // The step is taken on the release and the press is merely swallowed. If the press moved
        // the focus, the release would arrive at the next field and step a second time.
        if (e->type() == QEvent::KeyRelease) focusNextChild();
        return true;
      }
      break;
    default:
      break;
  }
  // Colouring and cursor placing come on top of the widget's own handling, so the event goes on to
  // it; only Enter is held back.
  return false;
}

// Mode 2 shows the short name and the level codes; other modes show occupation and purpose
// instead. Hidden fields are filled all the same, so the read-back returns their loaded values and
// not blanks. The load must come before UsrT2Form, which reads the record it fills.
void TUsrBFm::FrameCreate(int Mode) {
  RNamePanel->setVisible(Mode == 2);
  rNameCaption_->setVisible(Mode == 2);
  LevelPanel->setVisible(Mode == 2);
  ShokuSiyouPanel->setVisible(Mode != 2);
  UsrTorokuLoad();
  UsrT2Form();
}

// The read-back has to come first, because the save takes no arguments and works from the shared
// record.
bool TUsrBFm::FrameClose() {
  Form2UsrT();
  return UsrTorokuSave();
}

bool TUsrBFm::Changed() {
  // This has to be a copy: Form2UsrT overwrites the shared record, and a reference would then be
  // compared with itself. The comparison sees values as they would be stored, after lower-casing
  // and hashing, and the copy is put back whatever the outcome.
  const TUsrToroku shown = userSettings().UsrToroku;
  Form2UsrT();
  const bool changed = !(userSettings().UsrToroku == shown);
  userSettings().UsrToroku = shown;
  return changed;
}

void TUsrBFm::UsrT2Form() {
  const TUsrToroku& u = userSettings().UsrToroku;
  EdName->setText(sj::toQ(u.Name));
  // An exclusive group does not let its checked button be switched off. Lifting the rule for a
  // moment allows both to be off when the record holds neither "0" nor "1".
  RgKubun->setExclusive(false);
  KubunKojin->setChecked(u.Kubun == "0");
  KubunHoujin->setChecked(u.Kubun == "1");
  RgKubun->setExclusive(true);
  EKaisha->setText(sj::toQ(u.Company));
  EBusho->setText(sj::toQ(u.Department));
  ERName->setText(sj::toQ(u.ShortName));
  EdTel->setText(sj::toQ(u.Tel));
  EdFax->setText(sj::toQ(u.Fax));
  EdYubin->setText(sj::toQ(u.PostCode));
  setComboText(EdPls0, u.Prefecture);
  EdPls1->setText(sj::toQ(u.City));
  EdPls2->setText(sj::toQ(u.Building));
  EdMail->setText(sj::toQ(u.EMail));
  setComboText(ShokuGcbox, u.Occupation);
  setComboText(SiyouMcbox, u.Purpose);
  const std::string* codes[] = {&u.uLv1, &u.uLv2, &u.uLv3};
  QLineEdit* edits[] = {EdLv1, EdLv2, EdLv3};
  for (int i = 0; i < 3; ++i) {
    storedCodes_[i] = *codes[i];
    // The mask row only tells the user that a code is stored; an empty field means there is none.
    // Clearing the modified flag marks this as the starting state, against which Form2UsrT
    // recognises typing.
    edits[i]->setText(codes[i]->empty() ? QString() : QString::fromLatin1(LevelCodeMaskRow));
    edits[i]->setModified(false);
  }
}

void TUsrBFm::Form2UsrT() {
  TUsrToroku& u = userSettings().UsrToroku;
  u.Name = sj::fromQ(EdName->text());
  // checkedId() is -1 while neither button is chosen, which is stored as an empty text.
  u.Kubun = RgKubun->checkedId() < 0 ? std::string() : std::to_string(RgKubun->checkedId());
  u.Company = sj::fromQ(EKaisha->text());
  u.Department = sj::fromQ(EBusho->text());
  u.ShortName = sj::fromQ(ERName->text());
  u.Tel = maskedText(EdTel);
  u.Fax = maskedText(EdFax);
  u.PostCode = maskedText(EdYubin);
  u.Prefecture = sj::fromQ(EdPls0->currentText());
  u.City = sj::fromQ(EdPls1->text());
  u.Building = sj::fromQ(EdPls2->text());
  u.EMail = sj::fromQ(lowerAscii(EdMail->text()));
  u.Occupation = sj::fromQ(ShokuGcbox->currentText());
  u.Purpose = sj::fromQ(SiyouMcbox->currentText());
  std::string* codes[] = {&u.uLv1, &u.uLv2, &u.uLv3};
  QLineEdit* edits[] = {EdLv1, EdLv2, EdLv3};
  for (int i = 0; i < 3; ++i) {
    const QString t = edits[i]->text();
    // An untouched field, or one that again holds the mask row, keeps the stored code as it is, so
    // it is not hashed a second time. A field the user emptied removes the code, and other typed
    // text is stored as its hash. Neither storedCodes_ nor the modified flags change here, so the
    // trial run in Changed does not affect the later one in FrameClose.
    if (!edits[i]->isModified() || t == QLatin1String(LevelCodeMaskRow)) *codes[i] = storedCodes_[i];
    else if (t.isEmpty()) *codes[i] = std::string();
    else *codes[i] = AccessCodeHash(sj::fromQ(t));
  }
}
