// TZmImageFm: one dish photo enlarged, with cropping by mouse. A frame that
// any parent embeds (the folder browser keeps one hidden until it is used).
#pragma once
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QRubberBand;

// The part of the picture a drag over the control covers: the drag made
// upright, clipped to the control, and scaled by picture / control size. An
// empty rectangle for a drag of a few pixels or less (no crop, so never a
// zero scale afterwards).
QRect ZmCropRect(QSize control, QSize picture, QRect drag);
inline constexpr int ZmCropLeast = 4;  // pixels a crop must span each way

class TZmImageView;

class TZmImageFm : public QWidget {
  Q_OBJECT
 public:
  explicit TZmImageFm(QWidget* parent = nullptr);

  // Applies every non-zero position and size; with a path, shows the frame
  // with its title and file name and draws the picture.
  void ZmImageFmInit(int Left, int Top, const std::string& Path, const std::string& Title, int Height, int Width);
  void ZmFood_CloseBtnClick();
  void ZmImageReLoadBtnClick();
  void ZmImageReWriteClick();  // kept without effect: the crop is for looking only

  // Draws the picture of the path again, whole (false when it cannot be read).
  bool DrawPicture();
  // A crop by a drag from `from` to `to` in the image's coordinates.
  void CropBy(QPoint from, QPoint to);

  const std::string& Path() const { return path_; }
  double ScaleX() const { return scaleX_; }
  double ScaleY() const { return scaleY_; }
  const QImage& Shown() const { return shown_; }

  TZmImageView* ZmFood_img;
  QPushButton* ZmFood_CloseBtn;
  QPushButton* ZmImageReLoadBtn;
  QPushButton* ZmImageReWrite;
  QLabel* Label1;
  QLabel* Label2;

  // Told when the close button hides the frame (the browser puts its cell back).
  std::function<void()> OnClosed;

 private:
  friend class TZmImageView;
  void computeScale();
  std::string path_;
  QImage shown_;        // what the image shows stretched: the picture or its crop
  double scaleX_ = 1, scaleY_ = 1;
};

// The stretched image of the zoom frame; the mouse crops it.
class TZmImageView : public QWidget {
  Q_OBJECT
 public:
  explicit TZmImageView(TZmImageFm* owner);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  TZmImageFm* owner_;
  QRubberBand* band_;
  QPoint start_;
  bool cropping_ = false;
};
