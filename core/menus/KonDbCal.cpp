/*
 * Finds the file scheduled for a diet type's meal and weekday: SQL narrows the rows to the diet
 * type, then the loop takes the first that fits both.
 */
#include "core/menus/KonDbCal.h"

#include "core/data/DM2Fields.h"
#include "core/data/DM2Schema.h"
#include "core/menus/KonValFanc.h"
#include "foundation/text/PbasStr.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

TDateTime WeekStartDate = 0;

void ShokuShSchedFile(std::string_view shokuShName, std::string_view mealName, std::string_view weekdayText,
                      std::string& fileName) {
  // Without a fitting row the caller gets an empty name, not its old one.
  fileName.clear();
  db::Database& d = KonDatabase();
  using db::quoteIdent;
  // Among diet types of the same name the lowest link counts; the outer order decides which
  // fitting row wins.
  db::Query q(d, "SELECT " + quoteIdent(fn::AsaHiruYuu) + ", " + quoteIdent(fn::Youbi) + ", " + quoteIdent(fn::FileMei) +
                     " FROM " + quoteIdent(kd::ShokuShS1) + " WHERE " + quoteIdent(fn::ShokuShLink) + " = (SELECT " +
                     quoteIdent(fn::ShokuShLink) + " FROM " + quoteIdent(kd::ShokuSh) + " WHERE " +
                     quoteIdent(fn::ShokuShMei) + " = ? ORDER BY " + quoteIdent(fn::ShokuShLink) + " LIMIT 1) ORDER BY " +
                     quoteIdent(fn::TourokuBangou));
  q.bind(1, db::Value(std::string(shokuShName)));
  // "全" fits every part; otherwise the part may stand anywhere in the field, as "朝" in "朝昼".
  auto matches = [](std::string_view field, std::string_view part) {
    return field == "全" || PosOfNth(part, field, 0) > 0;
  };
  while (q.step()) {
    if (matches(q.columnText(0), mealName) && matches(q.columnText(1), weekdayText)) {
      fileName = std::string(q.columnText(2));
      return;
    }
  }
}
