#include "forms/CoreForms.h"

#include "core/data/SysPara.h"
#include "forms/KtensouNameSetF.h"
#include "forms/P_Keytable.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/dialogs/PMesSelect.h"
#include "foundation/print/Pprinter.h"

namespace {

// The message colour of the rounded boxes (lime on their navy).
constexpr int kMessageColour = 0x00FF00;

// The boxes of the menu collections (the message, its memo in items, the
// help topic in value) as the rounded box with a memo: its OK button answers
// Ok, Yes Yes, No and closing No.
Dialogs::Answer MemoBox(const Dialogs::Request& r, const std::string& Ok, const std::string& Yes,
                        const std::string& No) {
  const int code =
      ShowMesSelectMemo(r.text, Ok, Yes, No, r.value, &r.items, 0, 10, kMessageColour, !No.empty(), false);
  Dialogs::Answer a;
  a.code = code == 1 ? Dialogs::Ok : code == 6 ? Dialogs::Yes : Dialogs::No;
  return a;
}

}  // namespace

void PrintColorsSet(const TSysColors& c) {
  TKsysPrnColors& p = printSettings().KsysPrnColors;
  TColor* const to[] = {&p.DpTait, &p.DpTaitSub, &p.DpTaitK, &p.DpUsrName, &p.DpGridTait, &p.DpH1, &p.DpH2,
                        &p.DpH3,   &p.DpH4,      &p.DpH5,    &p.DpH6,      &p.DpG1,      &p.DpG2, &p.DpG3,
                        &p.DpG4,   &p.DpG5,      &p.DpG6,    &p.DpG7,      &p.DpG8,      &p.DpG9, &p.DpG10};
  static_assert(std::size(to) == SysPrnColorCount);
  for (std::size_t i = 0; i < SysPrnColorCount; ++i) *to[i] = c[i];
}

void InstallCoreForms() {
  using Dialogs::Kind;
  Dialogs::setPresenter(Kind::Message, "ShowCollectionResult",
                        [](const Dialogs::Request& r) { return MemoBox(r, "デスクへ", "送信", "戻る"); });
  Dialogs::setPresenter(Kind::Message, "ImportDietTypes", [](const Dialogs::Request& r) {
    return MemoBox(r, "ＯＫ", "", "");
  });
}
