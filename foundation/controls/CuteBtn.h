// TCuteButton: a flat panel button whose outer bevel follows the mouse and the
// focus (raised under the mouse or with the focus, lowered while pressed).
#pragma once
#include "foundation/controls/PColor.h"

#include <QAbstractButton>
#include <optional>
#include <string>

enum TPanelBevel { bvNone, bvLowered, bvRaised };

class TCuteButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit TCuteButton(QWidget* parent = nullptr);

  std::string Caption() const;                // CP932, "&" marks the accelerator
  void setCaption(const std::string& text);

  bool Flat() const { return flat_; }
  void SetFlat(bool on);
  TPanelBevel BevelOuter() const { return outer_; }
  TPanelBevel BevelInner() const { return inner_; }
  int BevelWidth() const { return bevelWidth_; }
  void setBevelWidth(int w);
  Qt::Alignment Alignment() const { return alignment_; }
  void setAlignment(Qt::Alignment a);
  // The face colour; unset means the button face of the palette.
  TColor Color() const;
  void setColor(TColor c);

  QSize sizeHint() const override { return {75, 25}; }

 signals:
  void OnMouseEnter();
  void OnMouseLeave();

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void setOuter(TPanelBevel b);

  bool flat_ = false;
  TPanelBevel outer_ = bvNone;
  TPanelBevel inner_ = bvRaised;
  int bevelWidth_ = 1;
  Qt::Alignment alignment_ = Qt::AlignCenter;
  std::optional<TColor> color_;
};
