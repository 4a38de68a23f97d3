// TKLabel3d: a label that draws its caption with a black drop shadow zuraV
// pixels right of and below the text (the version splash uses it).
#pragma once
#include "foundation/controls/PColor.h"

#include <QLabel>
#include <string>

class QPainter;

// The shadow paint shared by both shadow labels: the text in black in the
// client rectangle shrunk by zuraV and moved by zuraV right and down, then in
// colour at the same rectangle moved back (word-wrapped, tabs expanded).
void PaintShadowText(QPainter& p, const QRect& client, int zuraV, const QString& text, const QColor& color);

class TKLabel3d : public QLabel {
  Q_OBJECT
 public:
  explicit TKLabel3d(QWidget* parent = nullptr);

  std::string Caption() const;                // CP932
  void setCaption(const std::string& text);   // repaints
  int zuraV() const { return zuraV_; }
  void setZuraV(int v);
  TColor FontColor() const;
  void setFontColor(TColor c);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int zuraV_ = 2;
};
