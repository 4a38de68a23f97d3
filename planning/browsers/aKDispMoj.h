// TaKDispMojF "献立ﾓｼﾞｭ-ﾙマスタ－": the module master browser. The module
// master and its lines row by row, with the reading typed through the input
// method appended to "献立ｺ-ﾄﾞ"; a double click opens the module window.
#pragma once
#include "planning/browsers/aKDispForm.h"

class TCompoString;

class TaKDispMojF : public TaKDispF {
  Q_OBJECT
 public:
  explicit TaKDispMojF(QWidget* parent = nullptr);
  ~TaKDispMojF() override;

  void CompoString1CompositionStr(const std::string& Reading);

  TCompoString* CompoString1;

 protected:
  void OpenRow(int Link) override;
};

// Creates the module browser on the module image folder, shows it modally
// and releases it.
void ShowKDispMoj();
