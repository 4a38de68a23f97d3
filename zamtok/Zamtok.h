// The archive helper's window: started with a mode (1 pack, 2 unpack), an
// archive and a folder, it does that once and closes; with any other number
// of arguments it waits for its two test buttons.
#pragma once
#include <QMainWindow>
#include <QStringList>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TZamtokF : public QMainWindow {
  Q_OBJECT
 public:
  // args: the command-line arguments without the program itself.
  explicit TZamtokF(const QStringList& args, QWidget* parent = nullptr);

  // Both return the result code (0 = success) and show the call, its code and
  // its output in the window. Paths are CP932.
  int PackCall(const std::string& archive, const std::string& folder);
  int UnpackCall(const std::string& archive, const std::string& folder);

  // The process exit code: 0 only when the last pack or unpack worked.
  int exitCode() const { return exitCode_; }

  // The fixed paths of the test buttons; "A:" is the folder the user names
  // when a test button is first pressed.
  static constexpr const char* kTestArchive = "A:\\cook\\cookTxt\\TEST.LZH";
  static constexpr const char* kTestFolder = "A:\\cook\\work";

  QLabel* Label1;  // number of arguments
  QLabel* Label3;  // archive
  QLabel* Label4;  // folder
  QLineEdit* Edit1;  // the call as a command line
  QLineEdit* Edit2;  // result code, 4 hex digits
  QPlainTextEdit* Memo1;  // the archiver's output
  QPushButton* Button1;  // "圧縮Test"
  QPushButton* Button2;  // "解凍Test"

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormActivate();
  void Button1Click();
  void Button2Click();
  void showResult(const std::string& call, int code, const std::string& output);
  // A path on "A:" with the drive replaced by the chosen folder ("" when none
  // was chosen); other paths as they are.
  std::string testPath(const std::string& dosPath);

  QStringList args_;
  std::string archive_, folder_;  // CP932
  std::string driveA_;            // CP932, chosen for the test buttons
  bool activated_ = false;
  int exitCode_ = 1;
};
