// Three components that forms keep beside their controls: TWinPlace keeps a
// form's position and size between runs, TFileOperation copies, moves and
// deletes files (deleting to the trash), and TCompoString reports the reading
// of text typed through the input method, so a name typed in kanji can be
// stored with its kana.
#pragma once
#include <QFlags>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class QWidget;

// --- window placement --------------------------------------------------------

class EWinPlaceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Keeps its form's window placement in the program's settings file (the INI
// of the settings folder), in the section named by KeyName. The value is named
// after the form and the component ("KMenuF" + "WinPlace1" =
// "KMenuFWinPlace1") and holds the eleven fields of the window placement
// record (length 44, flags, show command, the minimised and maximised
// positions, the normal rectangle: left, top, right, bottom) as decimal
// numbers joined by commas.
class TWinPlace : public QObject {
  Q_OBJECT
 public:
  // The owner must be a form (a top-level widget), else EWinPlaceError.
  explicit TWinPlace(QObject* owner, const QString& name = QStringLiteral("WinPlace1"));

  // The component's own key, "Software\\Quillora\\Project1" unless the form
  // names another; setting it moves no other form's placement.
  QString KeyName() const;
  void setKeyName(const QString& key);

  // Puts the form where it was saved: the same window geometry that Save
  // stored, kept whole on the screen that shows most of it (else the primary
  // one). Nothing changes (false) when no placement was saved or it cannot be
  // read. A form that is not visible stays hidden.
  bool Restore();
  // Stores the form's placement (its window geometry, without the frame);
  // false when the settings could not be written. The form opens again where
  // it stood, not where the toolkit would place a new window.
  bool Save();

  QString ValueName() const;

 private:
  QWidget* form() const;
  QString key_ = QStringLiteral("Software\\Quillora\\Project1");
};

// --- shell file operation ----------------------------------------------------

enum TFileOpFlag : unsigned {
  fofMultiDestFiles = 1u << 0,     // To holds one destination per item of From
  fofConfirmMouse = 1u << 1,       // (kept for the option set; no effect)
  fofSilent = 1u << 2,             // no progress window
  fofRenameOnCollision = 1u << 3,  // a name that exists gets a new one: "a (2).txt"
  fofNoConfirmation = 1u << 4,     // answer "yes" to every question
  fofWantMappingHandle = 1u << 5,  // (not passed on)
  fofAllowUndo = 1u << 6,          // delete moves to the trash
  fofFilesOnly = 1u << 7,          // a wildcard picks files, not folders
  fofSimpleProgress = 1u << 8,     // progress shows Title, not the file names
  fofNoConfirmMkdir = 1u << 9,     // make a missing target folder without asking
  fofNoErrorUI = 1u << 10,         // no message when something fails
};
Q_DECLARE_FLAGS(TFileOpFlags, TFileOpFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFileOpFlags)

// Operation codes of Execute.
enum TFileOpCode : int { FO_MOVE = 1, FO_COPY = 2, FO_DELETE = 3, FO_RENAME = 4 };

// Copy, move, delete or rename files and folders. Paths are CP932 texts; the
// last part of a From path may hold the wildcards "*" and "?" ("dir/*.*").
// Questions (replace a file, make a folder, delete) go through the dialog
// service unless the options say otherwise.
class TFileOperation : public QObject {
  Q_OBJECT
 public:
  explicit TFileOperation(QObject* owner = nullptr);

  const std::vector<std::string>& FromFiles() const { return fromFiles_; }
  void setFromFiles(std::vector<std::string> files) { fromFiles_ = std::move(files); }
  const std::vector<std::string>& ToFiles() const { return toFiles_; }
  void setToFiles(std::vector<std::string> files) { toFiles_ = std::move(files); }
  TFileOpFlags Options() const { return options_; }
  void setOptions(TFileOpFlags options) { options_ = options; }
  const std::string& Title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }

  // Runs the operation (a TFileOpCode) on From into To. Returns true when any
  // part was not done: the user declined or cancelled it (Aborted()), or it
  // failed (Failed(), ErrorText()) - for example a file the trash refused.
  // The operation stops at the first failure.
  virtual bool Execute(int Operation, const std::vector<std::string>& From, const std::vector<std::string>& To);

  bool Aborted() const { return aborted_; }
  bool Failed() const { return failed_; }
  const std::string& ErrorText() const { return errorText_; }  // CP932; "" when nothing failed

 private:
  std::vector<std::string> fromFiles_, toFiles_;
  TFileOpFlags options_ = TFileOpFlags(fofAllowUndo) | fofFilesOnly;
  std::string title_;
  bool aborted_ = false;
  bool failed_ = false;
  std::string errorText_;
};

// --- IME reading -------------------------------------------------------------

// Watches Control's input-method events. When the input method commits a text,
// OnCompositionStr receives the reading: the kana of the last preedit text
// that began with kana before the commit (the kana the user typed before
// converting; a trailing romaji "n" or "nn" that the input method has not
// turned into ん yet counts as ん, other trailing romaji is left out), or the
// committed text itself when that is kana. A commit with no kana to show for
// it reports nothing. Linux input methods do not hand out their reading, so
// this is what the user saw while typing.
class TCompoString : public QObject {
  Q_OBJECT
 public:
  using TCompositionStrEvent = std::function<void(TCompoString* Sender, const std::string& Value)>;

  explicit TCompoString(QObject* owner = nullptr);
  ~TCompoString() override;

  QWidget* Control() const;  // null once the control is gone
  void setControl(QWidget* control);

  TCompositionStrEvent OnCompositionStr;  // Value is CP932

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> control_;
  QString reading_;
};
