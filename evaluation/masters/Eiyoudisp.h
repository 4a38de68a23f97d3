// TEiyoudispFm: the requirement grids of a diet type, shown in the
// requirement dialog and in the diet-type master: the 32 nutrient values in
// three grids and the 12 food-group amounts, each row an item and its value
// "所要量". EiyouGridSet moves the values between the grids and the
// requirement (KEiyuouGCalc.h) of the screen that shows them.
#pragma once
#include "evaluation/masters/KEiyuouGCalc.h"
#include "foundation/controls/PColor.h"

#include <QFrame>

class QLabel;
class TStringGrid;

// The items of the grids, in grid order: items 1..7, 8..20, 21..32, groups 1..12.
inline constexpr const char* EiyouGrid1Items[] = {"ｴﾈﾙｷﾞ-", "水分", "塩分", "蛋白質", "脂質", "糖質", "繊維質"};
inline constexpr const char* EiyouGrid2Items[] = {"A",  "D",    "E",    "K",       "B1",        "B2", "ﾅｲｱｼﾝ",
                                                  "B6", "葉酸", "B12", "ﾋﾞｵﾁﾝ", "ﾊﾟﾝﾄﾃﾝ酸", "C"};
inline constexpr const char* EiyouGrid3Items[] = {"ｶﾙｼｳﾑ", "鉄",  "りん",   "ﾏｸﾞﾈｼｳﾑ", "ｶﾘｳﾑ", "銅",
                                                  "ﾖｳ素",  "ﾏﾝｶﾞﾝ", "ｾﾚﾝ", "亜鉛",     "ｸﾛﾑ",  "ﾓﾘﾌﾞﾃﾞﾝ"};
inline constexpr const char* ShgGridItems[] = {"魚介類",   "肉類", "卵類", "豆.豆製品", "乳.乳製品", "有色野菜",
                                               "他の野菜", "果実", "穀類", "いも類",    "砂糖類",    "油脂類"};

// Directions of EiyouGridSet.
inline constexpr int GridFromValues = 0;
inline constexpr int GridToValues = 2;

class TEiyoudispFm : public QFrame {
  Q_OBJECT
 public:
  explicit TEiyoudispFm(QWidget* parent = nullptr);

  // 0: Req's items and food groups into the value column; 2: the cells back
  // into Req.
  void EiyouGridSet(int Direction, TRequirement& Req);
  // Throws ValueRangeError (foundation/basic/DbErrorText.h), naming the
  // item by its row, when a value cell holds neither a blank nor a number in
  // the range of its diet-type field (core/data/FieldRanges.h); the cell
  // takes the focus.
  void CheckGridValues() const;
  // The grid of a nutrient item (1..32) and its row; nullptr outside.
  TStringGrid* GridOfItem(int Item, int& Row) const;
  // The frame's panel in the colour of a method.
  void PanelColorSet(TColor Color);

  QFrame* Panel1;
  QLabel* EiyouLb;  // "栄養所要量"
  QLabel* ShgLb;    // "食品群所要量"
  TStringGrid* SgEiy1;
  TStringGrid* SgEiy2;
  TStringGrid* SgEiy3;
  TStringGrid* SgShg;

 private:
  void gridKeyDown(TStringGrid* grid, int& key);
  TStringGrid* nextGrid(TStringGrid* grid) const;
};
