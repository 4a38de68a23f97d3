// TKLabel4d: the windowed shadow label with a background colour of its own
// (the main menu shows its month in one).
#pragma once
#include "foundation/controls/PColor.h"

#include <QWidget>
#include <string>

class TKLabel4d : public QWidget {
  Q_OBJECT
 public:
  explicit TKLabel4d(QWidget* parent = nullptr);

  std::string Caption() const;               // CP932
  void setCaption(const std::string& text);  // repaints
  QString text() const { return text_; }
  void setText(const QString& text);
  TColor Color() const { return color_; }
  void setColor(TColor c);
  int zuraV() const { return zuraV_; }
  void setZuraV(int v);
  TColor FontColor() const { return fontColor_; }
  void setFontColor(TColor c);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  TColor color_;
  TColor fontColor_ = 0xFFFFFF;
  int zuraV_ = 2;
};
