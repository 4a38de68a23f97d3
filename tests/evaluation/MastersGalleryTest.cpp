// Pictures of the masters for a person to look at (build/gallery/): the
// requirement dialog's two pages after a calculation, the diet-type master's
// pages and the basic information's pages.
#include "evaluation/masters/KEiyuouG.h"
#include "evaluation/masters/KShokuShMas.h"
#include "evaluation/masters/KSysMas.h"

#include "evaluation/masters/Eiyoudisp.h"
#include "foundation/grid/StringGrid.h"
#include "tests/evaluation/MasterFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Opens each master form with sample values and saves a picture of its pages as numbered PNG files
// in the gallery folder. The fixture sets a fixed Japanese font for the run, and the tests fill
// and size the form before save grabs it. Only the writing of the file is checked, not the look of
// the picture.
class MastersGallery : public testtools::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // The font belongs to the whole application, so the former one is kept and given back in
    // TearDown.
    oldFont_ = QApplication::font();
    QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  }
  void TearDown() override {
    QApplication::setFont(oldFont_);
    MasterFixture::TearDown();
  }
  static void save(QWidget* w, const std::string& name) {
    // Lets pending layout and paint events run first, so the picture shows the finished page.
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QString::fromStdString(testtools::galleryDir() + "/" + name + ".png"))) << name;
  }
  // Every page of a tab widget in turn.
  static void savePages(QWidget* form, QTabWidget* pages, const std::string& prefix) {
    for (int i = 0; i < pages->count(); ++i) {
      // Hidden pages are skipped but still count: with the second hidden, the files end in _1 and
      // _3.
      if (!pages->isTabVisible(i)) continue;
      pages->setCurrentIndex(i);
      save(form, prefix + "_" + std::to_string(i + 1));
    }
  }

 private:
  QFont oldFont_;
};

TEST_F(MastersGallery, RequirementDialog) {
  TKEiyuouGF f;
  TShoyouryuM rec;
  rec.Name = "一般食";
  rec.Age = 30;
  rec.Sex = 2;
  rec.Activity = 2;
  rec.Height = 160;
  rec.Weight = 60;
  f.FmInit(rec);
  f.resize(1100, 720);
  f.show();
  f.EiyouSetCall(MethodWeight);
  save(&f, "Masters_TKEiyuouGF_1");
  f.PageControl1->setCurrentIndex(1);
  const char* rows[2][5] = {{"30", "2", "2", "160", "60"}, {"25", "1", "3", "170", "65"}};
  // Column 0 and row 0 are left alone: "30" goes to cell (1, 1) and "65" to cell (5, 2).
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 5; ++c) f.SG5->SetCells(c + 1, r + 1, rows[r][c]);
  f.EiyouSetCall(MethodTable);
  save(&f, "Masters_TKEiyuouGF_2");
}

TEST_F(MastersGallery, DietTypeMaster) {
  {
    db::Table& t = dataModule().TbShokuSh;
    t.first();
    t.edit();
    t.fieldByName(fn::KoukanNodeMemo).setAsString("~味噌汁,1\r\n'+すまし汁,2\r\n");
    t.fieldByName(fn::SentakuEiyouKoumoku).setAsString("");
    // Posted before the form is made, so FormActivate finds the changed row.
    t.post();
  }
  TKShokuShMasF f;
  f.FormActivate("一般食");
  f.resize(1100, 700);
  f.show();
  savePages(&f, f.PageControl1, "Masters_TKShokuShMasF");
}

TEST_F(MastersGallery, BasicInformation) {
  userSettings().UsrToroku.Name = "山田 花子";
  TKSysMasF f;
  f.resize(900, 620);
  f.show();
  f.ClassListMemo->setPlainText(QStringLiteral(u"*主食\nご飯\n麺\n*主菜\n肉料理\n魚料理"));
  savePages(&f, f.PageControl1, "Masters_TKSysMasF");
  // Closing may ask whether to store the changed list; No is set beforehand.
  Dialogs::setNextAnswer(Dialogs::No);
  f.reject();
}

}  // namespace
