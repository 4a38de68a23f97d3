/*
 * Carries the basic-information row into the facility's record and announces it to the screens,
 * and keeps the day-menu options in step between that record and the settings file. A full reload
 * runs through SysInfoReload: diet-type names first, then the author and class lists, then
 * SysParaSet for all that the row itself feeds. SysParaListen ties this to the core's events, so
 * changes announced before it has run cause no reload here.
 */
#include "core/data/SysPara.h"

#include "core/data/DM2.h"
#include "core/data/DM2Fields.h"
#include "core/records/KMBKon.h"
#include "core/records/KMBKonEiyou.h"
#include "core/seams/Events.h"
#include "core/seams/Screens.h"
#include "foundation/settings/PIni.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/PbasStr.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

TLines memoLines(db::Table& t, const char* field) {
  const int i = t.fieldIndex(field);
  return i < 0 ? TLines{} : txt::splitLines(t.fieldByName(field).asString());
}

// A missing column and a null value both read as 0, so callers cannot tell them from a stored 0.
std::int64_t fieldInt(db::Table& t, const char* field) {
  if (t.fieldIndex(field) < 0) return 0;
  db::Field f = t.fieldByName(field);
  return f.isNull() ? 0 : f.asLargeInt();
}

// Rows in the table are not enough: a cursor past the last row has no current values to read.
bool hasRow(db::Table& t) { return t.active() && t.recordCount() > 0 && !t.eof(); }

}  // namespace

// Entry 0 of both lists is a fixed blank name with number "0", so the memo's lines begin at index
// 1. A memo of the two lines "A,x" and "B" gives the names "", "A", "B", the numbers "0", "1",
// "2", and a BedCount of 2, one less than the length of the lists.
void BedNameListSet(const std::string& Memo) {
  const TLines lines = txt::splitLines(Memo);
  facility().BedNames.assign(1, std::string());
  facility().BedNumbers.assign(1, "0");
  for (const std::string& line : lines) {
    facility().BedNames.push_back(std::string(txt::trimSpace(txt::split(line, ',').front())));
    facility().BedNumbers.push_back(std::to_string(facility().BedNumbers.size()));
  }
  facility().BedCount = static_cast<int>(lines.size());
}

// Without a row the code lists are still reloaded and a push is still announced, but bed names,
// colours and display settings keep their former values.
void SysParaSet(db::Table& t) {
  const bool row = hasRow(t);
  TBasicInfoPush push;
  if (row) {
    push.Authors = memoLines(t, fn::KonSakuseishaMeibo);
    push.DishClasses = memoLines(t, fn::RyouriBunrui);
    push.ClassTree = memoLines(t, fn::RyouriBunruiList);
    // Listeners get a pointer to the live table, not a copy of the row, so the cursor must stay
    // here until the announcement below is done.
    push.Row = &t;
    for (std::size_t i = 0; i < facility().SysColors.size(); ++i)
      facility().SysColors[i] = static_cast<std::uint32_t>(fieldInt(t, SysColorFields[i]));
  }
  screens::codeListReload();
  // The master's bed-name memo and display controls show this row, so the
  // row is read even while the master is closed.
  if (row) BedNameListSet(t.fieldByName(fn::BetMeishou).asString());
  // The module and day-menu searches, the class editor, the print colours
  // (SysColors, when there is a row) and the conversion's food classes.
  emit coreEvents().basicInfoPushed(push);
  if (row) {
    facility().SysDisplay.BedDisplay = static_cast<int>(fieldInt(t, fn::BeddoHyouji));
    facility().SysDisplay.MealDisplay = static_cast<int>(fieldInt(t, fn::AsaHiruYuuHyouji));
    facility().SysDisplay.GairaiColor = static_cast<std::uint32_t>(fieldInt(t, fn::GairaiColor));
    facility().SysDisplay.NyuuinColor = static_cast<std::uint32_t>(fieldInt(t, fn::NyuuinColor));
    facility().SysDisplay.MojiColor = static_cast<std::uint32_t>(fieldInt(t, fn::MojiColor));
    facility().SysDisplay.NamaeColor = static_cast<std::uint32_t>(fieldInt(t, fn::NamaeColor));
    facility().SysDisplay.CommentDisplay = static_cast<int>(fieldInt(t, fn::CommentHyouji));
    facility().SysDisplay.Comment = t.fieldByName(fn::Comment).asString();
  }
}

void SysParaSet() {
  if (hasDataModule()) SysParaSet(dataModule().TbKsysmas);
}

void ShokuShNameCombosSet() {
  if (dietTypes().ShokuShCount <= 0) return;
  emit coreEvents().dietTypeNamesPushed(dietTypes().ShokuShNames);
}

void ShokuShNameListSet() {
  // The cache is read again before the names are announced; otherwise the combos would be given
  // the old ones.
  if (hasDataModule()) dataModule().ShokuShCacheReload();
  ShokuShNameCombosSet();
}

void SysInfoReload() {
  ShokuShNameListSet();
  if (hasDataModule() && hasRow(dataModule().TbKsysmas)) {
    db::Table& t = dataModule().TbKsysmas;
    TLines authors = memoLines(t, fn::KonSakuseishaMeibo);
    // The profile's name is put only into this local copy, which becomes KonMakerList. SysParaSet
    // reads the memo afresh, so the Authors it announces do not have the added name.
    if (!userSettings().UsrToroku.Name.empty() && std::find(authors.begin(), authors.end(), userSettings().UsrToroku.Name) == authors.end())
      authors.insert(authors.begin(), userSettings().UsrToroku.Name);
    facility().KonMakerList = authors;
    facility().KonBunruiList = memoLines(t, fn::RyouriBunrui);
  }
  SysParaSet();
}

void SysParaListen() {
  CoreEvents& e = coreEvents();
  // The connections have no receiver object, so they last as long as the sender. A second call of
  // SysParaListen would connect again and run each handler twice per event.
  QObject::connect(&e, &CoreEvents::basicInfoChanged, [] { SysInfoReload(); });
  QObject::connect(&e, &CoreEvents::dietTypesChanged, [] { ShokuShNameCombosSet(); });
}

int PrintMealCountGet(int, double) { return 0; }

void PrintCardLinesAdd(const std::string&, int, TLines&) {}

// ---------------------------------------------------------------- options of day-menu making


int KonNewMakeModeGet() { return facility().KonNewMakeMode = IniReadInt(SysOptionSection, "PLKonNewMakeMode", -1); }
void KonNewMakeModeSet(int Mode) {
  facility().KonNewMakeMode = Mode;
  IniWriteInt(SysOptionSection, "PLKonNewMakeMode", Mode);
}
// Reading replaces the field in the record, so a value set there without the setter is lost at the
// next call.
bool KonSeCheckedGet() { return facility().KonSeDblClickFlag = IniReadBool(SysOptionSection, "PLKonSeChecked"); }
void KonSeCheckedSet(bool On) {
  facility().KonSeDblClickFlag = On;
  IniWriteBool(SysOptionSection, "PLKonSeChecked", On);
}
bool SanplKonCheckedGet() { return facility().SanplKonChecked = IniReadBool(SysOptionSection, "PLSanplKonChecked"); }
void SanplKonCheckedSet(bool On) {
  facility().SanplKonChecked = On;
  IniWriteBool(SysOptionSection, "PLSanplKonChecked", On);
}
bool HPhenkanCheckedGet() { return facility().HPhenkanChecked = IniReadBool(SysOptionSection, "PLHPhenkanChecked"); }
void HPhenkanCheckedSet(bool On) {
  facility().HPhenkanChecked = On;
  IniWriteBool(SysOptionSection, "PLHPhenkanChecked", On);
}
