// Deletions of chosen menus, the texts and ranges of lists, the summary rows
// of selection grids, ingredient totals and the quick-menu list.
#include <algorithm>
#include <cmath>
#include <map>

#include "core/data/DM2.h"
#include "core/data/DM2Fields.h"
#include "core/data/DM2Schema.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/PTreeVKyu.h"
#include "core/menus/KonZaiLine.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "platform/Cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/Text.h"
#include "foundation/basic/DbErrorText.h"

namespace {

// Folds a kind other than 1 and 2 into 0, so the result can index a table of three such as
// KMojDayRs.
int normKind(int kind) { return kind == 1 || kind == 2 ? kind : 0; }

// "%*.1f" of x with the thousands of its whole part separated by ",".
std::string thousandsText(int width, double x) {
  std::string s = FixedText(0, 1, x);
  const std::size_t start = s[0] == '-' ? 1 : 0;
  // Works leftwards from the point. An insert leaves the text before it in place, so p - 3 is also
  // the end of the next group: "1234567.8" has p = 7, then 4, and becomes "1,234,567.8". Counting
  // from start keeps a comma from landing right behind a minus sign.
  for (std::size_t p = s.find('.'); p > start + 3; p -= 3) s.insert(p - 3, ",");
  if (s.size() < static_cast<std::size_t>(width)) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

// Both row setters below end here. The grid grows to hold the row but is not cut down, and
// checkCol 1 moves the four text cells one column to the right.
void gridRowFill(KonStrGrid& grid, const TcKon& k, int row, int checkValue, int checkCol, const std::string& summary) {
  if (grid.RowCount() < row + 1) grid.SetRowCount(row + 1);
  int col = 0;
  if (checkCol == 1) {
    // A checkValue above 1 leaves the check cell as it stands, so a row can be refilled without
    // losing its mark.
    if (checkValue <= 1) grid.SetCell(0, row, checkValue == 1 ? "1" : "0");
    col = 1;
  }
  grid.SetCell(col, row,
               k.KonName.str() + "\r\n" + DateToStr(k.MakeDate) + "\r\n" + k.MakerCode.str() + "\r\n" +
                   k.KonShubetsu.str());
  grid.SetCell(col + 1, row, k.Memo2);
  grid.SetCell(col + 2, row, summary);
  grid.SetCell(col + 3, row, k.Memo);
}

}  // namespace

// ---------------------------------------------------------------- deletions

std::string KonChangeFailedText(std::string_view Head, const std::exception& Error) {
  // The error's kind in the system's words (a full disk, a file another
  // program holds, ...); the database's own words never reach the user.
  const std::string why = DbErrorText(Error, Head);
  // A reason that is empty or just repeats Head is replaced by the general write error, so the
  // user does not read the same sentence twice.
  return std::string(Head) + "\n" + "何も変更していません。" + "\n" +
         (why.empty() || why == Head ? std::string("ﾃﾞ-ﾀﾍﾞ-ｽへの書き込みに失敗しました。") : why);
}

// False means an empty list, a "no" from the user or a failed write. True means the commit went
// through, even when some of the rows were already gone.
bool KonBulkDelete(const std::vector<std::string>& List, int Kind) {
  if (List.empty()) return false;
  konSession().CurKMojDayR = KMojDayRs[normKind(Kind)];
  const int count = static_cast<int>(List.size());
  if (!ShowYesNoBox(txt::format("選択されている %d 件のﾃﾞ-ﾀの一括削除を、行います。", count))) return false;
  int deleted = 0;
  try {
    // One transaction spans the whole list. An exception skips the commit and leads to the message
    // that nothing was changed.
    db::Transaction tx(KonDatabase());
    for (const std::string& row : List) {
      // A line without a positive link, or one that KonDelete answers with false, is not counted.
      // With 5 lines and 3 deletions the closing message reports the other 2 as already gone.
      const int link = NameNumberRowNumber(row);
      if (link > 0 && KonDelete(link, Kind)) ++deleted;
    }
    tx.commit();
  } catch (const std::exception& e) {
    ShowWarningBox(KonChangeFailedText("一括削除できませんでした。", e));
    return false;
  }
  if (hasDataModule()) dataModule().Tbl_Kondate_PackCAll(normKind(Kind));
  std::string done = txt::format("%d 件のﾃﾞ-ﾀを削除しました。", deleted);
  if (deleted < count) done += "\n" + txt::format("%d 件は、既に有りませんでした。", count - deleted);
  ShowInfoBox(done);
  return true;
}

bool KonListDelete(KonListView& List, int Kind) {
  const int item = List.Selected();
  if (item < 0 || item >= List.Count()) return false;
  if (!ShowYesNoBox("選択されているﾃﾞ-ﾀの削除を、行います。")) return false;
  // The link stands in a different column by kind: sub-item 1 for kind 0, sub-item 4 for the day
  // kinds.
  const int link = LooseToInt(List.SubItem(item, normKind(Kind) == 0 ? 1 : 4));
  if (link > 0) KonDelete(link, Kind);
  List.Delete(item);
  // After the deletion the same index means the row that followed. Deleting index 4 of 5 rows
  // leaves 4, so the focus falls back to index 3.
  if (List.Count() > 0) List.Focus(std::min(item, List.Count() - 1));
  return true;
}

// ---------------------------------------------------------------- texts and ranges

TDateTime KikanStartDate(int Code, TDateTime Base, TDateTime Other) {
  struct Back {
    int code;
    int days;
  };
  // Days to go back from Base: code 1 is Base itself, code 3 starts 31 days earlier. Code 0 is
  // handled before the table, and an unlisted code yields Other.
  static constexpr Back kBack[] = {{1, 0}, {2, 7}, {3, 31}, {4, 93}, {5, 186}, {6, 365}};
  if (Code == 0) return OldestDate;
  for (const Back& b : kBack)
    if (b.code == Code) return Base - b.days;
  return Other;
}

// Zero gives an empty text, so the cell stays blank. Other amounts are filled to at least 10
// characters to line up: 1500 becomes "1.5 K" and 250 becomes "250.0 g", each with blanks in
// front.
std::string RyouText(double Grams) {
  if (Grams == 0) return {};
  std::string s;
  if (Grams >= 1000) {
    s = thousandsText(8, Grams / 1000) + " K";
  } else {
    s = FixedText(4, 1, Grams) + " g";
  }
  if (s.size() < 10) s.insert(0, 10 - s.size(), ' ');
  return s;
}

void RyouStr(std::string& Text, double Value) {
  Text = FixedText(4, 1, Value);
}

TWeekSelDates WeekSelDates(const TGridRect& Sel, int Flag) {
  // Besides returning dates, the call stores the selection in the shared week data and keeps the
  // Kind that was there.
  weekData().WeekSelSrc = WeekSelMake(Sel.Left, Sel.Top, Sel.Right, Sel.Bottom, weekData().WeekSelSrc.Kind);
  const TWeekSel w = WeekSelFromCells(Sel);
  TWeekSelDates d;
  d.FirstDate = konSession().WeekStartDate + w.Day1 - 1;
  d.LastDate = konSession().WeekStartDate + w.Day2 - 1;
  // Cells count days and meals from 1, the result counts meals from 0. Meals 1 to 2 become 0 to 1;
  // with Flag 1 the last meal stays at 2, one meal further.
  d.FirstMeal = static_cast<std::uint8_t>(w.Meal1 - 1);
  d.LastMeal = static_cast<std::uint8_t>(Flag == 1 ? w.Meal2 : w.Meal2 - 1);
  return d;
}

std::vector<TWeekSelPos> WeekSelPositions(const TWeekSelDates& Sel, int Mode, unsigned ShownMeals) {
  std::vector<TWeekSelPos> out;
  // Only the week's own days: a selection that reaches the average column
  // names no day of another week.
  const int first = std::max(0, static_cast<int>(std::lround(Sel.FirstDate - konSession().WeekStartDate)));
  const int last = std::min(6, static_cast<int>(std::lround(Sel.LastDate - konSession().WeekStartDate)));
  for (int day = first; day <= last; ++day) {
    int from = Sel.FirstMeal, to = Sel.LastMeal;
    // A run goes from the first meal of the first day through to the last meal of the last day,
    // with meals 0 to 2 on the days between. Other modes take the same meals on each day, as a
    // rectangle.
    if (Mode == WeekSelRun && first != last) {
      from = day == first ? Sel.FirstMeal : 0;
      to = day == last ? Sel.LastMeal : 2;
    }
    // ShownMeals holds one bit per meal: binary 101 lets meals 0 and 2 through. The test against
    // 32 keeps the shift within the width of the mask.
    for (int meal = std::max(from, 0); meal <= to; ++meal)
      if (meal < 32 && (ShownMeals >> meal & 1u)) out.push_back({day, meal});
  }
  return out;
}

int KonDayAppend(int Kind, const TAsaYuuRecord& Pos, std::string_view PhotoName) {
  // Creates a menu head with no ingredient lines. Pos.Text serves twice, as KonShubetsu and as
  // part of the default name.
  TcKon k;
  InitMenuRecord(k);
  k.MakeDate = Pos.Date;
  k.MealText = Pos.MealName;
  k.MealIndex = static_cast<std::int16_t>(AsaYuuIndex(Pos.MealName));
  k.KonShubetsu = Pos.Text;
  k.KonName = KonDayDefName(Pos.MealName, Pos.Text);
  k.Memo2 = std::string(PhotoName);
  k.Kind = static_cast<std::uint8_t>(Kind);
  return KonAppend(k, {}, Kind);
}

// ---------------------------------------------------------------- list rows

void KonGridRowSet(int Link, int Kind, KonStrGrid& Grid, TcKon& Out, int CheckCol, int CheckValue, int SummaryMode,
                   int LineLimit, int Row) {
  std::vector<std::string> text;
  Out = KonTextList(Link, Kind, text);
  // A text form of too many lines is refused here with its message, and again
  // by the summary's own read below.
  ZaiTextToBuf(text);
  std::string summary;
  ListDishText(text, LineLimit, SummaryMode, summary);
  gridRowFill(Grid, Out, Row, CheckValue, CheckCol, summary);
}

// Takes a record and lines already in memory instead of reading by link. CheckValue comes before
// CheckCol here, the reverse of KonGridRowSet; both are int, so a mix-up compiles.
void KonGridRowSetRec(KonStrGrid& Grid, const TcKon& K, std::span<const TZaiLineRec> Lines, int Row, int CheckValue,
                      int CheckCol, int SummaryMode, int LineLimit) {
  // A tree of its own: the shared work trees may hold another screen's menu.
  KonTree tree;
  KonTreeBuild(K, Lines, tree, 0);
  std::string summary;
  TreeDishText(tree, LineLimit, SummaryMode, summary);
  gridRowFill(Grid, K, Row, CheckValue, CheckCol, summary);
}

// ---------------------------------------------------------------- totals and quick menus

void KonZaiTotal(const std::vector<int>& Links, int Kind, std::vector<std::string>& List) {
  List.clear();
  std::map<std::string, double> totals;
  for (int link : Links) {
    const TcKon k = KonHeadRead(link, Kind);
    if (k.KonLink <= 0) continue;
    // Amounts count per serving; a Yobi3 of zero or less counts as one. An amount of 50 with 4
    // servings adds 200 to its code.
    const int servings = k.Yobi3 > 0 ? k.Yobi3 : 1;
    const TZaiFill lines = KonDetailRead(link, Kind);
    if (!lines) continue;
    for (const TZaiLineRec& z : *lines)
      if (!z.Code.empty()) totals[z.Code.str()] += z.Amount * servings;
  }
  for (const auto& [code, grams] : totals) {
    std::string c = code;
    // Padding on the left makes the final text sort put shorter codes first: "9" comes before
    // "10", which the map's own order would reverse.
    if (c.size() < 12) c.insert(0, 12 - c.size(), ' ');
    List.push_back(c + " , " + FixedText(10, 2, grams));
  }
  std::sort(List.begin(), List.end());
}

int KanniKonList(std::vector<std::string>& Strings) {
  Strings.clear();
  // Reads the table of the session's current kind, in link order. Equal texts are kept, so the
  // returned count is the number of matching rows.
  db::Query q(KonDatabase(), "SELECT " + db::quoteIdent(fn::KonShubetsu) + " FROM " +
                                 db::quoteIdent(KonMasterTableName(konSession().KonKind)) + " WHERE " +
                                 db::quoteIdent(fn::ShokuhinCode) + " = ? ORDER BY " + db::quoteIdent(fn::KonLink));
  q.bind(1, db::Value(std::string(KaniMealText)));
  while (q.step()) Strings.push_back(q.columnText(0));
  return static_cast<int>(Strings.size());
}
