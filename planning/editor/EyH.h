// TEyHFm: the nutrient pane of the menu editor: the menu's totals (column 1)
// and the selected node's values (column 2) as item rows and food-group rows,
// and the two radar charts of the menu against its diet type's meal.
#pragma once
#include <QFrame>

#include <functional>
#include <string>

#include "core/nutrients/KonEiy.h"
#include "evaluation/tables/KEiyouDay.h"

class KonTreeNode;
class QLabel;
class QLineEdit;
class QTabWidget;
class TSmartGrid;

class TEyHFm : public QFrame {
  Q_OBJECT
 public:
  explicit TEyHFm(QWidget* parent = nullptr);

  // The item names of Sel, the selection of the diet type the owning window
  // shows, down column 0 of SG1; the pane keeps Sel for its values and rows.
  void ItemNamesSet(const TEiyouSelRec& Sel);
  const TEiyouSelRec& Selection() const { return sel_; }
  // The node's values into column 2; true when the node has a record.
  bool Node2EiyouKA_Call(KonTreeNode* Node);
  void Eiyou_Chart_Call(const std::string& DietType, const std::string& Meal, const TEiyouRec& Record);
  // Data rows 1 to the last of a column of SG1 selected.
  void SG1Select(int Column);

  QTabWidget* Pages;
  TSmartGrid* SG1;
  TSmartGrid* SG2;
  QLabel* NodeName;
  QLineEdit* NodeRyou;  // grams: digits and a point only; Enter hands them to OnRyouEnter
  std::function<void(const std::string&)> OnRyouEnter;
  QLabel* ImageE;  // the nutrient chart
  QLabel* ImageS;  // the food-group chart
  TEiyouRec NodeEiyou;  // the values of the node last shown

 private:
  TEiyouSelRec sel_;  // the selection whose item names SG1 shows
};
