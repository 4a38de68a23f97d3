// The widget half of the basic services: the real message box and file
// dialogs behind the dialog service, the beep, and placing the mouse cursor
// on controls, grid cells and list items.
#pragma once
#include <QPoint>

class QAbstractItemView;
class QString;
class QTableView;
class QWidget;

// The remembered cursor point (screen coordinates), written by SaveCursorPos and CursorPosIn.
QPoint SavedCursorPoint();

// --- the owner of dialogs ---------------------------------------------------
// The program's main window (the main menu, the backup program's main form),
// set once it exists; dialogs fall back to it. Null before, and after it is gone.
void SetMainWindow(QWidget* w);
QWidget* MainWindow();
// The parent of a dialog or form whose opener has no form at hand: the modal
// form in front (the form that asks), else the main window. Never the active
// window: on a desktop that can be a pop-up that deletes itself once it loses
// the activation, and takes its children with it.
QWidget* DialogOwner();

// While one lives, the program's visible windows take no input (as while a
// mail program's send dialog is up); each gets its input back at the end,
// also when an error leaves the scope.
class WindowsDisabled {
 public:
  WindowsDisabled();
  // Only Form and the main window, shown or not (as while a child program
  // that the form started runs).
  explicit WindowsDisabled(QWidget* Form);
  ~WindowsDisabled();
  WindowsDisabled(const WindowsDisabled&) = delete;
  WindowsDisabled& operator=(const WindowsDisabled&) = delete;

 private:
  struct Held;
  Held* held_;
};

// The width a window needs for the window manager to show its whole title:
// the title as the platform writes it (the program's name after it, as
// "確認 — 献立Ortalin"), bold in the title bar's font, and the room of the
// bar's icon and buttons. Narrower, the manager cuts the title.
int TitleBarWidth(const QString& title);

// --- messages ------------------------------------------------------------
// Installs the real message box and file dialogs into the dialog service
// (Japanese captions and button texts). The programs call it at start-up.
void InstallMessagePresenters();

// Japanese as the default locale, whatever the system's, and Qt's own texts
// (file and print dialogs, standard buttons, edit menus) in Japanese from
// Qt's translation files, with the file dialogs' type names, which those
// files lack, from the program itself; false when Qt's files are not installed.
// The programs call it once their application object exists.
bool InstallQtJapanese();

void MsgBeep(unsigned kind);  // beeps for 0, 0x10, 0x20, 0x30, 0x40; silent otherwise

// --- lists -----------------------------------------------------------------
// A list whose selected rows read without the focus as they read with it:
// the selection colours of an inactive window are those of the active one.
void SelectionShownWithoutFocus(QWidget* list);

// --- mouse cursor ----------------------------------------------------------
void CursorTo(int x, int y);
void CursorNearPoint(QPoint p);
void CursorToControl(QWidget* control, int where);
void CursorToCell(QTableView* grid, int col, int row, int where);
void CursorToListItem(QAbstractItemView* list, QWidget* fallback);
void SaveCursorPos(QPoint& p);
void CursorPosIn(QWidget* control, QPoint& p);
void RestoreCursorPos(QPoint p);
void FreeCursorClip();
