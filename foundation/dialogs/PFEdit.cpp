/*
 * Lets the user edit memo lines or a text file in a modal window. The entry functions pack folder,
 * file name and lines into PFEditArgs and ask the dialog service; Present() builds the form, loads
 * the file, lays any given lines over it and returns the text only after OK. The memo holds
 * Unicode with plain line feeds, while file contents and exchanged lines are CP932, so loading,
 * saving, SetLines() and Lines() convert between the two. LoadFile() also remembers the raw bytes,
 * which lets SaveFile() write an unedited text back unchanged.
 */
#include "foundation/dialogs/PFEdit.h"

#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"
#include "platform/SysPath.h"
#include "platform/FileIo.h"
#include "platform/SettingsDir.h"
#include "platform/Text.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The open and save dialogs' filter "Text File|*.Txt|すべてのファイル (*.*)|*.*".
std::string textFileFilter() {
  return QStringLiteral(u"Text File (*.Txt);;すべてのファイル (*.*)").toStdString();
}

QString utf8ToQ(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The conversion must come before the replacement. In CP932 the second byte of a two-byte
// character can equal the backslash (表 is 95 5C), and replacing it there would destroy the
// character. In UTF-8 a backslash byte is always a real backslash.
std::string cp932PathToUtf8(const std::string& s) {
  std::string u = cp932::toUtf8(s);
  for (char& c : u)
    if (c == '\\') c = '/';
  return u;
}

// One printer, made on first use and kept, shared by PFEditPrintDialog() and FilePrintClick():
// what the user chooses in the dialog thereby applies to the printing that follows.
QPrinter& sharedPrinter() {
  static QPrinter* p = new QPrinter(QPrinter::HighResolution);
  return *p;
}

}  // namespace

// {"a", "b"} becomes "a\r\nb\r\n". An empty list gives an empty text and a single empty line gives
// "\r\n", so the two stay distinct.
std::string LinesToText(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::vector<std::string> TextToLines(const std::string& text) { return txt::splitLines(text); }

std::string PFEditFolder(const std::string& Folder, const std::string& SubFolder) {
  // Trailing slashes are removed before the subfolder is joined on: "C:\Data\" with "Memo" gives
  // "C:/Data/Memo". The size check keeps a lone "/" from becoming an empty path.
  std::string folder = Folder.empty() ? settingsdir::path() : cp932PathToUtf8(Folder);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!SubFolder.empty()) folder += "/" + cp932PathToUtf8(SubFolder);
  // mkpath() creates missing parents as well and also succeeds when the folder already exists. The
  // message goes back to CP932 like the other texts of the program's dialogs.
  if (!QDir().mkpath(utf8ToQ(folder))) throw EPFEditError("Cannot create " + cp932::fromUtf8(folder));
  return folder;
}

TPFEditF::TPFEditF(QWidget* parent) : QDialog(parent) {
  setObjectName("PFEditF");
  setWindowTitle(QStringLiteral(u"メモリ－エディト"));
  setSizeGripEnabled(true);
  resize(560, 420);

  auto* style = QApplication::style();
  auto action = [this](const QString& text, QKeySequence key, const QString& tip) {
    auto* a = new QAction(text, this);
    if (!key.isEmpty()) a->setShortcut(key);
    a->setStatusTip(tip);
    return a;
  };
  FileNew = action(QStringLiteral(u"新規作成(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N), QStringLiteral(u"新しく書き始めます"));
  FileNew->setIcon(style->standardIcon(QStyle::SP_FileIcon));
  FileOpen = action(QStringLiteral(u"開く(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O), QStringLiteral(u"ファイルを開きます"));
  FileOpen->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
  FileSave = action(QStringLiteral(u"上書き保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral(u"ファイルに保存します"));
  FileSave->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
  FileSaveAs = action(QStringLiteral(u"名前をつけて保存(&A)..."), {}, QStringLiteral(u"名前をつけて保存します"));
  FilePrint = action(QStringLiteral(u"印刷(&P)"), QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral(u"印刷します"));
  FileExit = action(QStringLiteral(u"終了(&X)"), {}, QStringLiteral(u"エディタを閉じます"));
  EditUndo = action(QStringLiteral(u"元に戻す(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Z), QStringLiteral(u"直前の操作を取り消します"));
  EditCut = action(QStringLiteral(u"切り取り(&T)"), QKeySequence(Qt::CTRL | Qt::Key_X), QStringLiteral(u"選択部分を切り取ります"));
  EditCopy = action(QStringLiteral(u"コピー(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C), QStringLiteral(u"選択部分をコピーします"));
  EditPaste = action(QStringLiteral(u"貼り付け(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V), QStringLiteral(u"貼り付けます"));
  EditSelectAll = action(QStringLiteral(u"全てを選択(&L)"), {}, QStringLiteral(u"全てを選択します"));
  OkCmd = action(QStringLiteral("OK"), {}, QStringLiteral(u"編集した内容で閉じます"));
  BackCmd = action(QStringLiteral(u"戻る"), {}, QStringLiteral(u"編集をやめて閉じます"));

  MainMenu1 = new QMenuBar(this);
  QMenu* file = MainMenu1->addMenu(QStringLiteral(u"ファイル"));
  file->addActions({FileNew, FileOpen, FileSave, FileSaveAs});
  file->addSeparator();
  file->addAction(FilePrint);
  file->addSeparator();
  file->addAction(FileExit);
  QMenu* edit = MainMenu1->addMenu(QStringLiteral(u"編集"));
  edit->addAction(EditUndo);
  edit->addSeparator();
  edit->addActions({EditCut, EditCopy, EditPaste});
  edit->addSeparator();
  edit->addAction(EditSelectAll);
  MainMenu1->addAction(OkCmd);
  MainMenu1->addAction(BackCmd);

  ToolBar1 = new QToolBar(this);
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto* tbNew = ToolBar1->addAction(FileNew->icon(), QStringLiteral(u"新規"));
  auto* tbOpen = ToolBar1->addAction(FileOpen->icon(), QStringLiteral(u"開く"));
  auto* tbSave = ToolBar1->addAction(FileSave->icon(), QStringLiteral(u"保存"));
  ToolBar1->addSeparator();
  auto* tbCut = ToolBar1->addAction(QStringLiteral(u"切り取り"));
  auto* tbCopy = ToolBar1->addAction(QStringLiteral(u"コピー"));
  auto* tbPaste = ToolBar1->addAction(QStringLiteral(u"貼り付け"));
  // The toolbar has actions of its own with shorter captions. They only trigger the menu's
  // actions, so a command is connected to its handler in one place.
  for (auto [tb, a] : {std::pair{tbNew, FileNew}, {tbOpen, FileOpen}, {tbSave, FileSave}, {tbCut, EditCut},
                       {tbCopy, EditCopy}, {tbPaste, EditPaste}}) {
    tb->setStatusTip(a->statusTip());
    connect(tb, &QAction::triggered, a, &QAction::trigger);
  }

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont mf;
  mf.setFamilies({QStringLiteral(u"ＭＳ ゴシック"), QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP")});
  mf.setPixelSize(15);
  mf.setBold(true);
  Memo1->setFont(mf);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(ToolBar1);
  layout->addWidget(Memo1, 1);
  layout->addWidget(StatusBar1);

  connect(FileNew, &QAction::triggered, this, &TPFEditF::FileNewClick);
  connect(FileOpen, &QAction::triggered, this, &TPFEditF::FileOpenClick);
  connect(FileSave, &QAction::triggered, this, &TPFEditF::FileSaveClick);
  // Both save commands share one handler, which asks for the path either way.
  connect(FileSaveAs, &QAction::triggered, this, &TPFEditF::FileSaveClick);
  connect(FilePrint, &QAction::triggered, this, &TPFEditF::FilePrintClick);
  connect(FileExit, &QAction::triggered, this, &QDialog::reject);
  connect(EditUndo, &QAction::triggered, Memo1, &QPlainTextEdit::undo);
  connect(EditCut, &QAction::triggered, Memo1, &QPlainTextEdit::cut);
  connect(EditCopy, &QAction::triggered, Memo1, &QPlainTextEdit::copy);
  connect(EditPaste, &QAction::triggered, Memo1, &QPlainTextEdit::paste);
  connect(EditSelectAll, &QAction::triggered, Memo1, &QPlainTextEdit::selectAll);
  // The form closes with the dialog service's codes, not QDialog::Accepted; Present() compares the
  // result of exec() with Dialogs::Ok.
  connect(OkCmd, &QAction::triggered, this, [this] { done(Dialogs::Ok); });
  connect(BackCmd, &QAction::triggered, this, [this] { done(Dialogs::Abort); });
  addActions({FileNew, FileOpen, FileSave, FilePrint, EditUndo});

  // Kept under "Software\Quillora\Project1" as the other forms keep theirs,
  // in the value "PFEditFWinPlace1".
  WinPlace1 = new TWinPlace(this);
  WinPlace1->Restore();
}

// Menus and tool buttons announce their tips with this event. QMainWindow would show them by
// itself, a QDialog does not. An empty tip, sent when the mouse leaves, clears the bar.
bool TPFEditF::event(QEvent* e) {
  if (e->type() == QEvent::StatusTip) {
    StatusBar1->showMessage(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return QDialog::event(e);
}

// OK, 戻る, 終了 and the window's close button all pass through here. The placement is saved while the
// window is still open, and the flag keeps a second call from saving it again.
void TPFEditF::done(int r) {
  if (!placementSaved_) {
    placementSaved_ = true;
    WinPlace1->Save();
  }
  QDialog::done(r);
}

void TPFEditF::SetFolder(const std::string& folderUtf8, const std::string& fileName) {
  folder_ = folderUtf8;
  // Without a file name the path is the folder itself, which PFEditFileDialog() recognises as a
  // directory to start in. With a name, the path is kept even when the file cannot be read, for
  // example because it does not exist yet.
  openFileName_ = fileName.empty() ? folder_ : folder_ + "/" + cp932PathToUtf8(fileName);
  if (!fileName.empty()) LoadFile(openFileName_);
}

bool TPFEditF::LoadFile(const std::string& pathUtf8) {
  std::string bytes;
  // A failed read returns before anything changes, so memo, remembered bytes and line end stay as
  // they were.
  if (!fileio::readAll(pathUtf8, bytes)) return false;
  // One CR LF anywhere selects CR LF, otherwise one LF selects LF: "a\nb" gives "\n". A text
  // without line ends, such as "abc", gets "\r\n". A file with mixed ends is therefore saved with
  // CR LF throughout once it has been edited.
  lineEnd_ = bytes.find("\r\n") != std::string::npos ? "\r\n" : bytes.find('\n') != std::string::npos ? "\n" : "\r\n";
  QString text = sj::toQ(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Memo1->setPlainText(text);
  loadedBytes_ = std::move(bytes);
  // Read back from the memo rather than copied from text, because the editor may normalise
  // characters. SaveFile() compares against the same call, so such a change does not count as an
  // edit.
  loadedText_ = Memo1->toPlainText();
  return true;
}

bool TPFEditF::SaveFile(const std::string& pathUtf8) {
  const QString text = Memo1->toPlainText();
  std::string bytes;
  // The comparison is by content, so an edit that was undone also counts as unedited. The stored
  // bytes then keep mixed line ends and anything that would not survive the round trip through
  // Unicode. A null loadedText_ means that nothing has been loaded or saved yet.
  if (!loadedText_.isNull() && text == loadedText_) {
    bytes = loadedBytes_;
  } else {
    QString withEnds = text;
    // The memo separates lines with a bare LF; "a\nb" is written as "a\r\nb" when lineEnd_ is CR
    // LF. No line end is added after the last line.
    withEnds.replace(u'\n', QString::fromLatin1(lineEnd_.c_str()));
    const QByteArray u8 = withEnds.toUtf8();
    bool ok = true;
    bytes = cp932::fromUtf8(std::string_view(u8.constData(), static_cast<size_t>(u8.size())), &ok);
    // bytes already holds the converted text, so Yes simply goes on to write it, and No leaves
    // before the file is touched.
    if (!ok) {
      Dialogs::Request q;
      q.kind = Dialogs::Kind::Message;
      q.name = "PFEditF.Cp932";
      q.type = Dialogs::MsgType::Warning;
      q.text = "Shift-JISで書けない文字があります。\r\nその文字を「?」にして保存しますか？";
      q.buttons = Dialogs::BtnYes | Dialogs::BtnNo;
      if (Dialogs::ask(q).code != Dialogs::Yes) return false;
    }
  }
  if (!fileio::writeAllAtomic(pathUtf8, bytes)) {
    Dialogs::Request q;
    q.kind = Dialogs::Kind::Message;
    q.name = "PFEditF.WriteError";
    q.type = Dialogs::MsgType::Error;
    q.text = "ファイルに書き込めませんでした。\r\n" + cp932::fromUtf8(pathUtf8);
    Dialogs::ask(q);
    return false;
  }
  // Updated only after a successful write, so the text just saved becomes the new unedited state.
  // Saving again without a change writes the same bytes and does not repeat the question about
  // characters.
  loadedBytes_ = bytes;
  loadedText_ = text;
  return true;
}

// Leaves loadedText_ alone: lines that differ from a file loaded before them count as an edit when
// saved.
void TPFEditF::SetLines(const std::vector<std::string>& lines) {
  QStringList q;
  for (const std::string& l : lines) q << sj::toQ(l);
  Memo1->setPlainText(q.join(u'\n'));
}

std::vector<std::string> TPFEditF::Lines() const {
  return TextToLines(sj::fromQ(Memo1->toPlainText()));
}

// Clearing also drops the undo history. openFileName_ stays, so the next file dialog still starts
// from the earlier path.
void TPFEditF::FileNewClick() { Memo1->clear(); }

void TPFEditF::FileOpenClick() {
  Dialogs::Request r = Dialogs::pathRequest(Dialogs::Kind::FileOpen, syspath::fromSys(openFileName_), "PFEditF.OpenDialog");
  r.filter = textFileFilter();
  const Dialogs::Answer a = Dialogs::ask(r);
  if (a.code != Dialogs::Ok || a.text.empty()) return;
  openFileName_ = a.text;
  LoadFile(a.text);
}

void TPFEditF::FileSaveClick() {
  Dialogs::Request r = Dialogs::pathRequest(Dialogs::Kind::FileSave, syspath::fromSys(openFileName_), "PFEditF.SaveDialog");
  r.filter = textFileFilter();
  const Dialogs::Answer a = Dialogs::ask(r);
  // An empty path is treated like a cancelled dialog.
  if (a.code != Dialogs::Ok || a.text.empty()) return;
  SaveFile(a.text);
}

void TPFEditF::FilePrintClick() {
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Print;
  r.name = "PFEditF.PrintDialog";
  if (Dialogs::ask(r).code != Dialogs::Ok) return;
  PrintLines(sharedPrinter());
}

// Prints one memo line per printed line, without wrapping, and starts a new page when the next
// line would not fit in the height.
void TPFEditF::PrintLines(QPrinter& printer) {
  QPainter p;
  if (!p.begin(&printer)) return;
  QFont f = Memo1->font();
  f.setPointSizeF(10.5);
  p.setFont(f);
  // Measured for the printer, whose resolution differs from the screen's; y and the page height
  // are in the same device pixels.
  const QFontMetrics fm(p.font(), &printer);
  // The painter's origin is the corner of the printable area, not of the paper, so the rectangle
  // is shifted to start at 0, 0.
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution()).translated(
      -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
  int y = fm.ascent();
  for (QTextBlock b = Memo1->document()->begin(); b.isValid(); b = b.next()) {
    // y is the baseline, so the descent must fit below it. With ascent 80, descent 20, spacing 100
    // and height 250, lines go to 80 and 180; the third would need 280 + 20 = 300 and moves to 80
    // on a new page.
    if (y + fm.descent() > page.height()) {
      printer.newPage();
      y = fm.ascent();
    }
    p.drawText(0, y, b.text());
    y += fm.lineSpacing();
  }
  p.end();
}

Dialogs::Answer TPFEditF::Present(const Dialogs::Request& r) {
  TPFEditF f(DialogOwner());
  // Without PFEditArgs in the request the editor opens empty.
  if (const auto* a = std::any_cast<PFEditArgs>(&r.args)) {
    f.SetFolder(a->folder, a->fileName);
    // Must follow SetFolder(), which may load a file into the memo; the given lines then replace
    // its text. hasLines tells an empty list, which empties the memo, from no list at all.
    if (a->hasLines) f.SetLines(a->lines);
  }
  Dialogs::Answer ans;
  // Every result other than Ok becomes Cancel and carries no text.
  ans.code = f.exec() == Dialogs::Ok ? Dialogs::Ok : Dialogs::Cancel;
  if (ans.code == Dialogs::Ok) ans.text = LinesToText(f.Lines());
  return ans;
}

// ---------------------------------------------------------------- file dialogs

Dialogs::Answer PFEditFileDialog(const Dialogs::Request& r, bool save) {
  QFileDialog d(DialogOwner());
  d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Qt separates filters with ";;", so the editor's filter string yields two choices.
  d.setNameFilters(QString::fromStdString(r.filter).split(QStringLiteral(";;")));
  // Added when the user types a name without an extension: "memo" becomes "memo.Txt".
  if (save) d.setDefaultSuffix(QStringLiteral("Txt"));
  const QString start = syspath::toQ(r.value);
  const QFileInfo fi(start);
  // A directory is opened with no name filled in. Otherwise the parent folder is opened and the
  // name preset, which also works for a file that does not exist yet.
  if (fi.isDir()) d.setDirectory(start);
  else {
    d.setDirectory(fi.absolutePath());
    d.selectFile(fi.fileName());
  }
  Dialogs::Answer a;
  a.code = Dialogs::Cancel;
  if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) {
    a.code = Dialogs::Ok;
    a.text = d.selectedFiles().front().toStdString();
  }
  return a;
}

Dialogs::Answer PFEditPrintDialog(const Dialogs::Request&) {
  QPrintDialog d(&sharedPrinter(), DialogOwner());
  Dialogs::Answer a;
  a.code = d.exec() == QDialog::Accepted ? Dialogs::Ok : Dialogs::Cancel;
  return a;
}


// ---------------------------------------------------------------- entries

namespace {

Dialogs::Answer askEditor(PFEditArgs args) {
  Dialogs::Request r;
  r.caption = "メモリ－エディト";
  // The plain request fields repeat what the arguments hold; TPFEditF::Present() itself reads only
  // the arguments. They are copied here because args is moved away in the last line.
  r.value = syspath::fromSys(args.folder);
  r.text = args.fileName;
  r.items = args.lines;
  return PFEditForm.ask(r, std::move(args));
}

}  // namespace

void ShowTextEditFile(const std::string& Folder, const std::string& SubFolder, const std::string& FileName) {
  PFEditArgs a;
  // The folder is created before the editor opens, so an EPFEditError reaches the caller with no
  // dialog shown.
  a.folder = PFEditFolder(Folder, SubFolder);
  a.fileName = FileName;
  // The answer is dropped: edits reach the file only through the editor's own save commands, and
  // closing with OK does not write it.
  askEditor(std::move(a));
}

bool EditTextLines(std::vector<std::string>& Lines) {
  PFEditArgs a;
  a.hasLines = true;
  a.lines = Lines;
  const Dialogs::Answer ans = askEditor(std::move(a));
  if (ans.code != Dialogs::Ok) return false;
  // Reached only after OK, so on any other way out the caller's lines keep their contents.
  Lines = TextToLines(ans.text);
  return true;
}

bool EditTextLinesIn(const std::string& Folder, const std::string& SubFolder, const std::string& FileName,
                     std::vector<std::string>& Lines) {
  PFEditArgs a;
  a.folder = PFEditFolder(Folder, SubFolder);
  a.fileName = FileName;
  // With both a file name and lines, the memo shows the lines, while the file name still gives the
  // path the file dialogs start with.
  a.hasLines = true;
  a.lines = Lines;
  const Dialogs::Answer ans = askEditor(std::move(a));
  if (ans.code != Dialogs::Ok) return false;
  Lines = TextToLines(ans.text);
  return true;
}
