// The weekly table's data folder with five diet types in this order: 常食
// (the source, the weekly table's), B and A (both "通常展開", B's parent A),
// C (not in use) and D (in use, chosen by hand). A's conversion turns food
// F4 into F3. On the first day (Sunday 2024-06-02) B, A and C have a
// breakfast of their own, A's with 12 servings; 常食's breakfast has a photo.
#pragma once
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include "core/data/FoodIdx.h"
#include "core/menus/KonValFanc.h"
#include "tests/common/PdfTools.h"
#include "tests/planning/WeekFixture.h"

namespace testtools {

inline TShokuShRow dietRow(int link, const char* name, bool inUse, bool usual, const char* parent = "") {
  TShokuShRow r = weekDietRow(link, name);
  r.Fields[shokush::InUse] = inUse ? "1" : "0";
  r.Fields[shokush::Flg1] = usual ? "1" : "0";
  r.Fields[shokush::Parent] = parent;
  return r;
}

class DietTypesFixture : public WeekFixture {
 protected:
  void SetUp() override {
    WeekFixture::SetUp();
    cachesSet();
    db::Query ins(f.db, "INSERT INTO \"ShokuSh\" (\"食種名\", \"交換食品メモ\") VALUES (?, ?)");
    ins.bind(1, db::Value(std::string("A"))).bind(2, db::Value(std::string("食品F4,&F4=食品F3,&F3")));
    ins.run();
    ownB = menu("B", "朝", first, "B朝食", 70);
    ownA = menu("A", "朝", first, "A朝食", 60, "", 12);
    ownC = menu("C", "朝", first, "C朝食", 50);
    source = KonDayFind("朝", "常食", first, 1);
    const std::string pic = syspath::join(ImageFolderOfKind(1), "asa.png");
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::green);
    ASSERT_TRUE(img.save(syspath::toQ(pic), "PNG"));
    KonPhotoNameSet(1, source, "asa.png");
  }

 public:
  // The diet types and the food index, also for a child process on the same data.
  static void cachesSet() {
    ShokuShCacheLoad({dietRow(1, "常食", true, false), dietRow(2, "B", true, true, "A"), dietRow(3, "A", true, true),
                      dietRow(4, "C", false, true), dietRow(5, "D", true, false)});
    // The conversion finds foods by their code in the food index.
    std::vector<TFoodIdxRec> idx;
    for (int i = 1; i <= 4; ++i) {
      TFoodIdxRec e;
      e.Code = "F" + std::to_string(i);
      e.FacilityName = "食品" + e.Code.str();
      e.Group = static_cast<std::uint8_t>(i);
      idx.push_back(e);
    }
    FoodIndexAssign(idx);
  }

 protected:
  void TearDown() override {
    WeekFixture::TearDown();
  }

  // The food codes of a menu's lines, in order.
  std::vector<std::string> codes(int link) {
    std::vector<std::string> out;
    KonTree t;
    KonLoad2Tree(t, link, 1);
    for (KonTreeNode* n : t.Nodes())
      if (n->ChildCount() == 0 && !n->Data.Line.Code.str().empty()) out.push_back(n->Data.Line.Code.str());
    return out;
  }
  static int pdfPages(const std::string& pdf) {
    const QString info = runTool("pdfinfo", {QString::fromStdString(pdf)});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
  }

  int source = 0;
  int ownA = 0, ownB = 0, ownC = 0;
};

}  // namespace testtools
