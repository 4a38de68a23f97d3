// TWait_DispFm: the please-wait frame that long-running screens place on
// themselves, hidden, and show while they work. The callers process no events
// meanwhile, so the frame paints itself: at once when it opens, then at most
// every kPaintEveryMs as it steps (a step between keeps its change for the
// next paint, or for the message loop's).
#pragma once
#include <QElapsedTimer>
#include <QFrame>
#include <string>

class QLabel;
class QProgressBar;

class TWait_DispFm : public QFrame {
  Q_OBJECT
 public:
  explicit TWait_DispFm(QWidget* parent = nullptr);

  // Position 0; a non-empty text replaces its label (Text0: Label0, the lower
  // line; Text1: Label1, the upper line); shows the frame. Texts are CP932.
  void Disp_Open(const std::string& Text0, const std::string& Text1);
  void Disp_Range(int Min, int Max, int Step);
  // A non-empty text replaces its label; the bar advances by one step.
  void Disp_Step(const std::string& Text0, const std::string& Text1);
  void Disp_Close();
  void Disp_Init();

  QWidget* Panel1;       // the picture
  QWidget* TitlePanel;
  QLabel* Label1;
  QLabel* Label0;
  QProgressBar* ProgressBar1;

 private:
  static constexpr int kPaintEveryMs = 50;
  void barTo(int Value);
  void paintNow();
  void paintSoon();
  int step_ = 1;
  QElapsedTimer painted_;  // since the last paint
};
