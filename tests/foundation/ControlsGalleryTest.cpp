// Renders the controls and dialogs to PNG files under the gallery folder, in
// Japanese, so that a person can look at them.
#include "common/TestTools.h"
#include "foundation/ManyBtn.h"

#include <QApplication>
#include <QFont>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class Gallery : public ::testing::Test {
 protected:
  void SetUp() override {
    oldFont_ = QApplication::font();
    QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  }
  void TearDown() override { QApplication::setFont(oldFont_); }

  static void save(QWidget& w, const char* name) {
    w.show();
    QApplication::processEvents();
    const QString path = QString::fromStdString(testtools::galleryDir()) + "/" + name + ".png";
    ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
  }

 private:
  QFont oldFont_;
};

}  // namespace

TEST_F(Gallery, ManyBtnPads) {
  struct Pad {
    const char* name;
    TAutoCaption set;
    int cells, cols, w, h;
    const char* cell1;
  };
  const Pad pads[] = {
      {"ManyBtn_acAngou", acAngou, 15, 3, 120, 150, ""},
      {"ManyBtn_acCalc", acCalc, 20, 4, 160, 150, ""},
      {"ManyBtn_acCalcSho", acCalcSho, 20, 4, 160, 150, ""},
      {"ManyBtn_acHKana", acHKana, 50, 10, 300, 150, ""},
      {"ManyBtn_acKKana", acKKana, 30, 10, 300, 90, "カ"},
      {"ManyBtn_acOKorNoorAb", acOKorNoorAb, 3, 3, 180, 30, ""},
      {"ManyBtn_acNumber", acNumber, 10, 5, 200, 60, "5"},
  };
  for (const Pad& p : pads) {
    TManyBtn b;
    b.resize(p.w, p.h);
    b.setCells(p.cells);
    b.setCols(p.cols);
    b.setCellCaption(1, p.cell1);
    b.setIsAutoCaption(p.set);
    save(b, p.name);
  }
}
