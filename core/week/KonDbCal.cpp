/*
 * Turns menu records into week cells and day-menu headers, and menu trees into clipboard text. The
 * header step derives the weekday from the date and uses it, with the meal and diet type, to query
 * the schedule for a picture name. The tree texts walk the nodes in order, pad captions to a
 * shared width and replace whatever the list held.
 */
#include "core/week/KonDbCal.h"

#include <algorithm>

#include "core/data/DM2Fields.h"
#include "core/data/DM2Schema.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/PTreeVKyu.h"
#include "foundation/text/PbasStr.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/Text.h"

void ShokuShSchedFile(std::string_view shokuShName, std::string_view mealName, std::string_view weekdayText,
                      std::string& fileName) {
  fileName.clear();
  db::Database& d = KonDatabase();
  using db::quoteIdent;
  // The inner query settles on the lowest link when several diet types share the name; the outer
  // order decides which row wins, since the loop stops at the first match.
  db::Query q(d, "SELECT " + quoteIdent(fn::AsaHiruYuu) + ", " + quoteIdent(fn::Youbi) + ", " + quoteIdent(fn::FileMei) +
                     " FROM " + quoteIdent(kd::ShokuShS1) + " WHERE " + quoteIdent(fn::ShokuShLink) + " = (SELECT " +
                     quoteIdent(fn::ShokuShLink) + " FROM " + quoteIdent(kd::ShokuSh) + " WHERE " +
                     quoteIdent(fn::ShokuShMei) + " = ? ORDER BY " + quoteIdent(fn::ShokuShLink) + " LIMIT 1) ORDER BY " +
                     quoteIdent(fn::TourokuBangou));
  q.bind(1, db::Value(std::string(shokuShName)));
  auto matches = [](std::string_view field, std::string_view part) {
    // The row's field is the text searched, so a field "朝昼" accepts the meal "朝" but not "夕".
    return field == "全" || PosOfNth(part, field, 0) > 0;
  };
  while (q.step()) {
    if (matches(q.columnText(0), mealName) && matches(q.columnText(1), weekdayText)) {
      fileName = std::string(q.columnText(2));
      return;
    }
  }
}

void WeekCellClear(TWeekCellRec& Cell) { Cell = TWeekCellRec{}; }

void Kon2WeekCell(const TcKon& K, TWeekCellRec& Cell) {
  // Fields not set below return to their defaults, so a reused cell keeps nothing of its former
  // menu.
  Cell = TWeekCellRec{};
  Cell.Link = K.KonLink;
  Cell.Num1 = static_cast<std::int16_t>(K.KonShubetsu1);
  Cell.Num2 = static_cast<std::int16_t>(K.KonShubetsu2);
  Cell.Servings = static_cast<std::int16_t>(K.Yobi3);
  Cell.Photo = K.Memo2;
}

void KonDayHeadSet(TcKon& K, std::string_view MealText, std::string_view ShokuShName, int Kind, TDateTime Date) {
  K.MakeDate = Date;
  K.MealText = MealText;
  K.KonShubetsu = ShokuShName;
  K.KonName = KonDayDefName(MealText, ShokuShName);
  std::string file;
  // With no matching schedule row the name comes back empty, and a picture name K already had is
  // erased.
  ShokuShSchedFile(ShokuShName, MealText, WeekdayText(2, Date), file);
  K.FileName = file;
  K.MealIndex = static_cast<std::int16_t>(AsaYuuIndex(MealText));
  K.Kind = static_cast<std::uint8_t>(Kind);
}

namespace {

std::string rootLine(const KonTreeNode& n) { return "*** " + n.Data.Line.Name.str() + " ***"; }

}  // namespace

void Tree2TextList(const KonTree& tree, std::vector<std::string>& lines) {
  lines.clear();
  const int w = TreeNameWidth(tree, 14);
  const std::vector<KonTreeNode*> nodes = tree.Nodes();
  const bool anyCut = std::any_of(nodes.begin(), nodes.end(), [](const KonTreeNode* n) { return n->Cut; });
  for (const KonTreeNode* n : nodes) {
    const bool root = n->Level() == 0;
    // Without any mark the whole tree is listed; with one, a marked food can appear without its
    // unmarked group's line.
    if (anyCut && !root && !n->Cut) continue;
    if (root) {
      lines.push_back(rootLine(*n));
      lines.emplace_back();
    } else if (n->IsGroup()) {
      lines.push_back("[ " + n->Caption + " ]");
    } else {
      lines.push_back(txt::format("  %-*s- %s", w, n->Caption.c_str(), FixedText(5, 1, n->Data.Line.Amount).c_str()));  // widths count CP932 bytes
    }
  }
}

void Tree2DishList(const KonTree& tree, std::vector<std::string>& lines) {
  lines.clear();
  const int w = TreeNameWidth(tree, 14);
  for (const KonTreeNode* n : tree.Nodes()) {
    if (n->Level() == 0) {
      lines.push_back(rootLine(*n));
      lines.emplace_back();
    } else if (n->Level() == 1 && n->IsGroup()) {
      lines.push_back(txt::format("[%-*s- %s]", w, n->Caption.c_str(), FixedText(5, 1, n->Data.Line.Amount).c_str()));
    } else {
      // Skipped nodes leave before the blank line added below, so they open no gaps between the
      // dishes.
      continue;
    }
    lines.emplace_back();
  }
}
