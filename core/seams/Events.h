// What the core announces to any number of listeners: the data module's food
// table opened, an edited food row about to be posted, the module closing, the
// basic information to be read again and pushed on, the diet types changed.
// Listeners connect in their own files (the food index, the settings push) or
// in the program's wiring; each test starts with none (the seams' reset).
#pragma once
#include <QObject>

#include <string>
#include <vector>

namespace db {
class Table;
}

// What the screens take from the push of the basic information: the author,
// dish-class and class-tree lines of the facility's row, and the row itself
// (null when the table has none).
struct TBasicInfoPush {
  std::vector<std::string> Authors;
  std::vector<std::string> DishClasses;
  std::vector<std::string> ClassTree;  // "料理分類ﾘｽﾄ": "*" or "＊" starts a group
  db::Table* Row = nullptr;
};

class CoreEvents : public QObject {
  Q_OBJECT
 public:
  // True when someone listens to the module closing (the use counts are then
  // saved, which opens the food table if needed).
  bool foodTableClosingHeard() const;

 signals:
  // The food table of a new data module is open.
  void foodTableOpened(db::Table& fd);
  // An edited (not inserted) food row is about to be posted.
  void foodRowEditing(db::Table& fd);
  // The data module closes with its food table still open.
  void foodTableClosing(db::Table& fd);
  // The basic information is to be read again and pushed on.
  void basicInfoChanged();
  // The diet-type names were read again into the cache.
  void dietTypesChanged();
  // The push of the basic information, after the globals took theirs.
  void basicInfoPushed(const TBasicInfoPush& push);
  // Menu modules were stored or deleted (a delete, a bulk delete, a browser's
  // row commands, a delete-all, an import): searches over them look again.
  void modulesChanged();
  // The diet-type names pushed to the screens that list them.
  void dietTypeNamesPushed(const std::vector<std::string>& names);
};

// The one announcer of the program.
CoreEvents& coreEvents();
