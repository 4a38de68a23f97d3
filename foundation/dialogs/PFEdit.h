// TPFEditF "メモリ－エディト": the text editor form through which screens edit
// memo texts, text files and the lists of their combo boxes. Files are read
// and written as CP932; a file saved without an edit is written back byte for
// byte. Each entry asks through the dialog service (form name "PFEditF").
#pragma once
#include "foundation/basic/Dialogs.h"

#include <QDialog>
#include <stdexcept>
#include <string>
#include <vector>

class QAction;
class QMenuBar;
class QPlainTextEdit;
class QPrinter;
class QStatusBar;
class QToolBar;
class TWinPlace;

class EPFEditError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Opens FileName (CP932, in the editor's folder) in the editor, modally.
void ShowTextEditFile(const std::string& Folder, const std::string& SubFolder, const std::string& FileName);
// Shows a copy of Lines; when closed with "OK" the lines become the memo's
// lines and the result is true. "戻る" (or closing) leaves them untouched.
bool EditTextLines(std::vector<std::string>& Lines);
// As EditTextLines with the editor's folder (and file name) set first.
bool EditTextLinesIn(const std::string& Folder, const std::string& SubFolder, const std::string& FileName,
                     std::vector<std::string>& Lines);

// The editor's folder: Folder (the settings folder when empty) joined with
// SubFolder when given, created when missing. UTF-8. Throws EPFEditError
// "Cannot create <path>" when it cannot be made.
std::string PFEditFolder(const std::string& Folder, const std::string& SubFolder);

// Memo lines <-> text, as a string list keeps them: every line ends in CR LF;
// reading drops the empty piece after a final line end.
std::string LinesToText(const std::vector<std::string>& lines);
std::vector<std::string> TextToLines(const std::string& text);

// The editor's open and save dialogs and its print dialog (presenters).
Dialogs::Answer PFEditFileDialog(const Dialogs::Request& r, bool save);
Dialogs::Answer PFEditPrintDialog(const Dialogs::Request& r);

struct PFEditArgs {
  std::string folder;    // UTF-8, already made
  std::string fileName;  // CP932, may be empty
  bool hasLines = false;
  std::vector<std::string> lines;  // CP932
};

class TPFEditF : public QDialog {
  Q_OBJECT
 public:
  explicit TPFEditF(QWidget* parent = nullptr);

  void SetFolder(const std::string& folderUtf8, const std::string& fileName);
  // Loads a file into the memo (CP932); false when it cannot be read.
  bool LoadFile(const std::string& pathUtf8);
  // Writes the memo to a file (CP932); false when not written.
  bool SaveFile(const std::string& pathUtf8);
  void SetLines(const std::vector<std::string>& lines);
  std::vector<std::string> Lines() const;
  // Prints the memo's lines as text lines in the memo's font.
  void PrintLines(QPrinter& printer);

  static Dialogs::Answer Present(const Dialogs::Request& r);

  QMenuBar* MainMenu1;
  QToolBar* ToolBar1;
  QPlainTextEdit* Memo1;
  QStatusBar* StatusBar1;
  QAction* FileNew;
  QAction* FileOpen;
  QAction* FileSave;
  QAction* FileSaveAs;
  QAction* FilePrint;
  QAction* FileExit;
  QAction* EditUndo;
  QAction* EditCut;
  QAction* EditCopy;
  QAction* EditPaste;
  QAction* EditSelectAll;
  QAction* OkCmd;
  QAction* BackCmd;
  TWinPlace* WinPlace1;

  std::string OpenFileName() const { return openFileName_; }

 protected:
  bool event(QEvent* e) override;
  void done(int r) override;

 private:
  void FileNewClick();
  void FileOpenClick();
  void FileSaveClick();
  void FilePrintClick();

  std::string folder_;        // UTF-8
  std::string openFileName_;  // UTF-8 path the dialogs start with
  std::string loadedBytes_;   // the file as read, to write back unchanged
  QString loadedText_;        // the memo text right after loading
  std::string lineEnd_ = "\r\n";
  bool placementSaved_ = false;
};

// The memo editor's form entry "PFEditF", presented by TPFEditF::Present.
inline Dialogs::FormEntry<PFEditArgs> PFEditForm{"PFEditF"};
