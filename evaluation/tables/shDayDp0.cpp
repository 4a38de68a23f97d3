/*
 * Builds the title bar that the nutrient tables place on top: three caption boxes and the buttons
 * that close the host. FmInit sets the captions and can be called again for other contents. The
 * frame finds its host through window(), so the two closing buttons work on whichever dialog
 * contains it and do nothing when the top window is not a dialog.
 */
#include "evaluation/tables/shDayDp0.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/QtSjis.h"

#include <algorithm>

namespace {

TKbox* titleBox(QWidget* parent, const char* name, int width) {
  auto* b = new TKbox(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setBoxPushPop(TKboxType::Pop);
  b->setFixedSize(width, 26);
  b->setCapX(6);
  b->setCapY(4);
  b->setFontColor(0xFFFFFF);  // white on the box's blue
  return b;
}

}  // namespace

TshDayDp0Fm::TshDayDp0Fm(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("shDayDp0Fm"));
  setFrameShape(QFrame::StyledPanel);
  Label1 = new QLabel(sj::toQ("食種"), this);
  SNameKbx = titleBox(this, "SNameKbx", 180);
  SDataKbx = titleBox(this, "SDataKbx", 120);
  SAHYKbx = titleBox(this, "SAHYKbx", 60);
  PrintBtn = NamedButton(this, "PrintBtn", "画面ｺﾋﾟ-");
  HelpBtn = NamedButton(this, "HelpBtn", "?", "Help");
  RetBtn = NamedButton(this, "RetBtn", "戻る");
  OkBtn = NamedButton(this, "OkBtn", "登録");
  OkBtn->setDefault(true);

  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(6, 4, 6, 4);
  lay->addWidget(Label1);
  lay->addWidget(SNameKbx);
  lay->addWidget(SDataKbx);
  lay->addWidget(SAHYKbx);
  lay->addStretch();
  for (QPushButton* b : {PrintBtn, HelpBtn, RetBtn, OkBtn}) lay->addWidget(b);

  connect(PrintBtn, &QPushButton::clicked, this, [this] { PrnFormPrint(window()); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    // The key is read at the click, so the host may set it after construction.
    if (!HelpKey.empty()) ShowHelpKey(HelpKey);
  });
  connect(RetBtn, &QPushButton::clicked, this, &TshDayDp0Fm::RetBtnClick);
  connect(OkBtn, &QPushButton::clicked, this, &TshDayDp0Fm::OkBtnClick);
}

void TshDayDp0Fm::FmInit(const std::string& DietType, const std::string& DateText, const std::string& MealText,
                         int /*Mode*/) {
  SNameKbx->setCaption(DietType);
  SDataKbx->setCaption(DateText);
  SAHYKbx->setCaption(MealText);
  // A meal's name fits the box; a longer note widens it to its text.
  SAHYKbx->setFixedWidth(std::max(60, SAHYKbx->fontMetrics().horizontalAdvance(sj::toQ(MealText)) + 16));
  SAHYKbx->setVisible(!MealText.empty());
}

void TshDayDp0Fm::FmActivate() { CursorToControl(RetBtn, 1); }

void TshDayDp0Fm::RetBtnClick() {
  // The callback runs first, while the host is still open, so it can save the window's placement.
  // Leaving it unset is allowed.
  if (OnReturn) OnReturn();
  // Closing with Abort keeps this way out distinct from the accept in OkBtnClick.
  if (auto* d = qobject_cast<QDialog*>(window())) d->done(Dialogs::Abort);
}

void TshDayDp0Fm::OkBtnClick() {
  if (auto* d = qobject_cast<QDialog*>(window())) d->accept();
}
