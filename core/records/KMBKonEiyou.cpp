/*
 * Loads the nutrient items from a settings text and the diet types from the ShokuSh table into
 * shared state, and answers lookups of names, selections, requirements and body figures. The items
 * have to be loaded before a selection string is parsed, because the parsed selection takes its
 * decimals from them. ShokuShCacheLoad fills parallel lists of diet types, and a name is turned
 * into an index that fits them all. Table rows are kept as texts by field number from 1, and
 * TblFieldValue reads their numbers. A row's sex, activity and age give the age code that picks
 * the reference rows.
 */
#include "core/records/KMBKonEiyou.h"

#include "foundation/basic/PbasicValues.h"

#include "foundation/text/PbasStr.h"
#include "foundation/data/PbasicTable.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/SettingsDir.h"
#include "platform/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

TDietTypes& dietTypes() { return state::owned<TDietTypes>("TDietTypes"); }

namespace {

// An index outside the list gives an empty value instead of failing, so callers can pass item
// numbers unchecked.
template <class T>
T at(const std::vector<T>& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : T{};
}

// The view points into the list and is valid only while that list is unchanged.
std::string_view textAt(const std::vector<std::string>& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? std::string_view(v[static_cast<std::size_t>(i)])
                                                          : std::string_view();
}

// Either reading is enough: a text that TextToBool takes as true, or a number other than 0.
bool logical(std::string_view s) {
  const std::string t = TrimBlanksW(s);
  return TextToBool(t) || LooseToInt(t) != 0;
}

// The lists from EiyouItemLabel on get a filler at place 0, so that an item number is their index.
// EiyouItemNames has no filler, which is why its readers subtract 1.
void clearItemTables() {
  nutrientItems().EiyouItemNames1.clear();
  nutrientItems().EiyouItemValue1.assign(1, 0);
  nutrientItems().EiyouItemNames.clear();
  nutrientItems().EiyouItemLabel.assign(1, std::string());
  nutrientItems().EiyouItemUnit.assign(1, std::string());
  nutrientItems().EiyouItemDecimals.assign(1, 0);
  nutrientItems().EiyouItemColA.assign(1, 0);
  nutrientItems().EiyouItemColB.assign(1, 0);
  // A parsed selection carries the decimals of the items it was parsed with.
  nutrientItems().EiyouSelStr.clear();
}

// The lines of a section: after the line equal to Marker (from the first line
// when there is none), up to the next line that contains "***".
template <class Fn>
void forSection(const std::vector<std::string>& lines, std::string_view marker, Fn fn) {
  std::size_t i = 0;
  // The marker has to be the whole line, with no blanks or comment after it.
  if (auto it = std::find(lines.begin(), lines.end(), marker); it != lines.end())
    i = static_cast<std::size_t>(it - lines.begin()) + 1;
  std::array<std::string, 10> items;
  for (; i < lines.size(); ++i) {
    // Tested before the comment is cut off, so "***" inside a comment ends the section too.
    if (lines[i].find("***") != std::string_view::npos) break;
    const std::string line = TrimBlanksW(CutComment(lines[i]));
    if (line.empty()) continue;
    SplitTrimmed(",", line, items, static_cast<int>(items.size()));
    fn(items);
  }
}

}  // namespace

// ---------------------------------------------------------------- reading tables by position

void CheckFieldPositions(db::Database& Db, std::string_view Table,
                         std::initializer_list<std::pair<int, const char*>> Fields) {
  // Rows are read by field number later on, so a moved field would silently give another field's
  // value; the exception stops that. Field n is entry n - 1 of the schema.
  const db::TableSchema& schema = Db.schema(Table);
  for (const auto& [n, name] : Fields) {
    const bool there = n >= 1 && static_cast<std::size_t>(n) <= schema.fields.size();
    if (!there || schema.fields[static_cast<std::size_t>(n - 1)].name != name)
      throw db::Error(std::string(Table) + ": field " + std::to_string(n) + " is not \"" + cp932::toUtf8(name) +
                      "\" (the table's field order is not the one the program reads)");
  }
}

// Reads whole rows as texts. An empty KeyField reads every row, and an empty OrderField leaves the
// order to the database. The key is bound as a parameter, while the names can only be quoted into
// the statement.
std::vector<std::vector<std::string>> ReadTableRows(db::Database& Db, std::string_view Table,
                                                    std::string_view OrderField, std::string_view KeyField,
                                                    std::string_view Key) {
  std::string sql = "SELECT * FROM " + db::quoteIdent(Table);
  if (!KeyField.empty()) sql += " WHERE " + db::quoteIdent(KeyField) + " = ?";
  if (!OrderField.empty()) sql += " ORDER BY " + db::quoteIdent(OrderField);
  db::Query q(Db, sql);
  if (!KeyField.empty()) q.bind(1, db::Value(Key));
  std::vector<std::vector<std::string>> rows;
  while (q.step()) {
    const int n = q.columnCount();
    // One place more than the columns: place 0 stays empty and column c goes to c + 1, so a row is
    // indexed by field number.
    std::vector<std::string> row(static_cast<std::size_t>(n) + 1);
    for (int c = 0; c < n; ++c) row[static_cast<std::size_t>(c) + 1] = q.column(c).toText();
    rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal number ("-12.345", ".5", "3.") read as a whole number of
// ten-thousandths, the fifth decimal rounding a half to the even neighbour.
bool parseFixed4(std::string_view s, double& out) {
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  long long whole = 0;
  int intDigits = 0, fracDigits = 0;
  for (; i < s.size() && isDigit(s[i]); ++i, ++intDigits) {
    // Fourteen digits times 10000 stay below 10^18 and fit a long long. A fifteenth digit hands
    // the text over to the slower reading in numberOrZero.
    if (intDigits >= 14) return false;
    whole = whole * 10 + (s[i] - '0');
  }
  long long frac = 0;  // four decimals
  int fifth = 0;
  bool restNonZero = false;
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && isDigit(s[i]); ++i, ++fracDigits) {
      const int d = s[i] - '0';
      if (fracDigits < 4) frac = frac * 10 + d;
      else if (fracDigits == 4) fifth = d;
      else if (d != 0) restNonZero = true;
    }
  }
  // Anything left after the number, or a text without a digit such as "-" or ".", is refused.
  if (i != s.size() || intDigits + fracDigits == 0) return false;
  // Pads to four decimals: "1.5" has frac 5, which becomes 5000, so v is 15000.
  for (int k = std::min(fracDigits, 4); k < 4; ++k) frac *= 10;
  long long v = whole * 10000 + frac;
  // "1.00005" stays at 10000 because that is even, "1.00015" goes from 10001 to 10002, and
  // "0.000051" goes up to 1 because a digit follows the 5.
  if (fifth > 5 || (fifth == 5 && (restNonZero || (v % 2) != 0))) ++v;
  out = (neg ? -static_cast<double>(v) : static_cast<double>(v)) / 10000.0;
  return true;
}

// A text that neither reading accepts counts as 0, and so does an infinite value or one that is
// not a number.
double numberOrZero(std::string_view t) {
  double v = 0;
  if (parseFixed4(t, v)) return v;
  // Exponent forms and very long numbers: read them, then keep four decimals.
  if (TryValFloat(t, v) && std::isfinite(v)) return std::nearbyint(v * 10000.0) / 10000.0;
  return 0.0;
}

}  // namespace

// Gives the number of a table field's text, rounded to four decimals. An empty or blank field
// gives 0, just as an unreadable one does, so the caller cannot tell them from a stored 0.
double TblFieldValue(std::string_view FieldText) {
  if (FieldText.empty()) return 0.0;
  // Most texts are plain numbers: no trimming copy for them.
  const char first = FieldText.front(), last = FieldText.back();
  // 0x81 0x40 is the full-width blank in CP932. Another character that begins with 0x81, or a text
  // that ends in "@", only costs a needless trim.
  const bool blankAtEnds = first == ' ' || first == '\x81' || last == ' ' || last == '\x40';
  const std::string trimmed = blankAtEnds ? TrimBlanksW(FieldText) : std::string();
  const std::string_view t = blankAtEnds ? std::string_view(trimmed) : FieldText;
  if (t.empty()) return 0.0;
  // A value in parentheses counts as the number inside them: "(1.2)" gives 1.2.
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')')
    return numberOrZero(TrimBlanksW(t.substr(1, t.size() - 2)));
  return numberOrZero(t);
}

// ---------------------------------------------------------------- nutrient items

int EiyouItemCount() { return static_cast<int>(nutrientItems().EiyouItemNames.size()); }
// Item 1 is place 0 of this list; item 0 falls outside it and gives "".
std::string EiyouItemName(int item) { return at(nutrientItems().EiyouItemNames, item - 1); }
std::string EiyouItemLabelOf(int item) { return item > 0 ? at(nutrientItems().EiyouItemLabel, item) : std::string(); }
std::string EiyouItemUnitOf(int item) { return item > 0 ? at(nutrientItems().EiyouItemUnit, item) : std::string(); }
int EiyouItemDecimalsOf(int item) { return item > 0 ? at(nutrientItems().EiyouItemDecimals, item) : 0; }
int EiyouItemColAOf(int item) { return item > 0 ? at(nutrientItems().EiyouItemColA, item) : 0; }

void LoadNutrientItemsFromText(std::string_view Text) {
  clearItemTables();
  const auto lines = txt::splitLines(Text);
  forSection(lines, "*** 1", [](const std::array<std::string, 10>& f) {
    nutrientItems().EiyouItemNames1.push_back(f[0]);
    nutrientItems().EiyouItemValue1.push_back(LooseToInt(f[1]));
  });
  // An item's number is its line's position in this section. The first column is not read, so
  // inserting or moving a line renumbers the items that follow. All six lists must grow by one
  // entry per line to stay in step.
  forSection(lines, "*** 2", [](const std::array<std::string, 10>& f) {
    nutrientItems().EiyouItemNames.push_back(f[1]);
    nutrientItems().EiyouItemLabel.push_back(f[2]);
    nutrientItems().EiyouItemUnit.push_back(f[3]);
    nutrientItems().EiyouItemDecimals.push_back(LooseToInt(f[4]));
    nutrientItems().EiyouItemColA.push_back(LooseToInt(f[6]));
    nutrientItems().EiyouItemColB.push_back(LooseToInt(f[7]));
  });
}

bool LoadNutrientItems(const std::string& PathUtf8) {
  std::string text;
  if (!fileio::readAll(PathUtf8, text)) {
    // After a failed read the tables are empty; the items of an earlier load are not kept.
    clearItemTables();
    return false;
  }
  LoadNutrientItemsFromText(text);
  return true;
}

bool LoadNutrientItems() { return LoadNutrientItems(settingsdir::file(cp932::toUtf8(NutrientItemFileName))); }

// ---------------------------------------------------------------- texts of one item

std::string EiyouFixedText(int Width, int Decimals, double Value) {
  // The limits keep a bad width or a bad decimals entry of the settings text from producing an
  // oversized or invalid format.
  return FixedText(std::clamp(Width, 0, 60), std::clamp(Decimals, 0, 10), Value);
}

std::string EiyouValText(int Item, int Width, double Value) {
  // Written as a negated test so that a value that is not a number also gives "", like 0 and
  // negative values.
  if (!(Value > 0)) return {};
  const int dec = std::clamp(EiyouItemDecimalsOf(Item), 0, 10);
  // Items with one decimal get two more places: a width of 4 becomes 6, while items with no or two
  // decimals keep 4.
  return EiyouFixedText(Width + (dec == 1 ? 2 : 0), dec, Value);
}

void EiKoumokuIdxSet(int Item, int Width, double Value) {
  // An item outside the range empties the record, so the texts of the item set before it do not
  // stay behind.
  if (Item < 1 || Item > EiyouItemMax) {
    nutrientItems().EkoumokIdx = {};
    return;
  }
  nutrientItems().EkoumokIdx.Name = EiyouItemName(Item);
  nutrientItems().EkoumokIdx.Label = EiyouItemLabelOf(Item);
  nutrientItems().EkoumokIdx.ValText = EiyouValText(Item, Width, Value);
  nutrientItems().EkoumokIdx.Unit = EiyouItemUnitOf(Item);
}

// ---------------------------------------------------------------- selection

TEiyouSelRec EiKoumokuStrParse(std::string_view S) {
  // An empty text means the selection parsed last. The same text as last time is answered from the
  // kept result, which clearItemTables discards by emptying EiyouSelStr.
  if (S.empty()) return nutrientItems().EiyouSel;
  if (S != nutrientItems().EiyouSelStr) {
    nutrientItems().EiyouSelSet.reset();
    nutrientItems().EiyouSel = {};
    // Each entry is three bytes, two digits of item number and "1" for shown; one or two bytes
    // left over at the end are ignored. "011020" selects item 1 as shown and item 2 as not shown.
    const int count = static_cast<int>(S.size() / 3);
    nutrientItems().EiyouSel.Count = count;
    nutrientItems().EiyouSel.Items.assign(static_cast<std::size_t>(count), 0);
    nutrientItems().EiyouSel.Shown.assign(static_cast<std::size_t>(count), false);
    nutrientItems().EiyouSel.Decimals.assign(static_cast<std::size_t>(count), 0);
    std::size_t k = 0;
    for (int j = 0; j < count; ++j) {
      const std::string_view g = S.substr(static_cast<std::size_t>(j) * 3, 3);
      const int item = LooseToInt(g.substr(0, 2));
      // A skipped entry does not advance k, so the valid ones close up and the places at the end
      // keep item 0. "011000051" gives the items 1, 5, 0, and Count is still 3: readers have to
      // pass over item 0.
      if (item < 1 || item > EiyouItemMax) continue;
      nutrientItems().EiyouSel.Items[k] = item;
      nutrientItems().EiyouSel.Shown[k] = g[2] == '1';
      if (nutrientItems().EiyouSel.Shown[k]) nutrientItems().EiyouSelSet.set(static_cast<std::size_t>(item));
      nutrientItems().EiyouSel.Decimals[k] = EiyouItemDecimalsOf(item);
      ++k;
    }
    nutrientItems().EiyouSelStr = std::string(S);
  }
  return nutrientItems().EiyouSel;
}

// Keeps the items of Set that also occur in Rec. The Shown flags of Rec play no part.
TEiyouSet EiKoumokuSetFilter(const TEiyouSet& Set, const TEiyouSelRec& Rec) {
  // Worked out every time: a kept result would answer a later record with the
  // items of an earlier one.
  TEiyouSet out;
  for (int item : Rec.Items)
    if (item > 0 && static_cast<std::size_t>(item) < out.size() && Set.test(static_cast<std::size_t>(item)))
      out.set(static_cast<std::size_t>(item));
  return out;
}

// Tries the named diet type, then the current one, then the standard selection, and takes the
// first text that is not empty. An unknown name already leads to the current type through the
// fallback of ShokuShIndex.
std::string ShokuShSelStr(std::string_view Name) {
  const TDietTypes& d = dietTypes();
  const int idx = ShokuShIndex(Name, 1);
  std::string s;
  if (idx >= 0 && idx < static_cast<int>(d.ShokuShCache.size()))
    s = d.ShokuShCache[static_cast<std::size_t>(idx)].SelStr;
  if (s.empty()) {
    // When the current number does not fit the loaded list, the record kept by ShokuShSelect
    // answers instead.
    if (d.CurShokuShNo >= 0 && d.CurShokuShNo < static_cast<int>(d.ShokuShCache.size()))
      s = d.ShokuShCache[static_cast<std::size_t>(d.CurShokuShNo)].SelStr;
    else
      s = d.CurShokuShRec.SelStr;
  }
  if (s.empty()) s = nutrientItems().EiKoumokuStd;
  return s;
}

// Parsing also replaces the shared EiyouSel and EiyouSelSet, so code that reads those sees the
// diet type asked for last.
TEiyouSelRec ShokuShEiKoumoku(std::string_view Name) { return EiKoumokuStrParse(ShokuShSelStr(Name)); }

// ---------------------------------------------------------------- diet types

std::string_view TShokuShRow::Text(int FieldNo) const { return textAt(Fields, FieldNo); }
double TShokuShRow::Number(int FieldNo) const { return TblFieldValue(Text(FieldNo)); }
int TShokuShRow::Int(int FieldNo) const { return LooseToInt(Text(FieldNo)); }

// Texts are trimmed before they are cut, so blanks at the front do not use up the byte limit.
TShokuShCacheRec ShokuShCacheRecOf(const TShokuShRow& Row) {
  TShokuShCacheRec r;
  r.Link = Row.Int(shokush::Link);
  r.Name = cp932::cutBytes(TrimBlanksW(Row.Text(shokush::Name)), ShokuShNameBytes);
  r.Parent = cp932::cutBytes(TrimBlanksW(Row.Text(shokush::Parent)), ShokuShParentBytes);
  r.InUse = logical(Row.Text(shokush::InUse));
  r.Flg1 = logical(Row.Text(shokush::Flg1));
  r.Flg2 = logical(Row.Text(shokush::Flg2));
  r.SelStr = cp932::cutBytes(TrimBlanksW(Row.Text(shokush::SelStr)), ShokuShItemsBytes);
  return r;
}

// The three lists share one index, so they have to be replaced together. The names are the trimmed
// and cut ones of the cache records, and a lookup must use that form. Rows is moved only after the
// loop has read it. The current number is not adjusted here.
int ShokuShCacheLoad(std::vector<TShokuShRow> Rows) {
  TDietTypes& d = dietTypes();
  d.ShokuShCache.clear();
  d.ShokuShNames.clear();
  for (const auto& row : Rows) {
    d.ShokuShCache.push_back(ShokuShCacheRecOf(row));
    d.ShokuShNames.push_back(d.ShokuShCache.back().Name);
  }
  d.ShokuShRows = std::move(Rows);
  d.ShokuShCount = static_cast<int>(d.ShokuShCache.size());
  return d.ShokuShCount;
}

namespace {
void checkShokuSh(db::Database& Db) {
  CheckFieldPositions(Db, "ShokuSh",
                      {{shokush::Link, "食種Link"}, {shokush::Name, "食種名"}, {shokush::Age, "年齢"},
                       {shokush::Day, "一日"}, {shokush::FoodTotal, "食品総量"}, {shokush::FirstTarget, "ｴﾈﾙｷﾞ-"},
                       {shokush::LastTarget, "ﾓﾘﾌﾞﾃﾞﾝ"}, {shokush::InUse, "食種使用flg"},
                       {shokush::Activity, "予備2"}, {shokush::SelStr, "選択栄養項目"},
                       {shokush::FirstGroup, "魚介類"}, {shokush::FieldCount, "油脂類"}});
}
}  // namespace

int ShokuShCacheLoad(db::Database& Db) {
  // The check and the read both come before the cache is replaced, so an exception leaves the
  // earlier diet types in place.
  checkShokuSh(Db);
  std::vector<TShokuShRow> rows;
  for (auto& fields : ReadTableRows(Db, "ShokuSh", "食種Link")) rows.push_back(TShokuShRow{std::move(fields)});
  return ShokuShCacheLoad(std::move(rows));
}

TShokuShRow ShokuShRowRead(db::Table& Table) {
  TShokuShRow row;
  // Same layout as ReadTableRows: place 0 is empty and field n is at place n.
  row.Fields.assign(static_cast<std::size_t>(Table.fieldCount()) + 1, std::string());
  for (int i = 0; i < Table.fieldCount(); ++i)
    row.Fields[static_cast<std::size_t>(i) + 1] = Table.field(i).value().toText();
  return row;
}

// With no diet types loaded the result is 0, not -1, whatever the fallback, so callers test the
// index against the list before using it. Of equal names the first is found.
int ShokuShIndex(std::string_view Name, int Fallback) {
  const TDietTypes& d = dietTypes();
  if (d.ShokuShCount <= 0 || d.ShokuShNames.empty()) return 0;
  if (auto it = std::find(d.ShokuShNames.begin(), d.ShokuShNames.end(), Name); it != d.ShokuShNames.end())
    return static_cast<int>(it - d.ShokuShNames.begin());
  return Fallback == 1 ? d.CurShokuShNo : -1;
}

void ShokuShSelect(std::string_view Name) {
  TDietTypes& d = dietTypes();
  int idx = ShokuShIndex(Name, 1);
  if (idx == -1) idx = d.CurShokuShNo;
  // An index that does not fit the list selects an empty record, and the number is stored all the
  // same.
  d.CurShokuShRec = idx >= 0 && idx < static_cast<int>(d.ShokuShCache.size()) ? d.ShokuShCache[static_cast<std::size_t>(idx)]
                                                                              : TShokuShCacheRec{};
  d.CurShokuShNo = idx;
}

std::string ShokuShNameOf(int N) {
  const TDietTypes& d = dietTypes();
  return N >= 1 && N <= d.ShokuShCount ? at(d.ShokuShNames, N - 1) : std::string();
}

// Unlike ShokuShIndex this never falls back to the current type: an unknown name gives nullptr.
// The pointer leads into ShokuShRows and is valid only until the next ShokuShCacheLoad.
const TShokuShRow* ShokuShRowOf(std::string_view Name) {
  const TDietTypes& d = dietTypes();
  auto it = std::find(d.ShokuShNames.begin(), d.ShokuShNames.end(), Name);
  if (it == d.ShokuShNames.end()) return nullptr;
  const auto i = static_cast<std::size_t>(it - d.ShokuShNames.begin());
  return i < d.ShokuShRows.size() ? &d.ShokuShRows[i] : nullptr;
}

void ShokuShCBoxSet(TNameCombo& Combo) {
  TDietTypes& d = dietTypes();
  if (d.ShokuShCount <= 0) return;
  Combo.SetItems(d.ShokuShNames);
  // A number left from a longer list, or one never set, becomes 0, so the combo is given an index
  // inside its list.
  if (d.CurShokuShNo < 0 || d.CurShokuShNo >= d.ShokuShCount) d.CurShokuShNo = 0;
  Combo.SetItemIndex(d.CurShokuShNo);
}

void ShokuShCBoxSet2(TNameCombo& Combo) {
  const TDietTypes& d = dietTypes();
  if (d.ShokuShRemembered.empty()) {
    ShokuShCBoxSet(Combo);
    return;
  }
  Combo.SetItems(d.ShokuShNames);
  auto it = std::find(d.ShokuShNames.begin(), d.ShokuShNames.end(), d.ShokuShRemembered);
  // A remembered name that is no longer in the list passes -1, not the index of some other type.
  // The current number is left alone.
  Combo.SetItemIndex(it == d.ShokuShNames.end() ? -1 : static_cast<int>(it - d.ShokuShNames.begin()));
}

// ---------------------------------------------------------------- requirements

TShoyouryuM ShoyouryuMRead(const TShokuShRow& Row) {
  TShoyouryuM m;
  m.Name = cp932::cutBytes(TrimBlanksW(Row.Text(shokush::Name)), ShokuShNameBytes);
  m.Weight = static_cast<float>(Row.Number(shokush::Weight));
  m.TargetWeight = 0;
  m.Height = static_cast<float>(Row.Number(shokush::Height));
  m.Age = static_cast<float>(Row.Number(shokush::Age));
  m.Sex = ParseSexCode(TrimBlanksW(Row.Text(shokush::Sex)));
  m.Activity = Row.Int(shokush::Activity);
  // Needs Sex, Activity and Age, so it comes after them. If one of them is unset the code is
  // empty, and the reference loads then return false.
  m.AgeCode = MakeAgeCode(m.Sex, m.Activity, m.Age);
  m.Day = static_cast<std::int16_t>(Row.Int(shokush::Day));
  m.Asa = static_cast<std::int16_t>(Row.Int(shokush::Asa));
  m.Hiru = static_cast<std::int16_t>(Row.Int(shokush::Hiru));
  m.Yuu = static_cast<std::int16_t>(Row.Int(shokush::Yuu));
  m.MaterialCost = Row.Number(shokush::Cost);
  m.FoodTotal = static_cast<float>(Row.Number(shokush::FoodTotal));
  return m;
}

TShoyouryuM ShoyouryuMRead(db::Table& Table) { return ShoyouryuMRead(ShokuShRowRead(Table)); }

int AgeClass(double Age) {
  // An age of 0 or below is an unset age, not an infant: no class, so no age
  // code and no reference row.
  if (!(Age > 0)) return 0;
  // Each bound belongs to the class above it: an age of 29.9 is class 9 and 30 is class 10.
  static constexpr double kUpper[] = {0.6, 1, 3, 6, 9, 12, 15, 18, 30, 50, 70};
  int cls = 1;
  for (double upper : kUpper) {
    if (Age < upper) return cls;
    ++cls;
  }
  return cls;  // 70 and above: 12
}

std::string MakeAgeCode(int Sex, int Activity, double Age) {
  const int cls = AgeClass(Age);
  if (Sex <= 0 || Activity <= 0 || cls <= 0) return {};
  // One digit of activity, one of sex and two of class: activity 2, sex 1 and age 2 (class 3) give
  // "2103". A sex above 2 counts as 2.
  return txt::format("%d%d%.2d", Activity, std::min(Sex, 2), cls);
}

void NipponE6Set(const std::vector<std::string>& Fields) {
  nutrientItems().RefIntake.fill(0.0f);
  if (Fields.empty()) return;
  // Slot n holds field n of the row, so the slots below 6 stay 0. A row that is too short reads as
  // empty texts.
  for (int n = 6; n <= 36; ++n) {
    const std::string t(textAt(Fields, n));
    const std::string v = n == 11 ? StarMidValue(t) : StarLeft(t);
    nutrientItems().RefIntake[static_cast<std::size_t>(n)] = static_cast<float>(LooseToFloat(v));
  }
}

void SGun6Set(const std::vector<std::string>& Fields) {
  nutrientItems().RefGroupAmount.fill(0);
  // Like RefIntake, the slots go by field number: the twelve group amounts are in 6..17, not
  // 0..11.
  for (int n = 6; n <= 17; ++n)
    nutrientItems().RefGroupAmount[static_cast<std::size_t>(n)] = LooseToInt(textAt(Fields, n));
}

bool NipponE6Load(db::Database& Db, std::string_view AgeCode) {
  // Cleared before anything can fail, so a missing code or row leaves zeros and not the values of
  // the age code loaded before.
  nutrientItems().RefIntake.fill(0.0f);
  if (AgeCode.empty()) return false;
  CheckFieldPositions(Db, "NipponE6", {{1, "年齢CD"}, {6, "身長基準"}, {11, "脂肪EG比"}, {36, "ﾓﾘﾌﾞﾃﾞﾝ"}});
  const auto rows = ReadTableRows(Db, "NipponE6", {}, "年齢CD", AgeCode);
  if (rows.empty()) return false;
  NipponE6Set(rows.front());
  return true;
}

bool SGun6Load(db::Database& Db, std::string_view AgeCode) {
  // Cleared first for the same reason as in NipponE6Load.
  nutrientItems().RefGroupAmount.fill(0);
  if (AgeCode.empty()) return false;
  CheckFieldPositions(Db, "SGun6", {{1, "年齢CD"}, {6, "乳.乳製品"}, {17, "油脂類"}});
  const auto rows = ReadTableRows(Db, "SGun6", {}, "年齢CD", AgeCode);
  if (rows.empty()) return false;
  SGun6Set(rows.front());
  return true;
}

TBodyIndex CalcBodyIndex(double Weight, double Height) {
  TBodyIndex r;
  // Without a weight and a height above 0 the record keeps its initial values; this also keeps the
  // division by m2 from meeting 0.
  if (!(Weight > 0) || !(Height > 0)) return r;
  const double m2 = (Height / 100.0) * (Height / 100.0);
  r.StdWeight = m2 * 22.0;
  r.Bmi = Weight / m2;
  // Each class begins at its own BMI: 25.0 is class 1, 24.99 none.
  static constexpr struct { double from; int cls; } kClasses[] = {{40, 4}, {35, 3}, {30, 2}, {25, 1}};
  // The classes run from the highest down and the first match ends the search. 80 kg at 160 cm
  // gives m2 2.56, a standard weight of 56.32 and a BMI of 31.25, which is class 2.
  for (const auto& c : kClasses)
    if (r.Bmi >= c.from) {
      r.HimanDo = c.cls;
      break;
    }
  return r;
}

std::string HimanDoText(int HimanDo) {
  static constexpr const char* kText[] = {"", "1度", "2度", "3度", "4度"};
  // The class is the index into the texts; class 0 and numbers outside 0..4 give "".
  return HimanDo >= 0 && HimanDo <= 4 ? kText[HimanDo] : "";
}
