#include "core/data/DM2.h"

#include <cassert>

#include "core/data/Facility.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/text/PbasStr.h"

#include "core/data/DM2Schema.h"
#include "core/data/DataFolders.h"
#include "core/data/DietTypeMenus.h"
#include "core/data/FoodCodeUse.h"
#include "core/data/FoodIdx.h"
#include "core/data/FoodValueCache.h"
#include "core/records/KMBKon.h"
#include "core/records/KMBKonEiyou.h"
#include "core/seams/Events.h"
#include "core/seams/Screens.h"
#include "foundation/settings/PIni.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/data/PbasicTable.h"
#include "foundation/text/Pdate.h"
#include "platform/Cp932.h"
#include "platform/SysPath.h"
#include "platform/Text.h"
#include "platform/db/AliasRegistry.h"
#include "platform/db/ControlsOff.h"


namespace {

TDM2* liveModule_ = nullptr;  // set by the constructor, cleared by the destructor

std::string joinNames(std::initializer_list<const char*> names) {
  std::string s;
  for (const char* n : names) {
    if (!s.empty()) s += ";";
    s += n;
  }
  return s;
}

// ASCII commas in a text become "，".
std::string noCommas(const std::string& s) { return ReplaceAll(s, ",", "，"); }

}  // namespace

TDM2& dataModule() {
  assert(liveModule_ != nullptr);
  return *liveModule_;
}

bool hasDataModule() { return liveModule_ != nullptr; }

std::string TablePassword() { return IniReadStr("DM2", "TablePassword", "7142"); }

std::string DataFilePath(const std::string& dataFolder) {
  return syspath::toSys(syspath::join(dataFolder, kd::DataFileName));
}

TDM2::TDM2()
    : TblFd(KD1, kd::Fd),
      TbKMoj(KD1, kd::KMoj),
      TbKMojS(KD1, kd::KMojs),
      TbKDay(KD1, kd::KDay),
      TbKDayS(KD1, kd::KDays),
      TbKKjDay(KD1, kd::KKjDay),
      TbKKjDays(KD1, kd::KkjDays),
      TbShokuSh(KD1, kd::ShokuSh),
      TbShokuShS1(KD1, kd::ShokuShS1),
      TbKsysmas(KD1, kd::Ksysmas),
      TbKsysDum(KD1, kd::KsysDum),
      TbNipponE6(KD1, kd::NipponE6),
      TbSGun6(KD1, kd::SGun6),
      DSFd(&TblFd),
      DsKMoj(&TbKMoj),
      DsKMojS(&TbKMojS),
      DsKDay(&TbKDay),
      DsKDays(&TbKDayS),
      DsKKjDay(&TbKKjDay),
      DsKKjDays(&TbKKjDays),
      DsShokuSh(&TbShokuSh),
      DsShokuShS1(&TbShokuShS1),
      DsKsysmas(&TbKsysmas),
      DsKsysDum(&TbKsysDum),
      DsNipponE6(&TbNipponE6) {
  // Menu modules keep the old index order; each detail follows its master.
  TbKMoj.setIndexFieldNames(joinNames({fn::KonLink, fn::ShokuhinCode, fn::SakuseiBi, fn::KonShubetsu}));
  struct Pair {
    db::Table& master;
    db::Table& detail;
    int nameSize;  // the line's food name as the food table has it now, cut to this size
  };
  for (const Pair& p : {Pair{TbKMoj, TbKMojS, 16}, Pair{TbKDay, TbKDayS, 30}, Pair{TbKKjDay, TbKKjDays, 30}}) {
    p.detail.setIndexFieldNames(fn::Link);
    p.detail.setMasterSource(&p.master, fn::KonLink, fn::Link);
    p.detail.addLookupField(fn::ShisetsuShokuhinMei, fn::ShokuhinCode, kd::Fd, fn::ShokuhinCode,
                            fn::ShisetsuShokuhinMei, p.nameSize);
  }
  TbShokuShS1.setIndexFieldNames(fn::ShokuShLink);
  TbShokuShS1.setMasterSource(&TbShokuSh, fn::ShokuShLink, fn::ShokuShLink);

  TblFd.beforePost = [this](db::Table& t) { TblFdBeforePost(t); };
  TblFd.afterPost = [this](db::Table& t) { TblFdAfterPost(t); };
  // A deleted food must stop counting in the sums at once.
  TblFd.beforeDelete = [this](db::Table& t) {
    FoodCodeBeforeDelete(t);
    deletedFood_ = t.fieldByName(fn::ShokuhinCode).asString();
  };
  TblFd.afterDelete = [this](db::Table&) {
    FoodIdxFoodDeleted(deletedFood_);
    FoodValueCacheRefresh(KD1, foodIndex().FoodValues, deletedFood_);
    deletedFood_.clear();
  };
  TbShokuSh.beforePost = [this](db::Table& t) { TbShokuShBeforePost(t); };
  TbShokuSh.afterPost = [this](db::Table& t) { TbShokuShAfterPost(t); };
  TbShokuSh.afterScroll = [this](db::Table& t) { TbShokuShAfterScroll(t); };
  TbShokuSh.beforeDelete = [](db::Table& t) { DietTypeBeforeDelete(t); };
  TbShokuSh.afterDelete = [this](db::Table& t) { TbShokuShAfterDelete(t); };
  TbKsysmas.beforePost = [this](db::Table& t) { TbKsysmasBeforePost(t); };
  TbKsysmas.afterPost = [this](db::Table& t) { TbKsysmasAfterPost(t); };
  TbKsysmas.setOnChange(fn::KonSakuseishaMeibo, [this](db::Field& f) { KonSakuseishaMeiboChange(f); });

  liveModule_ = this;
  try {
    DM2Create();
  } catch (...) {
    liveModule_ = nullptr;
    throw;
  }
}

TDM2::~TDM2() {
  DataModuleDestroy();
  db::setDateTextHooks({});
  if (liveModule_ == this) liveModule_ = nullptr;
}

void TDM2::DM2Create() {
  // Date fields turn into text, and back, in the program's short date format.
  db::setDateTextHooks({[](double d) { return DateToStr(d); },
                        [](std::string_view text) -> std::optional<double> {
                          TDateTime d = 0;
                          if (TryStrToDate(text, d)) return d;
                          return db::defaultParseDate(text);
                        }});

  // 1. The alias names the data folder before anything is opened through it,
  // so that the tables and every file of the program come from one folder.
  if (dataFolder().DataDir.empty()) throw db::Error("the data folder is not set");
  const auto aliasPath = db::AliasRegistry().path(AliasName);
  if (aliasPath && db::AliasRegistry::samePath(*aliasPath, dataFolder().DataDir)) {
    dataFolder().DataPath = *aliasPath;
  } else {
    dataFolder().DataPath = dataFolder().DataDir;
    BdeAliasSetPath(AliasName, dataFolder().DataDir);
  }

  KD1Open();
  OpenAll();

  // 2. The folders that follow from the data folder.
  dataFolder().InitxtDir = dataFolder().DataPath + "/Initxt";
  dataFolder().DataParentDir = syspath::parentFolder(dataFolder().DataPath);
  dataFolder().DataDrive = dataFolder().DataParentDir;
  CurImgDirSet(dataFolder().CurImgSubDir);

  // 3. The food index, and the foods' values that the nutrient sums read,
  // from one read of the food table.
  std::vector<TFoodIdxRec> foods;
  FoodTableLoad(KD1, foods, foodIndex().FoodValues);
  FoodIndexAssign(std::move(foods));
  emit coreEvents().foodTableOpened(TblFd);
  ShokuShCacheLoad(KD1);  // the diet types with their targets, for the sums and the screens

  // 4. The module tables are opened by the screens that need them.
  TbKMoj.close();
  TbKMojS.close();
}

std::vector<db::Table*> TDM2::Tables() {
  return {&TblFd,       &TbKMoj,    &TbKMojS,    &TbKDay,     &TbKDayS,   &TbKKjDay, &TbKKjDays,
          &TbShokuSh,   &TbShokuShS1, &TbKsysmas, &TbKsysDum, &TbNipponE6, &TbSGun6};
}

void TDM2::OpenAll() {
  for (db::Table* t : Tables()) t->open();
}

void TDM2::DataModuleDestroy() {
  CoreEvents& events = coreEvents();
  if (useCountsDropped_ || !KD1.isOpen() || !events.foodTableClosingHeard()) return;
  try {
    if (!TblFd.active()) TblFd.open();
    emit events.foodTableClosing(TblFd);
  } catch (const std::exception& e) {
    ShowInfoBox(DbErrorText(e, "食品の使用回数を保存できませんでした。"));
  }
}

// --- menu kinds ---------------------------------------------------------------

void TDM2::Tbl_Kondate_OpenCAll(int n) {
  if (n < 1 || n > 3) return;
  for (int kind = 0; kind < n; ++kind) {
    MasterOf(kind).open();
    DetailTableOfKind(kind).open();
  }
}

void TDM2::Tbl_Kondate_CloseCAll(int n) {
  if (n < 1 || n > 3) return;
  for (int kind = 0; kind < n; ++kind) {
    MasterOf(kind).close();
    DetailTableOfKind(kind).close();
  }
}

void TDM2::KonTableOpen(int n) { Tbl_Kondate_OpenCAll(n); }

void TDM2::KonTableClose(int n) { Tbl_Kondate_CloseCAll(n); }

void TDM2::Kday_TableOpen() { KonTableOpen(konSession().KonMode == 1 ? 3 : 2); }

void TDM2::Kday_TableClose() { KonTableClose(konSession().KonMode == 1 ? 3 : 2); }

void TDM2::Tbl_Kondate_PackCAll(int kind) {
  if (kind < 0 || kind > 2) return;
  db::Table& detail = DetailTableOfKind(kind);
  PackTable(detail);
  PackTable(MasterOf(kind));
}

void TDM2::ShokuShMasOpen() {
  TbShokuSh.open();
  TbShokuShS1.open();
}

void TDM2::KMojTablesFlush() {
  TbKMoj.flushBuffers();
  TbKMojS.flushBuffers();
}

void TDM2::KDayTablesFlush() {
  TbKDay.flushBuffers();
  TbKDayS.flushBuffers();
}

void TDM2::ShokuShTablesFlush() {
  TbShokuSh.flushBuffers();
  TbShokuShS1.flushBuffers();
}

void TDM2::KD1Close() {
  if (!KD1.isOpen()) return;
  reopen_.clear();
  for (db::Table* t : Tables())
    if (t->active()) reopen_.push_back(t);
  KD1.close();
}

void TDM2::KD1Open() {
  if (KD1.isOpen()) return;
  KD1BeforeConnect();
  KD1.open(DataFilePath(dataFolder().DataPath), {false, 5000});
  if (kd::DataLayoutOf(KD1) != kd::DataLayout) {
    KD1.close();
    throw db::Error("データファイル " + syspath::join(dataFolder().DataPath, kd::DataFileName) +
                    " は、このプログラムのデータの形式ではありません。");
  }
  // Screens keep using the tables they had open before the connection closed.
  std::vector<db::Table*> again;
  again.swap(reopen_);
  for (db::Table* t : again) t->open();
}

db::Table& TDM2::MasterTableOfKind(int kind) {
  const int k = (kind == 1 || kind == 2) ? kind : 0;
  db::Table& t = MasterOf(k);
  if (!t.active()) Tbl_Kondate_OpenCAll(k + 1);
  return t;
}

db::Table& TDM2::MasterOf(int kind) { return kind == 1 ? TbKDay : kind == 2 ? TbKKjDay : TbKMoj; }

db::Table& TDM2::DetailTableOfKind(int kind) { return kind == 1 ? TbKDayS : kind == 2 ? TbKKjDays : TbKMojS; }

void TDM2::KMojNameList(std::vector<std::string>& list) {
  list.clear();
  const db::Table::Bookmark mark = TbKMoj.bookmark();
  db::ControlsOff off(TbKMoj);
  db::Field name = TbKMoj.fieldByName(fn::KonMei);
  db::Field link = TbKMoj.fieldByName(fn::KonLink);
  db::Field kind = TbKMoj.fieldByName(fn::KonShubetsu);
  for (TbKMoj.first(); !TbKMoj.eof(); TbKMoj.next())
    list.push_back(noCommas(name.asString()) + "," + std::to_string(link.asLargeInt()) + "," +
                   noCommas(kind.asString()));
  if (mark) TbKMoj.gotoBookmark(mark);
}

// --- handlers -----------------------------------------------------------------

void TDM2::KD1BeforeConnect() { KD1.setTablePassword(TablePassword()); }

void TDM2::TblFdBeforePost(db::Table& t) {
  postedFoodWas_.clear();
  // A food is found by its code, shown by its names and summed by its group:
  // a new row needs them all, and an edit never empties one the row had.
  static constexpr const char* kNeeded[] = {fn::ShokuhinCode, fn::ShisetsuShokuhinMei, fn::ShokuhinMei, fn::ShokuhinGun};
  std::string stored[std::size(kNeeded)];
  if (t.state() == db::TableState::Edit) {
    std::string columns;
    for (const char* f : kNeeded) columns += (columns.empty() ? "" : ", ") + db::quoteIdent(f);
    db::Query q(KD1, "SELECT " + columns + " FROM " + db::quoteIdent(kd::Fd) + " WHERE rowid = ?");
    q.bind(1, db::Value(t.bookmark()));
    if (q.step())
      for (std::size_t i = 0; i < std::size(kNeeded); ++i) stored[i] = std::string(q.columnText(static_cast<int>(i)));
  }
  std::string missing;
  for (std::size_t i = 0; i < std::size(kNeeded); ++i) {
    const bool needed = t.state() == db::TableState::Insert || i == 0 || !TrimBlanksW(stored[i]).empty();
    if (needed && TrimBlanksW(t.fieldByName(kNeeded[i]).asString()).empty())
      missing += (missing.empty() ? "" : "、") + std::string(kNeeded[i]);
  }
  if (!missing.empty()) throw ValueRangeError(missing + "を入力して下さい。");
  if (t.state() != db::TableState::Edit) return;
  // The code as stored, in case the edit changes it.
  postedFoodWas_ = stored[0];
  const bool carryLines = FoodCodeChangeAsk(t, postedFoodWas_);
  emit coreEvents().foodRowEditing(t);
  if (carryLines) FoodCodeCarry(t, postedFoodWas_);
}

void TDM2::TblFdAfterPost(db::Table& t) {
  FoodIdxRowPosted(t);
  const std::string code = t.fieldByName(fn::ShokuhinCode).asString();
  FoodValueCacheRefresh(KD1, foodIndex().FoodValues, code);
  if (!postedFoodWas_.empty() && postedFoodWas_ != code) FoodValueCacheRefresh(KD1, foodIndex().FoodValues, postedFoodWas_);
  postedFoodWas_.clear();
}

void TDM2::TbShokuShBeforePost(db::Table& t) {
  if (screens::dietTypeMasterActive()) screens::dietTypeMasterToRow(t);
  DietTypeBeforePost(t);
  t.fieldByName(fn::SakuseiBi).setAsDateTime(Today());
}

// The shares, targets and names of the diet types are read from the cache by
// every sum and screen, so the module reloads it itself, whether or not a
// screen that shows the names listens.
void TDM2::ShokuShCacheReload() {
  const std::int32_t current = dietTypes().CurShokuShRec.Link;
  ShokuShCacheLoad(KD1);
  // The current diet type stays current under its new values.
  for (std::size_t i = 0; current != 0 && i < dietTypes().ShokuShCache.size(); ++i)
    if (dietTypes().ShokuShCache[i].Link == current) {
      dietTypes().CurShokuShNo = static_cast<int>(i);
      dietTypes().CurShokuShRec = dietTypes().ShokuShCache[i];
    }
}

void TDM2::TbShokuShAfterPost(db::Table& t) {
  const db::Table::Bookmark mark = t.bookmark();
  ShokuShCacheReload();
  emit coreEvents().dietTypesChanged();
  if (mark && t.bookmarkValid(mark)) t.gotoBookmark(mark);
}

void TDM2::TbShokuShAfterDelete(db::Table&) {
  ShokuShCacheReload();
  emit coreEvents().dietTypesChanged();
}

void TDM2::TbShokuShAfterScroll(db::Table& t) {
  if (t.controlsDisabled()) return;
  if (screens::dietTypeMasterActive()) screens::dietTypeMasterFromRow(t);
}

// The basic information is read again only once the edited row is in the
// table: reading it before the post would take the old values, and a reload
// that posts the row itself (the author list) must not run inside a post.
void TDM2::TbKsysmasBeforePost(db::Table& t) { sysMasEdited_ = t.state() == db::TableState::Edit; }

void TDM2::TbKsysmasAfterPost(db::Table&) {
  if (!sysMasEdited_) return;
  sysMasEdited_ = false;
  emit coreEvents().basicInfoChanged();
}

void TDM2::KonSakuseishaMeiboChange(db::Field& f) { facility().KonMakerList = txt::splitLines(f.asString()); }
