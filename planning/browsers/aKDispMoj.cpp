/*
 * Supplies the module kind of the shared browser: its columns, edits and delete item, and the
 * module window that a double click opens on the row's link. It adds a watcher on the menu name
 * edit, whose readings are appended to the code edit. ShowKDispMoj sets the photo folder before
 * the modal run, because the base window looks up the row's photo when it is first shown.
 */
#include "planning/browsers/aKDispMoj.h"

#include <QApplication>
#include <QLineEdit>

#include "core/data/DM2Fields.h"
#include "core/data/DataFolders.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/KonMoj.h"

namespace {

const TKDispLayout kModules = {
    0,
    "aKDispMojF",
    "献立ﾓｼﾞｭ-ﾙマスタ－",
    {"献立Link", "献立名", "献立ｺ-ﾄﾞ"},
    {{"食品ｺ-ﾄﾞ", "食品ｺ-ﾄﾞ"},
     {"献立名", "献立Moj名"},
     {"献立ｺ-ﾄﾞ", "献立ｺ-ﾄﾞ"},
     {"作成日", "作成日"},
     {"作成者ｺ-ﾄﾞ", "作成者ｺ-ﾄﾞ"},
     {"献立種別", "献立Moj種別"},
     {"献立種別1", "種別1"},
     {"献立種別2", "種別2"},
     {"材料費", "材料費"}},
    {"施設食品名", "使用量", "F1", "食品ｺ-ﾄﾞ", "F2", "Yobi"},
    "献立名",
    "献立名",
    true,
};

}  // namespace

TaKDispMojF::TaKDispMojF(QWidget* parent) : TaKDispF(kModules, parent) {
  CompoString1 = new TCompoString(this);
  CompoString1->setControl(EditOf(fn::KonMei));
  CompoString1->OnCompositionStr = [this](TCompoString*, const std::string& v) { CompoString1CompositionStr(v); };
}

TaKDispMojF::~TaKDispMojF() = default;

void TaKDispMojF::CompoString1CompositionStr(const std::string& Reading) {
  QLineEdit* code = EditOf(fn::KonCode);
  if (!code || Reading.empty()) return;
  // Typed into the code edit, so that the row takes it as any typing.
  code->setText(code->text() + sj::toQ(Reading));
  // setText does not raise textEdited in Qt, so it is raised by hand; without it the base window's
  // binder would not write the code into the row.
  emit code->textEdited(code->text());
}

void TaKDispMojF::OpenRow(int Link) { ShowKonMojLink(Link); }

void ShowKDispMoj() {
  TaKDispMojF f(DialogOwner());
  f.PhotoFolder = ImageFolderOfKind(0);
  f.exec();
}
