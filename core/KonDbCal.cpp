/*
 * Finds the picture file a diet type has for one meal and weekday; the first fitting row in 登録番号
 * order wins, and fileName stays empty when none fits.
 */
#include "core/KonDbCal.h"

#include "core/KonValFanc.h"
#include "foundation/PbasStr.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

TDateTime WeekStartDate = 0;

void ShokuShSchedFile(std::string_view shokuShName, std::string_view mealName, std::string_view weekdayText,
                      std::string& fileName) {
  fileName.clear();
  db::Database& d = KonDatabase();
  db::Query q(d,
              "SELECT \"朝昼夕\", \"曜日\", \"ﾌｧｲﾙ名\" FROM \"ShokuShS1\" WHERE \"食種Link\" ="
              " (SELECT \"食種Link\" FROM \"ShokuSh\" WHERE \"食種名\" = ? ORDER BY \"食種Link\" LIMIT 1)"
              " ORDER BY \"登録番号\"");
  q.bind(1, db::Value(std::string(shokuShName)));
  auto matches = [](std::string_view field, std::string_view part) {
    // A field of 全 fits whatever is asked, so a 全 row with a lower 登録番号 hides a more specific one
    // after it.
    return field == "全" || PosOfNth(part, field, 0) > 0;
  };
  while (q.step()) {
    if (matches(q.columnText(0), mealName) && matches(q.columnText(1), weekdayText)) {
      fileName = std::string(q.columnText(2));
      return;
    }
  }
}
