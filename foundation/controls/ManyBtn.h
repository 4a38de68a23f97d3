// TManyBtn: one control that paints a whole pad of buttons (the keypads, the
// calculator and the small choice pads). Cells are numbered from 1, left to
// right and top to bottom; captions are CP932 and can come from a caption set.
#pragma once
#include <QWidget>
#include <array>
#include <string>

enum TAutoCaption {
  acNone,
  acHKana,
  acKKana,
  acAbcBig,
  acAbcSmall,
  acNumber,
  acNumber0,
  acOKorNo,
  acAbout,
  acOKorNoorAb,
  acCalc,
  acCalcSho,
  acAngou,
  acTCG,
};

class TManyBtn : public QWidget {
  Q_OBJECT
 public:
  static constexpr int MaxCells = 255;

  explicit TManyBtn(QWidget* parent = nullptr);

  // Alignment of the captions: Qt::AlignHCenter centres them, anything else
  // puts them 40 pixels from the cell's left edge.
  Qt::Alignment Alignment() const { return alignment_; }
  void setAlignment(Qt::Alignment a);

  int Cells() const { return cells_; }
  void setCells(int n);  // 1..255; other values are ignored
  int Cols() const { return cols_; }
  void setCols(int n);   // 1..Cells; other values are ignored
  int Rows() const { return (cells_ - 1) / cols_ + 1; }

  TAutoCaption IsAutoCaption() const { return autoCaption_; }
  void setIsAutoCaption(TAutoCaption set);

  bool AllowRadio() const { return allowRadio_; }
  void setAllowRadio(bool on);

  bool Trnsparent() const { return transparent_; }
  void setTrnsparent(bool on);

  // Text of the pressed cell; writing it changes that cell's caption.
  std::string Caption() const { return CellCaption(pressed_); }
  void setCaption(const std::string& text);

  // Caption of cell i (1..Cells); empty outside.
  std::string CellCaption(int i) const;
  void setCellCaption(int i, const std::string& text);

  void PressCell(int n);
  int PressedCell() const { return pressed_; }
  bool Held() const { return held_; }

  // Layout: the cell under a point (0 when none) and the rectangle of cell i.
  int CellAt(const QPoint& p) const;
  QRect CellRect(int i) const;
  int CellWidth() const { return width() / cols_; }
  int CellHeight() const { return height() / Rows(); }

 signals:
  // Fired after a press on a cell with a caption has made it the pressed cell.
  void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void OnMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
  void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool isDown(int i) const;
  void drawCell(class QPainter& p, int i) const;
  void redrawCell(int i);

  std::array<std::string, MaxCells + 1> captions_;  // [0] unused
  Qt::Alignment alignment_ = Qt::AlignHCenter;
  int cells_ = 1;
  int cols_ = 1;
  TAutoCaption autoCaption_ = acNone;
  bool allowRadio_ = false;
  bool transparent_ = false;
  int pressed_ = 1;
  bool held_ = false;
};
