/*
 * Shows a picture stretched over a child view and lets the mouse cut out a part for a closer look.
 * The view turns a left drag into two points and gives them to CropBy, which asks ZmCropRect for
 * the matching part of the picture and puts that part in shown_. Painting reads only shown_, so a
 * further drag cuts from the crop and not from the file. DrawPicture loads path_ again and so
 * undoes the crops.
 */
#include "planning/pickers/ZmImage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRubberBand>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/text/QtSjis.h"
#include "platform/SysPath.h"

// Corners are inclusive pixels. With a 100x50 control and a 400x200 picture, a drag from (10,10)
// to (19,19) spans 10 pixels each way, the scale is 4, and the result runs from 40 to 79 in both
// directions.
QRect ZmCropRect(QSize control, QSize picture, QRect drag) {
  if (control.isEmpty() || picture.isEmpty()) return {};
  // The two corners as the mouse gave them, whichever way the drag went.
  const QPoint a = drag.topLeft(), b = drag.bottomRight();
  const QRect upright(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                      QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
  const QRect r = upright.intersected(QRect(QPoint(0, 0), control));
  if (r.width() < ZmCropLeast || r.height() < ZmCropLeast) return {};
  const double sx = double(picture.width()) / control.width();
  const double sy = double(picture.height()) / control.height();
  const int x0 = int(std::lround(r.left() * sx));
  const int y0 = int(std::lround(r.top() * sy));
  // right() and bottom() name the last pixel inside, so the far edge is one more: a drag over the
  // whole 100-pixel width ends at 400 and loses no column.
  const int x1 = int(std::lround((r.right() + 1) * sx));
  const int y1 = int(std::lround((r.bottom() + 1) * sy));
  const QRect out = QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)).intersected(QRect(QPoint(0, 0), picture));
  // Rounding can leave nothing when the picture is smaller than the control: at scale 0.1 a drag
  // over pixels 0 to 3 gives x0 = 0 and x1 = 0.
  return out.width() >= 1 && out.height() >= 1 ? out : QRect();
}

TZmImageFm::TZmImageFm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ZmImageFm"));
  setAutoFillBackground(true);
  ZmFood_img = new TZmImageView(this);
  ZmFood_img->setObjectName(QStringLiteral("ZmFood_img"));
  ZmFood_CloseBtn = new QPushButton(sj::toQ("閉じる"), this);
  ZmFood_CloseBtn->setObjectName(QStringLiteral("ZmFood_CloseBtn"));
  ZmFood_CloseBtn->setToolTip(sj::toQ("閉じます"));
  ZmImageReLoadBtn = new QPushButton(sj::toQ("元に戻す"), this);
  ZmImageReLoadBtn->setObjectName(QStringLiteral("ZmImageReLoadBtn"));
  ZmImageReWrite = new QPushButton(sj::toQ("上書き"), this);
  ZmImageReWrite->setObjectName(QStringLiteral("ZmImageReWrite"));
  ZmImageReWrite->setToolTip(sj::toQ("現在の伸縮率で上書きします"));
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  auto* bar = new QHBoxLayout;
  bar->addWidget(ZmFood_CloseBtn);
  bar->addWidget(ZmImageReLoadBtn);
  bar->addWidget(ZmImageReWrite);
  bar->addWidget(Label1);
  bar->addWidget(Label2, 1);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(2, 2, 2, 2);
  box->addLayout(bar);
  box->addWidget(ZmFood_img, 1);
  resize(311, 218);
  connect(ZmFood_CloseBtn, &QPushButton::clicked, this, &TZmImageFm::ZmFood_CloseBtnClick);
  connect(ZmImageReLoadBtn, &QPushButton::clicked, this, &TZmImageFm::ZmImageReLoadBtnClick);
  connect(ZmImageReWrite, &QPushButton::clicked, this, &TZmImageFm::ZmImageReWriteClick);
  ZmImageReWrite->hide();
}

void TZmImageFm::ZmImageFmInit(int Left, int Top, const std::string& Path, const std::string& Title, int Height,
                               int Width) {
  ZmImageReWrite->hide();
  QRect g = geometry();
  if (Left != 0) g.moveLeft(Left);
  if (Top != 0) g.moveTop(Top);
  if (Height != 0) g.setHeight(Height);
  if (Width != 0) g.setWidth(Width);
  setGeometry(g);
  // Without a path only the geometry is applied, and no picture is loaded.
  if (Path.empty()) return;
  path_ = Path;
  Label1->setText(sj::toQ(Title));
  Label2->setText(sj::toQ(syspath::bareName(Path)));
  // Shown before drawing so that the layout can size the image, whose size computeScale divides
  // by.
  show();
  raise();
  DrawPicture();
  CursorToControl(ZmFood_CloseBtn, 0);
}

bool TZmImageFm::DrawPicture() {
  QImage pic;
  // A failed load returns before shown_, the scale or the reload button is touched.
  if (path_.empty() || !LoadPicture(pic, path_) || pic.isNull()) return false;
  shown_ = pic;
  computeScale();
  ZmImageReLoadBtn->setEnabled(false);
  ZmFood_img->update();
  return true;
}

void TZmImageFm::computeScale() {
  const QSize c = ZmFood_img->size();
  if (shown_.isNull() || c.isEmpty()) return;
  scaleX_ = double(shown_.width()) / c.width();
  scaleY_ = double(shown_.height()) / c.height();
}

void TZmImageFm::CropBy(QPoint from, QPoint to) {
  // shown_.size() is the size of what is on the screen now, so a second drag is measured against
  // the first crop.
  const QRect src = ZmCropRect(ZmFood_img->size(), shown_.size(), QRect(from, to));
  if (src.isEmpty()) return;
  shown_ = shown_.copy(src);
  computeScale();
  ZmImageReLoadBtn->setEnabled(true);
  ZmImageReWrite->show();
  ZmFood_img->update();
}

void TZmImageFm::ZmFood_CloseBtnClick() {
  hide();
  if (OnClosed) OnClosed();
}

void TZmImageFm::ZmImageReLoadBtnClick() { DrawPicture(); }

void TZmImageFm::ZmImageReWriteClick() {}

TZmImageView::TZmImageView(TZmImageFm* owner)
    : QWidget(owner), owner_(owner), band_(new QRubberBand(QRubberBand::Rectangle, this)) {
  setMinimumSize(40, 30);
}

void TZmImageView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (!owner_->shown_.isNull()) p.drawImage(rect(), owner_->shown_);
}

void TZmImageView::resizeEvent(QResizeEvent*) { owner_->computeScale(); }

void TZmImageView::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    // The reload button's state tells whether a crop is shown: CropBy enables it and DrawPicture
    // disables it.
    if (owner_->ZmImageReLoadBtn->isEnabled()) owner_->DrawPicture();
    else CursorToControl(owner_->ZmFood_CloseBtn, 0);
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  start_ = e->position().toPoint();
  cropping_ = true;
  band_->setGeometry(QRect(start_, QSize()));
  band_->show();
}

void TZmImageView::mouseMoveEvent(QMouseEvent* e) {
  // normalized() lets the band follow a drag up or to the left, where the raw rectangle would have
  // a negative size.
  if (cropping_) band_->setGeometry(QRect(start_, e->position().toPoint()).normalized());
}

void TZmImageView::mouseReleaseEvent(QMouseEvent* e) {
  // Releasing another button during a left drag does not end it.
  if (!cropping_ || e->button() != Qt::LeftButton) return;
  cropping_ = false;
  band_->hide();
  owner_->CropBy(start_, e->position().toPoint());
}
