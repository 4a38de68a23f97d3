/*
 * Shows the dialog service's requests as Qt message boxes and file dialogs, and holds the helpers
 * for the mouse cursor and for windows that must not take input. InstallMessagePresenters()
 * registers the two presenter functions; from then on a request is turned into a modal Qt dialog
 * over DialogOwner(), and the user's choice goes back as a Dialogs::Answer. The main window and
 * the last saved cursor point are shared state of the whole program. InstallQtJapanese() sets the
 * default locale that the file dialogs' size and date columns are written in, and it needs an
 * existing application object.
 */
#include "foundation/basic/PbasicGui.h"

#include <vector>

#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/QtSjis.h"
#include "platform/SysPath.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableView>

#include <map>

namespace {

QPoint savedCursorPoint;  // the point SavedCursorPoint() answers
// A QPointer turns null by itself when the window is destroyed, so MainWindow() and DialogOwner()
// then answer null instead of a stale pointer.
QPointer<QWidget> mainWindow;
}  // namespace

void SetMainWindow(QWidget* w) { mainWindow = w; }

QWidget* MainWindow() { return mainWindow.data(); }

// Gives the parent for a new dialog: the modal window in front, so that the box opens above it,
// else the main window. Null while neither exists; the dialog then has no parent.
QWidget* DialogOwner() {
  // A modal form leaves the stack when it is hidden, so the one in front is
  // never a form on its way out.
  if (QWidget* front = QApplication::activeModalWidget()) return front;
  return mainWindow.data();
}

// Estimates in pixels how wide a window must be to show its title whole. If the program's name is
// "献立Ortalin", the title "確認" is measured as "確認 — 献立Ortalin"; at 150 pixels of text the answer is
// 150 + 120 = 270.
int TitleBarWidth(const QString& title) {
  // Qt writes the program's name after a window's title once the program has
  // one of its own (the main program's "献立Ortalin").
  const QString program = QGuiApplication::applicationDisplayName();
  // Qt's display name falls back to the application name while none is set, so equal names mean
  // that nothing is appended. A title that already ends with the name is not given it twice, and
  // an empty title becomes the name without the dash.
  QString shown = title;
  if (program != QCoreApplication::applicationName() && !title.endsWith(program))
    shown += (title.isEmpty() ? QString() : QStringLiteral(u" — ")) + program;
  QFont bar = QApplication::font("QMdiSubWindowTitleBar");
  bar.setBold(true);  // as window managers write titles
  constexpr int kBarControls = 120;  // the bar's icon and its three buttons
  return QFontMetrics(bar).horizontalAdvance(shown) + kBarControls;
}

namespace {

// The names Qt's file model gives the types of a dialog's entries (context
// "QAbstractFileIconProvider"), which Qt's Japanese catalogue does not hold:
// in the words that catalogue uses for Qt's other file dialog texts.
class FileTypeNamesJapanese : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* source, const char*, int) const override {
    struct Name {
      const char* source;
      const char16_t* japanese;
    };
    static constexpr Name kNames[] = {
        {"Folder", u"フォルダ"},     {"File Folder", u"ファイルフォルダ"}, {"Drive", u"ドライブ"},
        {"Unknown", u"不明"},        {"%1 File", u"%1 ファイル"},          {"File", u"ファイル"},
        {"Shortcut", u"ショートカット"}, {"Alias", u"エイリアス"},
    };
    // A null string tells Qt that this translator has no such text, and the search goes on with
    // the other translators. Texts of other contexts must therefore leave here as null, not as
    // their source text.
    if (!context || !source || qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
    for (const Name& n : kNames)
      if (qstrcmp(source, n.source) == 0) return QString::fromUtf16(n.japanese);
    return {};
  }
  // The base class counts as empty until a catalogue is loaded, and this class loads none. An
  // empty translator makes installTranslator() report failure and send no language change event.
  bool isEmpty() const override { return false; }
};

}  // namespace

// True once Qt's Japanese catalogue is installed; further calls then only set the locale again.
// When the catalogue cannot be loaded the answer is false, but the locale and the file type names
// stay in force, and the next call tries to load it again.
bool InstallQtJapanese() {
  // Japanese whatever LANG says: weekday and month names, number formats and
  // Qt's own dialogs.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  static QTranslator* fileTypes = nullptr;  // these two live as long as the application
  if (!fileTypes) {
    fileTypes = new FileTypeNamesJapanese(QCoreApplication::instance());
    QCoreApplication::installTranslator(fileTypes);
  }
  static QTranslator* translator = nullptr;
  if (translator) return true;
  auto* t = new QTranslator(QCoreApplication::instance());
  if (!t->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  // Remembered only after a successful load, since the test above takes a set pointer to mean that
  // the catalogue is installed.
  translator = t;
  return true;
}

namespace {

using Dialogs::MsgType;

struct TypeIcon {
  MsgType type;
  QMessageBox::Icon icon;
};
constexpr TypeIcon kTypeIcons[] = {
    {MsgType::Information, QMessageBox::Information},
    {MsgType::Confirmation, QMessageBox::Question},
    {MsgType::Warning, QMessageBox::Warning},
    {MsgType::Error, QMessageBox::Critical},
};

QMessageBox::Icon typeIcon(MsgType t) {
  for (const auto& c : kTypeIcons)
    if (c.type == t) return c.icon;
  return QMessageBox::NoIcon;
}

// Ties a request's button bit to the answer code, the label and the Qt role. The order of the
// table matters: presentMessage() makes the first entry that the request asks for the default
// button.
struct ButtonDef {
  unsigned bit;
  int code;
  const char16_t* text;
  QMessageBox::ButtonRole role;
};
constexpr ButtonDef kButtonDefs[] = {
    {Dialogs::BtnYes, Dialogs::Yes, u"はい", QMessageBox::YesRole},
    {Dialogs::BtnNo, Dialogs::No, u"いいえ", QMessageBox::NoRole},
    {Dialogs::BtnOk, Dialogs::Ok, u"OK", QMessageBox::AcceptRole},
    {Dialogs::BtnCancel, Dialogs::Cancel, u"キャンセル", QMessageBox::RejectRole},
    {Dialogs::BtnAbort, Dialogs::Abort, u"中止", QMessageBox::RejectRole},
    {Dialogs::BtnRetry, Dialogs::Retry, u"再試行", QMessageBox::AcceptRole},
    {Dialogs::BtnIgnore, Dialogs::Ignore, u"無視", QMessageBox::AcceptRole},
};

Dialogs::Answer presentMessage(const Dialogs::Request& r) {
  QMessageBox box(DialogOwner());
  box.setWindowTitle(sj::toQ(!r.caption.empty() ? r.caption : MessageTypeCaption(r.type)));
  box.setIcon(typeIcon(r.type));
  box.setText(sj::toQ(r.text));
  // The two maps serve opposite directions: codes turns the clicked button into its answer, byCode
  // finds the button that Escape should press.
  std::map<QAbstractButton*, int> codes;
  std::map<int, QPushButton*> byCode;
  for (const auto& b : kButtonDefs) {
    if (!(r.buttons & b.bit)) continue;
    QPushButton* pb = box.addButton(QString::fromUtf16(b.text), b.role);
    codes[pb] = b.code;
    byCode[b.code] = pb;
    // Only the first button added passes this test, so Enter means Yes for Yes, No and Cancel, and
    // OK for OK and Cancel.
    if (!box.defaultButton()) box.setDefaultButton(pb);
  }
  // A request without any known button bit still gets an OK button, so that the box can be
  // answered.
  if (codes.empty()) {
    QPushButton* pb = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    codes[pb] = Dialogs::Ok;
    byCode[Dialogs::Ok] = pb;
  }
  // Escape (or closing the box) is Cancel, else No, else the only button.
  QPushButton* escape = byCode.count(Dialogs::Cancel) ? byCode[Dialogs::Cancel]
                        : byCode.count(Dialogs::No)   ? byCode[Dialogs::No]
                        : codes.size() == 1           ? byCode.begin()->second
                                                      : nullptr;
  if (escape) box.setEscapeButton(escape);
  // The box keeps its title whole: an empty item as wide as the title needs
  // under its text and buttons.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    // The layout's margins already add to the box's width, so they are taken off: a title needing
    // 270 pixels with margins of 11 on each side gives a spacer of 248. It has no height and spans
    // all columns of a new last row; the layout owns it.
    const QMargins m = grid->contentsMargins();
    grid->addItem(new QSpacerItem(TitleBarWidth(box.windowTitle()) - m.left() - m.right(), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  // A position counts only if both coordinates are zero or more; otherwise the placing is left to
  // Qt. The size is settled before the move.
  if (r.x >= 0 && r.y >= 0) {
    box.adjustSize();
    box.move(r.x, r.y);
  }
  box.exec();
  Dialogs::Answer a;
  auto it = codes.find(box.clickedButton());
  // A box closed without one of its known buttons answers as Escape would, and as Cancel when no
  // escape button was chosen above.
  a.code = it != codes.end() ? it->second : escape ? codes[escape] : Dialogs::Cancel;
  return a;
}

// The size and date columns of the file dialogs in the program's language:
// Qt's file model writes them in the system's, which LANG chooses.
class ProgramLocaleDates : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    static constexpr int kSizeColumn = 1, kDateColumn = 3;
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files && role == Qt::DisplayRole) {
      const QModelIndex file = mapToSource(index);
      // QLocale() is the program's default locale, the one InstallQtJapanese() sets. Folders have
      // no size to format, so their size cell, like other columns and roles, falls through to the
      // model's own text.
      if (index.column() == kSizeColumn && !files->isDir(file)) return QLocale().formattedDataSize(files->size(file));
      if (index.column() == kDateColumn) return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
  }
};

struct FileDialogKind {
  Dialogs::Kind kind;
  const char16_t* caption;  // when the request names none
  QFileDialog::AcceptMode accept;
  QFileDialog::FileMode mode;
};
constexpr FileDialogKind kFileDialogKinds[] = {
    {Dialogs::Kind::FileOpen, u"開く", QFileDialog::AcceptOpen, QFileDialog::ExistingFile},
    {Dialogs::Kind::FileSave, u"名前を付けて保存", QFileDialog::AcceptSave, QFileDialog::AnyFile},
    {Dialogs::Kind::Folder, u"フォルダの選択", QFileDialog::AcceptOpen, QFileDialog::Directory},
};

const FileDialogKind& fileDialogKind(Dialogs::Kind k) {
  for (const FileDialogKind& d : kFileDialogKinds)
    if (d.kind == k) return d;
  // An unlisted kind is treated as the folder dialog, which is found by its position: the folder
  // entry must stay third in the table.
  return kFileDialogKinds[2];
}

// Serves all three file kinds; the table entry for the request's kind decides the mode and the
// spare caption. The filter is read as UTF-8 and the chosen path is returned as UTF-8, unlike the
// caption and the start path, which pass through their own conversions. The filter is not used for
// folders.
Dialogs::Answer presentFile(const Dialogs::Request& r) {
  const FileDialogKind& kind = fileDialogKind(r.kind);
  const QString caption = sj::toQ(r.caption);
  QFileDialog d(DialogOwner(), caption.isEmpty() ? QString::fromUtf16(kind.caption) : caption,
                syspath::toQ(r.value), kind.mode == QFileDialog::Directory ? QString() : QString::fromStdString(r.filter));
  d.setAcceptMode(kind.accept);
  d.setFileMode(kind.mode);
  if (kind.mode == QFileDialog::Directory) d.setOption(QFileDialog::ShowDirsOnly);
  // The dialog is the proxy's parent and deletes it at the end of this function.
  d.setProxyModel(new ProgramLocaleDates(&d));
  const QString chosen = d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
  Dialogs::Answer a;
  // Cancelling and accepting without a selection both leave chosen empty, so Ok always comes with
  // a path.
  a.code = chosen.isEmpty() ? Dialogs::Cancel : Dialogs::Ok;
  a.text = chosen.toStdString();
  return a;
}

// --- mouse cursor ----------------------------------------------------------------

QPoint ControlCursorPoint(const QWidget* c, int where) {
  const int w = c->width(), h = c->height();
  QPoint local;
  // For a control 100 wide and 40 high, 0 gives (50, 15), 1 the centre (50, 20), 2 gives (50, 25)
  // and 3 gives (110, 20), just outside the right edge. Other values give the middle of the top
  // edge.
  switch (where) {
    case 0: local = {w / 2, 15}; break;
    case 1: local = {w / 2, h / 2}; break;
    case 2: local = {w / 2, h - 15}; break;
    case 3: local = {w + 10, h / 2}; break;
    default: local = {w / 2, 0}; break;
  }
  return c->mapToGlobal(local);
}

QPoint CellCursorPoint(const QTableView* grid, int col, int row, int where) {
  const QPoint corner(grid->columnViewportPosition(col), grid->rowViewportPosition(row));
  // These are the headers' default sizes, not those of the cell itself. With defaults of 80 by 24,
  // where 1 lands 40 right and 12 below the cell's corner and where 2 lands 76 and 20, even if
  // this column was made wider or narrower. Other values outside 0 to 2 give the corner.
  const int dw = grid->horizontalHeader()->defaultSectionSize();
  const int dh = grid->verticalHeader()->defaultSectionSize();
  QPoint off;
  switch (where) {
    case 0: off = {4, 4}; break;
    case 1: off = {dw / 2, dh / 2}; break;
    case 2: off = {dw - 4, dh - 4}; break;
    default: break;
  }
  return grid->viewport()->mapToGlobal(corner + off);
}

}  // namespace

// --- messages ------------------------------------------------------------------

void InstallMessagePresenters() {
  Dialogs::setPresenter(Dialogs::Kind::Message, presentMessage);
  Dialogs::setPresenter(Dialogs::Kind::FileOpen, presentFile);
  Dialogs::setPresenter(Dialogs::Kind::FileSave, presentFile);
  Dialogs::setPresenter(Dialogs::Kind::Folder, presentFile);
}

void MsgBeep(unsigned kind) {
  if (kind == 0 || kind == 0x10 || kind == 0x20 || kind == 0x30 || kind == 0x40) QApplication::beep();
}

// --- mouse cursor ----------------------------------------------------------------

void CursorTo(int x, int y) { QCursor::setPos(x, y); }

// Keeps the pointer's tip off the point itself: (100, 50) puts the cursor at (120, 58).
void CursorNearPoint(QPoint p) { CursorTo(p.x() + 20, p.y() + 8); }

void CursorToControl(QWidget* control, int where) {
  if (!control) return;
  const QPoint p = ControlCursorPoint(control, where);
  CursorTo(p.x(), p.y());
}

void CursorToCell(QTableView* grid, int col, int row, int where) {
  if (!grid) return;
  const QPoint p = CellCursorPoint(grid, col, row, where);
  CursorTo(p.x(), p.y());
}

// Goes near the top left corner of the first selected item, or to the middle of the list when
// nothing is selected. A missing or empty list sends the cursor to the middle of fallback; without
// a fallback it stays where it is.
void CursorToListItem(QAbstractItemView* list, QWidget* fallback) {
  const bool hasItems = list && list->model() && list->model()->rowCount(list->rootIndex()) > 0;
  if (hasItems) {
    QModelIndex sel;
    if (list->selectionModel()) {
      const QModelIndexList s = list->selectionModel()->selectedIndexes();
      if (!s.isEmpty()) sel = s.first();
    }
    if (sel.isValid()) {
      CursorNearPoint(list->viewport()->mapToGlobal(list->visualRect(sel).topLeft()));
    } else {
      const QPoint m = list->mapToGlobal(list->rect().center());
      CursorTo(m.x(), m.y());
    }
  } else if (fallback) {
    const QPoint m = fallback->mapToGlobal(fallback->rect().center());
    CursorTo(m.x(), m.y());
  }
}

// Stores the screen position twice, in the caller's point and in the shared one. There is only one
// shared point, so a later call here or to CursorPosIn() replaces it; a caller that must return to
// its own position keeps p.
void SaveCursorPos(QPoint& p) {
  p = QCursor::pos();
  savedCursorPoint = p;
}

// The shared point stays in screen coordinates while p is relative to control, or also in screen
// coordinates when control is null. RestoreCursorPos() expects screen coordinates, so a relative p
// does not fit it.
void CursorPosIn(QWidget* control, QPoint& p) {
  savedCursorPoint = QCursor::pos();
  p = control ? control->mapFromGlobal(savedCursorPoint) : savedCursorPoint;
}

QPoint SavedCursorPoint() { return savedCursorPoint; }

void RestoreCursorPos(QPoint p) { CursorTo(p.x(), p.y()); }

void FreeCursorClip() {}  // the cursor is never clipped here


// Copies the selection colours of the palette's active state to its inactive state, so that the
// selected row looks the same in both.
void SelectionShownWithoutFocus(QWidget* list) {
  if (!list) return;
  QPalette p = list->palette();
  const QColor back = p.color(QPalette::Active, QPalette::Highlight);
  const QColor text = p.color(QPalette::Active, QPalette::HighlightedText);
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
  list->setPalette(p);
  // A style sheet of the list draws its items itself: it is told the same.
  if (!list->styleSheet().isEmpty())
    list->setStyleSheet(list->styleSheet() + QStringLiteral(" QAbstractItemView::item:selected { background: %1; color: %2; }")
                                                 .arg(back.name(), text.name()));
}

// ---------------------------------------------------------------- windows without input

struct WindowsDisabled::Held {
  // Guarded pointers, because a window may be destroyed while its input is held; the destructor
  // skips those.
  std::vector<QPointer<QWidget>> windows;
  // Takes the input of w until the end, unless it has none to take.
  void take(QWidget* w) {
    // A window that is already disabled is not recorded, so holders can nest: an inner one leaves
    // alone what an outer one took, and its end does not give the input back too early. It also
    // keeps a window passed twice from being listed twice.
    if (!w || !w->isEnabled()) return;
    w->setEnabled(false);
    windows.emplace_back(w);
  }
};

// Takes the windows that are visible at this moment; one opened later keeps its input.
WindowsDisabled::WindowsDisabled() : held_(new Held) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) held_->take(w);
}

// Takes only the given form and the main window; either may be null, and both may be the same
// window.
WindowsDisabled::WindowsDisabled(QWidget* Form) : held_(new Held) {
  held_->take(Form);
  held_->take(MainWindow());
}

// Gives the input back to exactly the windows this object disabled, as far as they still exist.
WindowsDisabled::~WindowsDisabled() {
  for (const QPointer<QWidget>& w : held_->windows)
    if (w) w->setEnabled(true);
  delete held_;
}
