// TActNowFm: the progress frame of the start-up (inside the version splash).
// Any long job may use it the same way: open it, step it, close it.
#pragma once
#include <QFrame>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class TKbox;

// Where a frame places itself inside its parent.
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TActNowFm : public QFrame {
  Q_OBJECT
 public:
  explicit TActNowFm(QWidget* parent = nullptr);

  TKbox* Kbox1;               // the caption box with the progress text
  QLabel* Image1;             // the picture
  QLabel* Label1;             // "しばらくお待ち下さい"
  QProgressBar* ProgressBar1; // along the bottom, step 5
  QPushButton* AboutBtn;      // the abort button; its tag is the abort request

  // 0 after FmOpen, 1 after a click on the abort button.
  int AboutTag() const { return aboutTag_; }

  // Texts are CP932. Opens the frame: alignment, visible, range, abort button
  // shown only when asked, the caption; repaints at once and clears the abort request.
  void FmOpen(int Min, int Max, TAlign Align, bool ShowAbout, const std::string& Caption);
  // Writes the caption unless it is exactly "=", sets the position and
  // repaints at once (no messages are processed).
  void DataInc(const std::string& Caption, int Position);
  void FmClose();
  void AboutBtnClick();

  TAlign Align() const { return align_; }
  std::string Caption() const;  // CP932
  int Position() const;

 signals:
  // After every DataInc: the caption now shown and the position.
  void Progressed(const QString& caption, int position);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void PlaceInParent();

  TAlign align_ = TAlign::alNone;
  int aboutTag_ = 0;
};
