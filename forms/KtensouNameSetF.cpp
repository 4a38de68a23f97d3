/*
 * Asks for the data that accompany a menu collection's transfer file: name, author, date, comment,
 * publication choice, mail addresses and a picture. Present sets the collection, runs the dialog
 * and, after OK, hands the collected values to TransferSettingsApply, whose result becomes the
 * answer's text. The first show fills the fields from the transfer section of the ini settings,
 * and OK writes most of them back for the next time; the collection name, date, subtitle and
 * comment are not kept there. Both mail name lists come from one address book, read again after it
 * is edited.
 */
#include "forms/KtensouNameSetF.h"

#include "core/data/DataFolders.h"
#include "core/data/Facility.h"
#include "forms/P_Keytable.h"
#include "core/records/KMBKon.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/dialogs/PFEdit.h"
#include "foundation/settings/PIni.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "platform/SysPath.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kSec = TransferIniSection;

QDate toQDate(TDateTime d) {
  const TDateParts p = DecodeDate(d);
  return QDate(p.Year, p.Month, p.Day);
}

TDateTime fromQDate(const QDate& q) {
  // Today stands if TryEncodeDate leaves d as it is.
  TDateTime d = Today();
  TryEncodeDate(q.year(), q.month(), q.day(), d);
  return d;
}

std::vector<std::string> memoLines(const QPlainTextEdit* m) {
  std::vector<std::string> lines;
  // Splitting an empty text would give one empty line, so an empty memo returns none. A trailing
  // newline does count: "a" and a newline give two lines, the second empty.
  if (m->toPlainText().isEmpty()) return lines;
  for (const QString& l : m->toPlainText().split(QLatin1Char('\n'))) lines.push_back(sj::fromQ(l));
  return lines;
}

}  // namespace

TKtensouNameSetF::TKtensouNameSetF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KtensouNameSetF"));
  setWindowTitle(QStringLiteral(u"転送ファイルデ－タの設定"));
  auto* top = new QVBoxLayout(this);

  HeaderLabel = new QLabel(QStringLiteral(u"転送ファイルデ－タの設定"), this);
  QFont hf = HeaderLabel->font();
  hf.setPointSize(hf.pointSize() + 3);
  hf.setBold(true);
  HeaderLabel->setFont(hf);
  top->addWidget(HeaderLabel);

  auto* body = new QHBoxLayout;
  top->addLayout(body);
  auto* left = new QGridLayout;
  body->addLayout(left, 3);
  // Returns the widget in its own type, so creating, naming and assigning it fit in one statement.
  auto named = [this](auto* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
  };
  int row = 0;
  // The field spans columns 1 and 2, because only the comment row needs column 2 for a button of
  // its own.
  auto addRow = [&](const QString& caption, QWidget* w) {
    left->addWidget(new QLabel(caption, this), row, 0);
    left->addWidget(w, row++, 1, 1, 2);
  };
  MojNameEd = named(new QLineEdit(this), "MojNameEd");
  addRow(QStringLiteral(u"献立集名称"), MojNameEd);
  MojMakerCbx = named(new QComboBox(this), "MojMakerCbx");
  // Editable, so a name outside the list can be typed; the text, not the index, is therefore what
  // gets read and stored.
  MojMakerCbx->setEditable(true);
  addRow(QStringLiteral(u"作成者"), MojMakerCbx);
  MojMakeDay = named(new QDateEdit(this), "MojMakeDay");
  MojMakeDay->setCalendarPopup(true);
  MojMakeDay->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
  addRow(QStringLiteral(u"作成日"), MojMakeDay);
  ComStrEd = named(new QLineEdit(this), "ComStrEd");
  addRow(QStringLiteral(u"サブタイトル"), ComStrEd);
  Memo1 = named(new QPlainTextEdit(this), "Memo1");
  Memo1->setFixedHeight(90);
  MemoEditBtn = named(new QPushButton(QStringLiteral(u"編集"), this), "MemoEditBtn");
  left->addWidget(new QLabel(QStringLiteral(u"コメント"), this), row, 0, Qt::AlignTop);
  left->addWidget(Memo1, row, 1);
  // The last widget of the row moves the counter on; the two before it share the same row.
  left->addWidget(MemoEditBtn, row++, 2, Qt::AlignTop);
  MakehtmCkbtn = named(new QCheckBox(QStringLiteral(u"ホ－ムペ－ジに表示できる、献立集.ｈｔｍﾌｧｲﾙの作成する。"), this),
                       "MakehtmCkbtn");
  left->addWidget(MakehtmCkbtn, row++, 0, 1, 3);
  MaildspCkbtn = named(new QCheckBox(QStringLiteral(u"掲載サイトの利用者からのメ－ルを受け取る。"), this), "MaildspCkbtn");
  left->addWidget(MaildspCkbtn, row++, 0, 1, 3);
  auto* koukai = named(new QGroupBox(QStringLiteral(u"公開"), this), "KoukaiBox");
  auto* kl = new QVBoxLayout(koukai);
  KoukaiFree = named(new QRadioButton(QStringLiteral(u"「自由に」で公開します。"), koukai), "KoukaiFree");
  KoukaiCopyright = named(new QRadioButton(QStringLiteral(u"「著作権有り」で公開します。"), koukai), "KoukaiCopyright");
  kl->addWidget(KoukaiFree);
  kl->addWidget(KoukaiCopyright);
  KoukaiRg = new QButtonGroup(this);
  KoukaiRg->setObjectName(QStringLiteral("KoukaiRg"));
  // The ids 0 and 1 are what KoukaiIndex returns and the ini keeps, so changing them would change
  // the meaning of settings already stored.
  KoukaiRg->addButton(KoukaiFree, 0);
  KoukaiRg->addButton(KoukaiCopyright, 1);
  left->addWidget(koukai, row++, 0, 1, 3);

  auto* right = new QVBoxLayout;
  body->addLayout(right, 2);
  // Used for sender and recipient alike; combo and edit are references to the members, which are
  // set here.
  auto mailBox = [&](const QString& title, const char* comboName, const char* editName, QComboBox*& combo,
                     QLineEdit*& edit) {
    auto* g = new QGroupBox(title, this);
    auto* gl = new QGridLayout(g);
    combo = named(new QComboBox(g), comboName);
    combo->setEditable(true);
    edit = named(new QLineEdit(g), editName);
    gl->addWidget(new QLabel(QStringLiteral(u"名前"), g), 0, 0);
    gl->addWidget(combo, 0, 1);
    gl->addWidget(new QLabel(QStringLiteral(u"ﾒ-ﾙｱﾄﾞﾚｽ"), g), 1, 0);
    gl->addWidget(edit, 1, 1);
    right->addWidget(g);
  };
  mailBox(QStringLiteral(u"貴方のﾒ-ﾙ情報"), "FromMCbox", "FromMadrEd", FromMCbox, FromMadrEd);
  mailBox(QStringLiteral(u"転送先ﾒ-ﾙ情報"), "ToMCbox", "ToMadrEd", ToMCbox, ToMadrEd);
  auto* mailBtns = new QHBoxLayout;
  MojCbxEdBtn = named(new QPushButton(QStringLiteral(u"ｱﾄﾞﾚｽ帖の編集"), this), "MojCbxEdBtn");
  MAdrClearBtn = named(new QPushButton(QStringLiteral(u"ｸﾘｱ"), this), "MAdrClearBtn");
  mailBtns->addWidget(MojCbxEdBtn);
  mailBtns->addWidget(MAdrClearBtn);
  right->addLayout(mailBtns);

  auto* pic = new QGroupBox(QStringLiteral(u"イラスト"), this);
  auto* pl = new QGridLayout(pic);
  Image2 = named(new QLabel(pic), "Image2");
  Image2->setFixedSize(120, 90);
  Image2->setFrameShape(QFrame::Box);
  Image2->setAlignment(Qt::AlignCenter);
  MakerBanerName = named(new QLineEdit(pic), "MakerBanerName");
  // Read only, so that the path changes only through PictureLoad, together with the preview.
  MakerBanerName->setReadOnly(true);
  PictureBtn = named(new QPushButton(QStringLiteral(u"選択"), pic), "PictureBtn");
  PictureBtn->setToolTip(QStringLiteral(u"お気に入りのｲﾗｽﾄ、写真を選択します"));
  BitBtn1 = named(new QPushButton(QStringLiteral(u"ｸﾘｱ"), pic), "BitBtn1");
  pl->addWidget(Image2, 0, 0, 3, 1);
  pl->addWidget(PictureBtn, 0, 1);
  pl->addWidget(BitBtn1, 1, 1);
  pl->addWidget(MakerBanerName, 3, 0, 1, 2);
  right->addWidget(pic);
  right->addStretch(1);

  auto* buttons = new QHBoxLayout;
  ClearBtn1 = named(new QPushButton(QStringLiteral(u"ｸﾘｱ"), this), "ClearBtn1");
  OKbtn = named(new QPushButton(QStringLiteral("OK"), this), "OKbtn");
  OKbtn->setDefault(true);
  CancelBtn = named(new QPushButton(QStringLiteral(u"中止"), this), "CancelBtn");
  buttons->addWidget(ClearBtn1);
  buttons->addStretch(1);
  buttons->addWidget(OKbtn);
  buttons->addWidget(CancelBtn);
  top->addLayout(buttons);

  connect(OKbtn, &QPushButton::clicked, this, &TKtensouNameSetF::OKbtnClick);
  // Goes straight to reject, so a cancelled dialog writes nothing to the ini.
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(ClearBtn1, &QPushButton::clicked, this, &TKtensouNameSetF::ClearBtn1Click);
  connect(MojCbxEdBtn, &QPushButton::clicked, this, &TKtensouNameSetF::MojCbxEdBtnClick);
  connect(MAdrClearBtn, &QPushButton::clicked, this, &TKtensouNameSetF::MAdrClearBtnClick);
  connect(PictureBtn, &QPushButton::clicked, this, &TKtensouNameSetF::PictureSelectClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TKtensouNameSetF::BitBtn1Click);
  connect(MemoEditBtn, &QPushButton::clicked, this, &TKtensouNameSetF::MemoEditClick);
  // The activated signal comes from the user's choice, not from setting the text in code; filling
  // the form therefore does not replace a stored address with the one in the book.
  connect(FromMCbox, &QComboBox::activated, this, [this] { NameChosen(FromMCbox, FromMadrEd); });
  connect(ToMCbox, &QComboBox::activated, this, [this] { NameChosen(ToMCbox, ToMadrEd); });
}

// To be called before the dialog is shown, as FormActivate takes the name back out of the edit.
void TKtensouNameSetF::SetCollection(const std::string& Name, bool Week) {
  week_ = Week;
  MojNameEd->setText(sj::toQ(Name));
}

void TKtensouNameSetF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Only the first show fills the form; showing it again keeps what the user has entered.
  if (!activated_) {
    activated_ = true;
    FormActivate();
  }
}

void TKtensouNameSetF::FormActivate() {
  addressBookPath_ = MailAddressBookPath();
  // FormInit overwrites the name with its argument, so the name set by SetCollection is passed
  // through it.
  FormInit(sj::fromQ(MojNameEd->text()));
  MojMakerCbx->blockSignals(true);
  // Clearing the list also empties the edit text, so the author FormInit has just loaded is kept
  // aside and put back, even if the list does not contain it.
  const QString author = MojMakerCbx->currentText();
  MojMakerCbx->clear();
  for (const std::string& m : facility().KonMakerList) MojMakerCbx->addItem(sj::toQ(m));
  MojMakerCbx->setCurrentText(author);
  // With no stored author the first one in the facility's list is proposed.
  if (author.isEmpty() && MojMakerCbx->count() > 0) MojMakerCbx->setCurrentIndex(0);
  MojMakerCbx->blockSignals(false);
}

void TKtensouNameSetF::AddressListsLoad() {
  // Looks the path up on first need, so the lists can be loaded without FormActivate having run.
  if (addressBookPath_.empty()) addressBookPath_ = MailAddressBookPath();
  book_ = MailAddressBookRead(addressBookPath_);
  for (QComboBox* c : {FromMCbox, ToMCbox}) {
    // The entered name survives the reload, whether or not the book still has it. The address
    // edits are not touched here.
    const QString keep = c->currentText();
    c->clear();
    for (const auto& entry : book_) c->addItem(sj::toQ(entry.first));
    c->setCurrentText(keep);
  }
}

void TKtensouNameSetF::FormInit(const std::string& Name) {
  MojNameEd->setText(sj::toQ(Name));
  MojMakerCbx->setCurrentText(QString());
  MojMakeDay->setDate(toQDate(Today()));
  ComStrEd->clear();
  AddressListsLoad();
  MojMakerCbx->setCurrentText(sj::toQ(IniReadStr(kSec, "MojMaker", "")));
  MakehtmCkbtn->setChecked(IniReadBool(kSec, "MakehtmCk"));
  MaildspCkbtn->setChecked(IniReadBool(kSec, "MaildspCk"));
  // With nothing stored the index is -1, which leaves both publication buttons off.
  SetKoukaiIndex(IniReadInt(kSec, "KoukaiRg", -1));
  FromMCbox->setCurrentText(sj::toQ(IniReadStr(kSec, "FromMCbox", "")));
  // Until a sender address has been stored, the e-mail of the user registration is the default.
  FromMadrEd->setText(sj::toQ(IniReadStr(kSec, "FromMadr", userSettings().UsrToroku.EMail)));
  ToMCbox->setCurrentText(sj::toQ(IniReadStr(kSec, "ToMCbox", "")));
  ToMadrEd->setText(sj::toQ(IniReadStr(kSec, "ToMadr", "")));
  PictureLoad(IniReadStr(kSec, "MakerBanerName", ""));
  MojNameEd->setFocus();
}

void TKtensouNameSetF::PictureLoad(const std::string& File) {
  // The path is shown, and later stored, even if the file cannot be loaded; only the preview then
  // stays empty.
  MakerBanerName->setText(sj::toQ(File));
  Image2->clear();
  if (File.empty()) return;
  QImage img;
  // The picture is fitted into the 120 by 90 label with its proportions kept: 1200 by 600 becomes
  // 120 by 60.
  if (QFileInfo(syspath::toQ(File)).isFile() && img.load(syspath::toQ(File)))
    Image2->setPixmap(QPixmap::fromImage(img).scaled(Image2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Gives -1 while neither button is checked.
int TKtensouNameSetF::KoukaiIndex() const { return KoukaiRg->checkedId(); }

void TKtensouNameSetF::SetKoukaiIndex(int Index) {
  // An exclusive group does not let its checked button be switched off, so exclusivity is lifted
  // for the moment; otherwise -1 could not clear the choice.
  KoukaiRg->setExclusive(false);
  KoukaiFree->setChecked(Index == 0);
  KoukaiCopyright->setChecked(Index == 1);
  KoukaiRg->setExclusive(true);
}

void TKtensouNameSetF::NameChosen(QComboBox* names, QLineEdit* address) {
  // Replaces whatever address was entered, using the book as last read by AddressListsLoad.
  address->setText(sj::toQ(MailAddressOf(book_, sj::fromQ(names->currentText()))));
}

TTransferSettings TKtensouNameSetF::Values() const {
  TTransferSettings s;
  s.Name = sj::fromQ(MojNameEd->text());
  s.Maker = sj::fromQ(MojMakerCbx->currentText());
  s.Date = fromQDate(MojMakeDay->date());
  s.SubTitle = sj::fromQ(ComStrEd->text());
  s.Message = memoLines(Memo1);
  s.MakeHtm = MakehtmCkbtn->isChecked();
  s.MailDsp = MaildspCkbtn->isChecked();
  // May be -1, as nothing forces a choice before OK.
  s.Koukai = KoukaiIndex();
  s.FromName = sj::fromQ(FromMCbox->currentText());
  s.FromAdr = sj::fromQ(FromMadrEd->text());
  s.ToName = sj::fromQ(ToMCbox->currentText());
  s.ToAdr = sj::fromQ(ToMadrEd->text());
  s.PictureName = sj::fromQ(MakerBanerName->text());
  // Has no widget; it is passed on as SetCollection received it.
  s.Week = week_;
  return s;
}

void TKtensouNameSetF::OKbtnClick() {
  // The keys must stay the same as those FormInit reads, or a setting would not come back the next
  // time.
  IniWriteStr(kSec, "MojMaker", sj::fromQ(MojMakerCbx->currentText()));
  IniWriteBool(kSec, "MakehtmCk", MakehtmCkbtn->isChecked());
  IniWriteBool(kSec, "MaildspCk", MaildspCkbtn->isChecked());
  // An open choice is stored as -1 and comes back as no button checked.
  IniWriteInt(kSec, "KoukaiRg", KoukaiIndex());
  IniWriteStr(kSec, "FromMCbox", sj::fromQ(FromMCbox->currentText()));
  IniWriteStr(kSec, "FromMadr", sj::fromQ(FromMadrEd->text()));
  IniWriteStr(kSec, "ToMCbox", sj::fromQ(ToMCbox->currentText()));
  IniWriteStr(kSec, "ToMadr", sj::fromQ(ToMadrEd->text()));
  IniWriteStr(kSec, "MakerBanerName", sj::fromQ(MakerBanerName->text()));
  accept();
}

// Returns to the stored settings with an empty collection name, so it undoes entries made since
// the last OK rather than blanking those fields. An author is not proposed from the list here, as
// FormActivate does.
void TKtensouNameSetF::ClearBtn1Click() { FormInit(std::string()); }

void TKtensouNameSetF::MojCbxEdBtnClick() {
  if (addressBookPath_.empty()) addressBookPath_ = MailAddressBookPath();
  EditKeyTable("メ－ルアドレスの編集", "名前", "メ－ルアドレス", addressBookPath_);
  // Read again whatever the outcome of the editing, so both lists and NameChosen work from the
  // file's present content.
  AddressListsLoad();
}

// Clears the form only; the stored addresses remain until OK writes the empty ones.
void TKtensouNameSetF::MAdrClearBtnClick() {
  FromMCbox->setCurrentText(QString());
  FromMadrEd->clear();
  ToMCbox->setCurrentText(QString());
  ToMadrEd->clear();
}

void TKtensouNameSetF::PictureSelectClick() {
  Dialogs::Request r = Dialogs::pathRequest(Dialogs::Kind::FileOpen, sj::fromQ(MakerBanerName->text()),
                                            "KtensouNameSetF.OpenPictureDialog");
  r.caption = "お気に入りのｲﾗｽﾄ、写真を選択します";
  r.filter = QStringLiteral(u"JPEG イメージファイル (*.jpg *.bmp)").toStdString();
  const std::string chosen = Dialogs::answeredPath(Dialogs::ask(r));
  // An empty path means nothing was chosen, and the present picture stays.
  if (!chosen.empty()) PictureLoad(chosen);
}

// An empty path clears both the name and the preview.
void TKtensouNameSetF::BitBtn1Click() { PictureLoad(std::string()); }

void TKtensouNameSetF::MemoEditClick() {
  std::vector<std::string> lines = memoLines(Memo1);
  // When the editor returns false the comment stays as it was.
  if (!EditTextLinesIn(dataFolder().DataDir, "Sanshou", "", lines)) return;
  QStringList q;
  for (const std::string& l : lines) q << sj::toQ(l);
  // Joined with the same newline at which memoLines splits, so the lines come back unchanged.
  Memo1->setPlainText(q.join(QLatin1Char('\n')));
}

Dialogs::Answer TKtensouNameSetF::Present(const Dialogs::Request& r) {
  TKtensouNameSetF f(DialogOwner());
  // The request's text is the collection name, and the value "1" marks a week collection.
  f.SetCollection(r.text, r.value == "1");
  Dialogs::Answer a;
  // Cancel is the answer unless the dialog is accepted, and then the text stays empty.
  a.code = Dialogs::Cancel;
  if (f.exec() == QDialog::Accepted) {
    a.code = Dialogs::Ok;
    // The settings are applied only after OK, when OKbtnClick has already written the ini.
    a.text = TransferSettingsApply(f.Values());
  }
  return a;
}
