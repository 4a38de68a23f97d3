// TDM2 ("DM2"): the data module. It owns the program's one connection to its
// data, KD1 (the database "Kd" on the alias "food": the file "Kd.sqlite3" in
// the data folder), and the cursors of the thirteen tables with their data
// sources, master/detail links and event handlers. Every screen reaches the
// tables through it (dataModule().TblFd, dataModule().MasterTableOfKind(k), ...), opens and
// closes the menu table pairs through its operations and never frees them.
#pragma once
#include "foundation/data/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <string>
#include <vector>

// The short date form of the screens that show the menu tables (the weekly
// table, the day-menu window, the menu browsers), held by each of them as a
// ShortDateScope while it is open.
inline constexpr char MenuTableDates[] = "yy/mm/dd";

class TDM2 {
 public:
  // DM2Create: the alias is made to point at DataDir (silently), KD1 is
  // connected, every table opens, the folder globals that follow from the
  // data folder are set, the food index is built and the foods' values are
  // read for the nutrient sums (foodIndex().FoodValues), both from one read of
  // the food table (FoodTableLoad), and the module tables ("KMoj", "KMojs")
  // are closed again. Throws db::Error when the data
  // cannot be opened; then nothing after the failing step is done.
  TDM2();
  // DataModuleDestroy: the food index's use counts go back to the food table.
  ~TDM2();
  TDM2(const TDM2&) = delete;
  TDM2& operator=(const TDM2&) = delete;

  const std::string Name = "DM2";
  static constexpr char DatabaseName[] = "Kd";
  static constexpr char AliasName[] = "food";

  db::Database KD1;

  db::Table TblFd;        // "Fd": foods and their nutrient values
  db::Table TbKMoj;       // "KMoj": menu modules (kind 0)
  db::Table TbKMojS;      // "KMojs": their lines (detail of TbKMoj)
  db::Table TbKDay;       // "KDay": day menus of diet types (kind 1)
  db::Table TbKDayS;      // "KDays": their lines
  db::Table TbKKjDay;     // "KKjDay": day menus of single persons (kind 2)
  db::Table TbKKjDays;    // "KkjDays": their lines
  db::Table TbShokuSh;    // "ShokuSh": diet types
  db::Table TbShokuShS1;  // "ShokuShS1": pictures of a diet type per meal and weekday (detail)
  db::Table TbKsysmas;    // "Ksysmas": the facility's basic information (its current row)
  db::Table TbKsysDum;    // "KsysDum": current and previous diet type and author
  db::Table TbNipponE6;   // "NipponE6": reference intakes
  db::Table TbSGun6;      // "SGun6": reference food-group amounts

  TDataSource DSFd, DsKMoj, DsKMojS, DsKDay, DsKDays, DsKKjDay, DsKKjDays, DsShokuSh, DsShokuShS1, DsKsysmas,
      DsKsysDum, DsNipponE6;
  TDataSource DsSGun6;  // not bound to its table

  // --- menu kinds: 0 modules, 1 day menus of diet types, 2 of single persons ---
  // Count 1: the pair of kind 0; 2: kinds 0 and 1; 3: kinds 0, 1 and 2 (the
  // master, then the detail); any other count does nothing.
  void Tbl_Kondate_OpenCAll(int n);
  void Tbl_Kondate_CloseCAll(int n);
  // As above. The screens that show the menu tables hold their own short
  // date form while they are open (MenuTableDates).
  void KonTableOpen(int n);
  void KonTableClose(int n);
  // The day-menu pairs: count 3 in the per-person mode (KonMode 1), else 2.
  void Kday_TableOpen();
  void Kday_TableClose();
  // Compacts the detail and then the master of kind 0, 1 or 2; any other
  // kind does nothing.
  void Tbl_Kondate_PackCAll(int kind);
  void ShokuShMasOpen();
  void KMojTablesFlush();
  void KDayTablesFlush();
  void ShokuShTablesFlush();
  // The connection (closed while the backup program runs). Closing it closes
  // every table; the tables that were open then open again with KD1Open.
  void KD1Close();
  void KD1Open();
  // After a restore the food index's use counts belong to the data that was
  // replaced: they are dropped, and the module no longer writes them back.
  void UseCountsDrop() { useCountsDropped_ = true; }
  bool UseCountsDropped() const { return useCountsDropped_; }
  // The master table of the kind (kinds other than 1 and 2 count as 0),
  // opening the pairs up to it when it is closed (date format untouched).
  db::Table& MasterTableOfKind(int kind);
  // The detail table of the kind, as it is.
  db::Table& DetailTableOfKind(int kind);
  // One line "献立名,献立Link,献立種別" per module in index order; commas
  // inside the name or the class become "，" so the line keeps its three
  // items. The table's position is kept.
  void KMojNameList(std::vector<std::string>& list);

  // --- handlers ---
  void KD1BeforeConnect();
  void TblFdBeforePost(db::Table& t);
  void TblFdAfterPost(db::Table& t);  // the food's values for the sums read again
  void TbShokuShBeforePost(db::Table& t);
  // After a diet-type row is posted or deleted: the diet-type cache read
  // again (shares, targets, selected items, names; the current diet type
  // keeps its place), then the screens' hook for the names they show.
  void TbShokuShAfterPost(db::Table& t);
  void TbShokuShAfterDelete(db::Table& t);
  void TbShokuShAfterScroll(db::Table& t);
  void TbKsysmasBeforePost(db::Table& t);
  void TbKsysmasAfterPost(db::Table& t);
  void KonSakuseishaMeiboChange(db::Field& f);

  // The diet-type cache read again; the current diet type keeps its place.
  void ShokuShCacheReload();

 private:
  void DM2Create();
  void DataModuleDestroy();
  void OpenAll();
  db::Table& MasterOf(int kind);  // without opening
  std::vector<db::Table*> Tables();  // every table, each master before its detail
  std::vector<db::Table*> reopen_;   // open when the connection last closed
  bool useCountsDropped_ = false;
  bool sysMasEdited_ = false;
  std::string postedFoodWas_;  // the stored code of the food row being posted
  std::string deletedFood_;    // the code of the food row being deleted
};

// The one data module. It exists from its constructor to its destructor;
// hasDataModule() says whether it does, and dataModule() may be called only
// then.
TDM2& dataModule();
bool hasDataModule();

// The path of the data file in a data folder (CP932 in, UTF-8 out).
std::string DataFilePath(const std::string& dataFolder);

// The table password of the data: a setting ("DM2", "TablePassword") with
// "7142" when unset. It is handed to the connection before every connect;
// SQLite has no table passwords, so it protects nothing.
std::string TablePassword();

