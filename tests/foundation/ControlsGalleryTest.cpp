// Renders the controls and dialogs to PNG files under the gallery folder, in
// Japanese, so that a person can look at them. Shaped windows are saved with
// their window region as transparency.
#include "common/TestTools.h"
#include "foundation/controls/CtrlsEx.h"
#include "foundation/controls/CuteBtn.h"
#include "foundation/dialogs/InputCBoxDlg.h"
#include "foundation/dialogs/InputDialog.h"
#include "foundation/controls/KLabel3d.h"
#include "foundation/controls/KLabel4d.h"
#include "foundation/controls/ManyBtn.h"
#include "foundation/dialogs/PFEdit.h"
#include "foundation/dialogs/PKyuCalc.h"
#include "foundation/dialogs/PMesSelect.h"
#include "foundation/dialogs/PMesSelect1.h"
#include "foundation/controls/SysCtrls.h"
#include "foundation/dialogs/Wait_Disp.h"
#include "foundation/settings/PUsrToroku.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEnterEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Fixture for the picture tests: each test builds a widget, puts it in the state to be looked at
// and hands it to save(). The gallery font is set before the test body runs, so widgets made there
// start with it unless they are given a font of their own.
class Gallery : public ::testing::Test {
 protected:
  void SetUp() override {
    // QApplication's font is global to the process, so the old one is kept first and put back in
    // TearDown; otherwise later tests would measure their text in the gallery font.
    oldFont_ = QApplication::font();
    QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  }
  void TearDown() override { QApplication::setFont(oldFont_); }

  static QString pathOf(const char* name) {
    // The name is the whole file name without its ending, so two pictures with the same name would
    // overwrite each other.
    return QString::fromStdString(testtools::galleryDir()) + "/" + name + ".png";
  }

  // Shows the widget and runs the pending events, so that layout and shape are settled before the
  // grab. ASSERT_TRUE returns only from this function: when a file cannot be written the test is
  // marked failed but goes on to its next picture.
  static void save(QWidget& w, const char* name) {
    w.show();
    QApplication::processEvents();
    // The format must have an alpha channel, because the loop below writes 0, a fully transparent
    // pixel, outside the mask.
    QImage img = w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRegion mask = w.mask();
    // An empty region means that no mask is set. Without this check an ordinary rectangular window
    // would have every pixel wiped.
    if (!mask.isEmpty()) {
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          if (!mask.contains(QPoint(x, y))) img.setPixel(x, y, 0);
    }
    ASSERT_TRUE(img.save(pathOf(name))) << name;
  }

 private:
  QFont oldFont_;
};

}  // namespace

TEST_F(Gallery, ManyBtnPads) {
  // One picture: a caption set and the grid to show it in. The sizes leave 30 pixels for each row:
  // acHKana has 50 cells in 10 columns, so 5 rows in a height of 150, and acNumber has 10 cells in
  // 5 columns, so 2 rows in 60.
  struct Pad {
    const char* name;
    TAutoCaption set;
    int cells, cols, w, h;
    const char* cell1;
    bool radio;
  };
  const Pad pads[] = {
      {"ManyBtn_acAngou", acAngou, 15, 3, 120, 150, "", false},
      {"ManyBtn_acCalc", acCalc, 20, 4, 160, 150, "", false},
      {"ManyBtn_acCalcSho", acCalcSho, 20, 4, 160, 150, "", false},
      {"ManyBtn_acHKana", acHKana, 50, 10, 300, 150, "", false},
      {"ManyBtn_acKKana", acKKana, 30, 10, 300, 90, "カ", false},
      {"ManyBtn_acOKorNoorAb", acOKorNoorAb, 3, 3, 180, 30, "", false},
      {"ManyBtn_acTCG_radio", acTCG, 3, 3, 120, 30, "", true},
      {"ManyBtn_acNumber", acNumber, 10, 5, 200, 60, "5", false},
  };
  for (const Pad& p : pads) {
    TManyBtn b;
    b.resize(p.w, p.h);
    b.setCells(p.cells);
    b.setCols(p.cols);
    // Cell 1 gets its text before the caption set is chosen. Only acKKana and acNumber pass a text
    // here; the others pass an empty one.
    b.setCellCaption(1, p.cell1);
    b.setIsAutoCaption(p.set);
    b.setAllowRadio(p.radio);
    // Pressed after radio mode is allowed, so that the picture shows a cell in its chosen state.
    if (p.radio) b.PressCell(2);
    save(b, p.name);
  }
}

TEST_F(Gallery, EditAndTabControls) {
  QWidget w;
  w.resize(260, 70);
  auto* plain = new TEditEx(&w);
  plain->setGeometry(8, 8, 244, 24);
  plain->SetText("献立の名前");
  auto* money = new TEditEx(&w);
  money->setGeometry(8, 38, 244, 24);
  money->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  money->setThousands(true);
  // Grouping touches only the integer digits, so this is shown as -9,876,543.25, with the sign and
  // the fraction as given.
  money->SetText("-9876543.25");
  save(w, "EditEx");

  TTabControlEx tabs;
  tabs.resize(300, 120);
  for (const QString& t : {QStringLiteral(u"朝食"), QStringLiteral(u"昼食"), QStringLiteral(u"夕食"), QStringLiteral(u"間食")})
    tabs.addTab(t);
  tabs.setTabIndex(1);
  auto* inside = new QLabel(QStringLiteral(u"昼食の献立"), tabs.Client());
  inside->move(12, 12);
  save(tabs, "TabControlEx_top");

  TTabControlEx drawn;
  drawn.resize(300, 160);
  for (const QString& t : {QStringLiteral(u"主食"), QStringLiteral(u"主菜"), QStringLiteral(u"副菜")}) drawn.addTab(t);
  drawn.setTabPosition(tpeLeft);
  drawn.setOwnerDraw(true);
  // The handler paints both the background and the caption. Its fill depends on the selected flag,
  // so a wrong flag or index is visible in the picture.
  drawn.setOnDrawTab([&](QPainter& p, int i, const QRect& r, bool selected) {
    p.fillRect(r, selected ? QColor(0xFF, 0xE8, 0xC0) : QColor(0xE0, 0xF0, 0xFF));
    p.drawText(r, Qt::AlignCenter, drawn.tabBar()->tabText(i));
  });
  save(drawn, "TabControlEx_left_ownerdraw");

  TPageControlEx pages;
  pages.resize(300, 140);
  for (const QString& t : {QStringLiteral(u"基本情報"), QStringLiteral(u"栄養"), QStringLiteral(u"写真")})
    pages.addTab(new QLabel(QStringLiteral(u"  ページ: ") + t), t);
  pages.setTabPosition(tpeBottom);
  save(pages, "PageControlEx_bottom");
  // The same control is saved a second time. It is already on screen, and the event run inside
  // save() lets the tabs move to the new side before the grab.
  pages.setTabPosition(tpeRight);
  save(pages, "PageControlEx_right");
}

TEST_F(Gallery, HintWindows) {
  TCoolHint hint;
  struct Look {
    THintType type;
    const char* name;
  };
  const Look looks[] = {{htOwnerDraw, "CoolHint_owner"}, {htBalloon, "CoolHint_balloon"}, {htRoundRect, "CoolHint_roundrect"}};
  const QString text = QStringLiteral(u"献立を保存します");
  for (const Look& l : looks) {
    // The type is set first, so that the measuring and the activation below both run under the
    // look being pictured. The rectangle passed on is the measured size placed at 200, 200.
    hint.setHintType(l.type);
    hint.HintWindow()->ActivateHint(QRect(QPoint(200, 200), hint.HintWindow()->CalcHintSize(text)), text);
    save(*hint.HintWindow(), l.name);
  }
}

TEST_F(Gallery, ShadowLabelsAndFlatButtons) {
  QWidget w;
  w.resize(330, 90);
  w.setAutoFillBackground(true);
  QPalette pal = w.palette();
  pal.setColor(QPalette::Window, QColor(0x30, 0x60, 0xA0));
  w.setPalette(pal);
  auto* l3 = new TKLabel3d(&w);
  l3->move(10, 10);
  l3->resize(170, 30);
  QFont f = l3->font();
  f.setPixelSize(28);
  l3->setFont(f);
  l3->setCaption("献立Ortalin");
  auto* l4 = new TKLabel4d(&w);
  l4->setGeometry(190, 10, 130, 30);
  l4->setColor(0x404080);
  l4->setFont(f);
  l4->setCaption("１２月");
  auto* l0 = new TKLabel3d(&w);
  l0->setGeometry(10, 50, 300, 30);
  l0->setZuraV(4);
  l0->setFontColor(0x00FFFF);
  l0->setCaption("しばらくお待ち下さい");
  save(w, "KLabel3d_KLabel4d");

  QWidget row;
  // Buttons start at 10 + i * 85, so the last of the five starts at 350 and the row is 435 pixels
  // wide.
  row.resize(5 * 85 + 10, 45);
  // Each caption names the state its button is put into: 3 and 4 are set in the loop, 1 and 2 by
  // the events sent further down.
  const char* names[] = {"普通", "マウス上", "押した", "フラット", "使えない"};
  for (int i = 0; i < 5; ++i) {
    auto* b = new TCuteButton(&row);
    b->move(10 + i * 85, 10);
    b->setCaption(names[i]);
    if (i == 3) b->SetFlat(true);
    if (i == 4) b->setEnabled(false);
  }
  row.show();
  // Children are listed in the order they were created, so the indexes here match those of the
  // captions.
  auto buttons = row.findChildren<TCuteButton*>();
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  // Events are sent straight to the buttons, so the result does not depend on where the real
  // pointer is.
  QApplication::sendEvent(buttons[1], &enter);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(buttons[2], &press);
  save(row, "CuteButton_states");
  // The release comes only after the picture, which needs button 2 still held down.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, {}, {});
  QApplication::sendEvent(buttons[2], &release);
}

TEST_F(Gallery, MessageBoxes) {
  {
    // Each block has its own arguments and form, so no setting carries over to the next picture.
    // The forms are prepared and shown but never run as modal dialogs, so nothing waits for an
    // answer.
    MesSelectArgs a;
    a.msg = "この献立を保存しますか？";
    a.okCaption = "はい(&Y)";
    a.yesCaption = "別名で保存";
    a.cursorBtn = 0;
    TPMesSelectF f;
    f.Prepare(a);
    save(f, "PMesSelectF_plain");
  }
  {
    MesSelectArgs a;
    a.msg = "献立を削除します。\r\n削除した献立は元に戻せません。\r\nよろしいですか？";
    a.okCaption = "削除(&D)";
    a.yesCaption = "";
    TPMesSelectF f;
    f.Prepare(a);
    save(f, "PMesSelectF_threelines_noyes");
  }
  {
    MesSelectArgs a;
    a.variant = MesSelectArgs::Variant::List;
    a.msg = "食種を選んでください。";
    a.okCaption = "決定";
    a.items = {"常食", "軟食", "糖尿病食"};
    TPMesSelectF f;
    f.Prepare(a);
    f.ComBox->setFocusPolicy(Qt::NoFocus);  // keep the list folded for the picture
    save(f, "PMesSelectF_list");
    // The drop-down is a window of its own, so it is folded explicitly in case it opened when the
    // form was shown.
    f.ComBox->hidePopup();
  }
  {
    MesSelectArgs a;
    a.variant = MesSelectArgs::Variant::Memo;
    a.msg = "新しい献立の作り方を選べます。";
    a.okCaption = "OK";
    a.yesCaption = "後で";
    a.noCaption = "使わない";
    a.showCheck = true;
    a.hasMemo = true;
    a.memoLines = {"基本設定で新規献立の作成方法を変えられます。", "1: 参考献立から作る", "2: 料理の枠から作る"};
    a.fontSize = 12;
    a.fontColor = 0x00FFFF;
    TPMesSelectF f;
    f.Prepare(a);
    save(f, "PMesSelectF_memo");
  }
  {
    MesSelect1Args a;
    a.msg = "選んだ期間の献立を削除します。";
    a.cursorBtn = 1;
    TPMesSelect1F f;
    f.Prepare(a);
    save(f, "PMesSelect1F_scope");
  }
  {
    MesSelect1Args a;
    a.msg = "週間献立をコピーします。\r\nコピー先の献立は上書きされます。\r\nよろしいですか？";
    a.showScope = false;
    a.okCaption = "コピー";
    TPMesSelect1F f;
    f.Prepare(a);
    save(f, "PMesSelect1F_noscope");
  }
}

TEST_F(Gallery, InputForms) {
  // The controls are filled in directly, and the forms are only shown by save(), so no one has to
  // close them.
  TInputCBoxF c;
  c.setWindowTitle(QStringLiteral(u"料理区分"));
  c.Label1->setText(QStringLiteral(u"区分を入力してください"));
  c.ComboBox1->addItems({QStringLiteral(u"主食"), QStringLiteral(u"主菜")});
  save(c, "InputCBoxF");
  TInputDialogF d;
  d.setWindowTitle(QStringLiteral(u"名前の入力"));
  d.Label1->setText(QStringLiteral(u"料理名を入力してください"));
  d.Edit1->setText(QStringLiteral(u"肉じゃが"));
  d.StaticText1->setText(QStringLiteral(u"にくじゃが"));
  save(d, "InputDialogF");
}

TEST_F(Gallery, WaitFrameEditorAndCalculator) {
  QWidget host;
  host.resize(280, 130);
  auto* wait = new TWait_DispFm(&host);
  wait->move(13, 10);
  host.show();
  wait->Disp_Open("", "");
  wait->Disp_Range(0, 10, 1);
  // Six steps in a range of 0 to 10 stop before the end, so the picture shows work still under
  // way.
  for (int i = 0; i < 6; ++i) wait->Disp_Step("", "");
  save(host, "Wait_DispFm");

  TPFEditF e;
  // The lines mix full-width, half-width and ASCII characters, so that uneven character widths
  // show up in the picture.
  e.SetLines({"ご飯　　　150g", "みそ汁　　 1杯", "焼き魚（さば）", "ﾊﾝｶｸ ｶﾀｶﾅ 123"});
  e.StatusBar1->showMessage(QStringLiteral(u"ファイルに保存します"));
  save(e, "PFEditF");

  // This form is reached through a function and not built here, so it outlives the test; the lines
  // at the end fold the measure part again and hide it.
  TPKyuCalcF& calc = PKyuCalcF();
  // Set before Prepare, so that the first picture starts without the measure part whatever an
  // earlier test left in the shared settings.
  userSettings().CalcMeasureOn = false;
  calc.Prepare("ご飯の量", "150", 1);
  save(calc, "PKyuCalcF");
  // Clears the 150 given to Prepare, so that the keys after it enter 2.5.
  calc.CalcKey('C');
  for (char k : {'2', '.', '5'}) calc.CalcKey(k);
  QTest::mouseClick(calc.MegerSetBtn, Qt::LeftButton);
  // The button is looked up by its id in the group, not by its position; an id that is not there
  // would give a null pointer.
  calc.MegerRadio->button(2)->setChecked(true);
  save(calc, "PKyuCalcF_measure");
  QTest::mouseClick(calc.MegerSetBtn, Qt::LeftButton);
  calc.hide();
}
