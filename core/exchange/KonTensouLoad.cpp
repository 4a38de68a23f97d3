/*
 * Takes a menu collection from archive to stored menus in two stages that meet in the shared
 * transfer() record. Loading runs the helper, fills TransferLines with the text of the list file
 * and TransferBlockPos with the line of each block's marker. The later calls address blocks by
 * 0-based index into those positions, so a load must have succeeded before the day offset, the
 * unknown diet types, the replace count or the store mean anything. Storing works out what would
 * be replaced and asks, writes the menus in one transaction, and after the commit drops old photos
 * and offers to copy diet types.
 */
#include "core/exchange/KonTensouLoad.h"

#include "core/data/DM2Fields.h"
#include "core/data/DM2Schema.h"
#include "core/data/DataFolders.h"
#include "core/exchange/KonTensou.h"
#include "core/exchange/KtensouNameSet.h"
#include "core/exchange/TransferText.h"
#include "core/records/KMBKon.h"
#include "core/menus/KonValFanc.h"
#include "core/week/KonDbCal.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/PbasStr.h"
#include "platform/SysPath.h"
#include "platform/Text.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>


namespace {

// Marker, then the 19 fixed lines up to the line count.
constexpr std::size_t kBlockFixedLines = 20;

// What a failed import unpacked is nobody's: the work folder is emptied for
// good (not to the trash), so an archive that fills a disk leaves nothing.
void clearWorkFolder() {
  std::error_code ec;
  const std::filesystem::path work = syspath::toSys(transfer().KLZHFname.WorkDir);
  // Without a work folder set there is nothing to empty, and an empty path must not reach the
  // iterator.
  if (transfer().KLZHFname.WorkDir.empty()) return;
  for (std::filesystem::directory_iterator it(work, ec), end; !ec && it != end; it.increment(ec)) {
    // Removal errors go into their own code: put into ec, one file that cannot be deleted would
    // end the loop and leave the rest behind.
    std::error_code gone;
    std::filesystem::remove_all(it->path(), gone);
  }
}

}  // namespace

bool TransferHeaderRead(const std::string& Line, int& Count) {
  if (txt::find(Line, "Count Max") == std::string::npos) return false;
  const auto f = txt::split(Line, '=');
  // A header with fewer fields is accepted; the missing ones read as empty text.
  auto field = [&](std::size_t i) { return i < f.size() ? std::string(f[i]) : std::string(); };
  const bool escaped = TransferFileEscaped(Line);
  // Splitting at "=" puts the title with "Count Max" in field 0, the count in field 1 and the
  // summary from field 2 on.
  Count = LooseToInt(field(1));
  transfer().KsName = TransferFieldRead(field(2), escaped);
  transfer().KsMaker = TransferFieldRead(field(3), escaped);
  transfer().KsDateStr = TransferFieldRead(field(4), escaped);
  transfer().KsSubTitle = TransferFieldRead(field(5), escaped);
  transfer().KsFromAdr = TransferFieldRead(field(6), escaped);
  return true;
}

bool TransferBlocksFind(std::vector<std::string>& Entries) {
  Entries.clear();
  transfer().TransferBlockPos.clear();
  int k = 1;
  std::string marker = TransferMarkerStart(k);
  const bool escaped = !transfer().TransferLines.empty() && TransferFileEscaped(transfer().TransferLines[0]);
  for (std::size_t i = 1; i < transfer().TransferLines.size(); ++i) {
    if (txt::find(transfer().TransferLines[i], marker) == std::string::npos) continue;
    // The marker is the first of the 20 fixed lines, so the last of them is i + 19. This check
    // also keeps the reads of i + 2 and i + 19 and the subtraction below within the list.
    if (i + kBlockFixedLines > transfer().TransferLines.size()) {
      Entries.clear();
      transfer().TransferBlockPos.clear();
      return false;
    }
    transfer().TransferBlockPos.push_back(i);
    // The first seven characters of the marker start, "^** [ .", are cut off, leaving "001" for
    // block 1. The name comes from the second line below the marker, not from the marker line, and
    // is unescaped when the header carries the mark.
    Entries.push_back(TransferMarkerStart(k).substr(7) + TransferFieldRead(transfer().TransferLines[i + 2], escaped));
    marker = TransferMarkerStart(++k);
    // The block's own lines are its texts, never the next marker.
    const std::size_t zaiLines = static_cast<std::size_t>(std::max(0, LooseToInt(transfer().TransferLines[i + kBlockFixedLines - 1])));
    i += kBlockFixedLines - 1 + std::min(zaiLines, transfer().TransferLines.size() - i - kBlockFixedLines);
  }
  return true;
}

TImportLoad TransferArchiveLoad(const std::string& Archive, int& Count, std::vector<std::string>& Entries) {
  Count = 0;
  Entries.clear();
  // The previous load is dropped before the folder is prepared, which can throw, so no old blocks
  // stay behind to be stored by mistake.
  transfer().TransferLines.clear();
  transfer().TransferBlockPos.clear();
  PrepareArchiveWork(Archive);
  for (int run = 0; run < ImportHelperRuns && transfer().TransferLines.empty(); ++run) {
    const child::Result r = ArchiveHelperRun(2, Archive, transfer().KLZHFname.WorkDir);
    StrList lines;
    if (FileIsThere(transfer().KLZHFname.ListFile) && LoadTextFile(lines, transfer().KLZHFname.ListFile)) transfer().TransferLines = std::move(lines);
    // Only a helper that did not finish is run again (the archive was not
    // there yet): one that unpacked it without a list file, refused it or
    // died on it would only do the same five more times.
    if (r.started && (r.crashed || r.exitCode == 0 || r.exitCode == ArchiveHelperFailed)) break;
  }
  if (transfer().TransferLines.empty()) {
    clearWorkFolder();
    ShowWarningBox(ImportNoListText);
    return TImportLoad::NoList;
  }
  // The header is read first, so Count and the Ks fields may already be set when the blocks turn
  // out bad; callers go by the result, not by Count.
  if (!TransferHeaderRead(transfer().TransferLines[0], Count) || !TransferBlocksFind(Entries)) {
    transfer().TransferLines.clear();
    clearWorkFolder();
    ShowWarningBox(ImportBadFileText);
    return TImportLoad::BadFile;
  }
  // Reached after a good load only, so a bad archive does not change where the next dialog starts.
  CollectionFolderKeep(Archive);
  return TImportLoad::Loaded;
}

TImportLoad TransferArchiveAsk(int Kind, int& Count, std::vector<std::string>& Entries) {
  const std::string archive = AskOpenFileName(CollectionFolder(), CollectionFilter(Kind), "LZH", "");
  // A cancelled dialog leaves the earlier load, Count and Entries as they were.
  if (archive.empty()) return TImportLoad::Cancelled;
  return TransferArchiveLoad(archive, Count, Entries);
}

double ImportDayOffset(const TImportOptions& O) {
  if (O.Mode != 2 || !O.WeekDates || transfer().TransferBlockPos.empty()) return 0;
  // The block's date is the fourth line below its marker. A text that is no date gives offset 0,
  // and the menus then keep their own dates.
  const std::size_t line = transfer().TransferBlockPos[0] + 4;
  if (line >= transfer().TransferLines.size()) return 0;
  TDateTime first = 0;
  if (!TryStrToDate(TrimBlanksW(transfer().TransferLines[line]), first)) return 0;
  // Both dates lose their time of day, so the result is whole days, negative for an earlier
  // target. With a first block of 3 May and a target of 10 May it is 7, and a block of 5 May moves
  // to 12 May: the spacing between the menus is kept.
  return std::round(std::floor(O.TargetFrom) - std::floor(first));
}

std::vector<std::string> ImportUnknownDietTypes(int Kind, const std::vector<int>& Checked) {
  std::vector<std::string> names;
  if (Kind != 1 && Kind != 2) return names;
  for (int i : Checked) {
    const TcKon k = KonBlockRead(Kind, i, transfer().TransferLines).Head;
    const std::string name = TrimBlanksW(k.KonShubetsu.str());
    if (name.empty() || ShokuShIndex(name, 0) >= 0) continue;
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

bool DietTypeCopy(const std::string& FromName, const std::string& NewName) {
  db::Database& d = KonDatabase();
  // Gives 0 when no row has the name, and the lowest link when several do.
  auto linkOf = [&d](const std::string& name) -> long long {
    db::Query q(d, "SELECT \"食種Link\" FROM \"ShokuSh\" WHERE \"食種名\" = ? ORDER BY \"食種Link\" LIMIT 1");
    q.bind(1, db::Value(name));
    return q.step() ? q.columnInt(0) : 0;
  };
  auto columns = [](const auto& fields) {
    std::string list;
    for (const kd::FieldSpec& f : fields) {
      // The automatic key is left out of the copy, so the database gives the new row its own.
      if (f.kind == kd::FK::AutoInc) continue;
      list += (list.empty() ? "" : ", ") + db::quoteIdent(f.name);
    }
    return list;
  };
  db::Transaction tx(d);
  const long long from = linkOf(FromName);
  // Both names are looked up inside the transaction. This return and those below leave it
  // uncommitted, so a half-made copy is not kept.
  if (from == 0 || linkOf(NewName) != 0) return false;
  const std::string shCols = columns(kd::ShokuShFields);
  db::Query copy(d, "INSERT INTO \"ShokuSh\" (" + shCols + ") SELECT " + shCols +
                        " FROM \"ShokuSh\" WHERE \"食種Link\" = ?");
  copy.bind(1, db::Value(from));
  if (copy.run() != 1) return false;
  // Must be read straight after the insert, as the picture rows inserted below would change it.
  // Until the rename, two rows carry the old name, so the new one is reached by its link.
  const long long to = d.lastInsertRowid();
  db::Query rename(d, "UPDATE \"ShokuSh\" SET \"食種名\" = ? WHERE \"食種Link\" = ?");
  rename.bind(1, db::Value(NewName)).bind(2, db::Value(to));
  if (rename.run() != 1) return false;
  std::string s1Cols, s1Src;
  for (const kd::FieldSpec& f : kd::ShokuShS1Fields) {
    if (f.kind == kd::FK::AutoInc) continue;
    const std::string c = db::quoteIdent(f.name);
    s1Cols += (s1Cols.empty() ? "" : ", ") + c;
    // The link column is selected as a parameter instead of being copied, which attaches the
    // copied pictures to the new diet type. That "?" stands before the one in WHERE, so the new
    // link is bound first and the old one second.
    s1Src += (s1Src.empty() ? "" : ", ") + (std::string(f.name) == fn::ShokuShLink ? std::string("?") : c);
  }
  db::Query pictures(d, "INSERT INTO \"ShokuShS1\" (" + s1Cols + ") SELECT " + s1Src +
                            " FROM \"ShokuShS1\" WHERE \"食種Link\" = ? ORDER BY \"登録番号\"");
  pictures.bind(1, db::Value(to)).bind(2, db::Value(from));
  // The row count is not tested, because a diet type without pictures is a valid source.
  pictures.run();
  tx.commit();
  return true;
}

namespace {

bool offerDietTypes(const std::vector<std::string>& Names) {
  const std::string current = ShokuShNameOf(dietTypes().CurShokuShNo + 1);
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Message;
  r.name = "ImportDietTypes";
  r.type = Dialogs::MsgType::Confirmation;
  r.text = "食種マスタ－に無い食種を受け取りました。\r\n 主食種「" + current +
           "」のデ－タを元に\r\n新たな食種をマスタ－にセットしますか？。";
  r.items.push_back("∇新たに追加される食種は");
  for (std::size_t i = 0; i < Names.size(); ++i)
    r.items.push_back("  ※ " + Names[i] + (i + 1 == Names.size() ? "　　　です。" : ""));
  r.items.push_back("追加した場合、");
  r.items.push_back("∇必ず、食種マスタ－をチェックして、必用な変更を行って下さい。");
  r.items.push_back("∇栄養所要量等が不明な時は、作者にメ－ルを送りましょう。");
  r.value = "食種マスタ－とは";
  r.buttons = Dialogs::BtnOk | Dialogs::BtnNo;  // "ＯＫ"; closing the box declines
  return Dialogs::ask(r).code == Dialogs::Ok;
}

}  // namespace

namespace {

// The links of the day menus the checked blocks would replace, each once.
std::vector<int> importReplaced(const TImportOptions& O, const std::vector<int>& Checked) {
  if (O.Kind != 1 && O.Kind != 2) return {};
  const double offset = ImportDayOffset(O);
  std::vector<int> replaced;
  for (int i : Checked) {
    // An index without a block would read as a blank initialised record, which must not be looked
    // up as if it were a menu.
    if (i < 0 || static_cast<std::size_t>(i) >= transfer().TransferBlockPos.size()) continue;
    const TcKon k = KonBlockRead(O.Kind, i, transfer().TransferLines).Head;
    // The date is moved by the same offset the store uses, so the search meets the menus that will
    // really be replaced. Two checked blocks may hit the same stored menu, which is counted once.
    const int old = KonDayFind(k.MealText, k.KonShubetsu, k.MakeDate + offset, O.Kind);
    if (old > 0 && std::find(replaced.begin(), replaced.end(), old) == replaced.end()) replaced.push_back(old);
  }
  return replaced;
}

std::vector<std::string> imageFiles(int Kind) {
  std::vector<std::string> names;
  const std::string folder = ImageFolderOfKind(Kind);
  std::error_code ec;
  if (folder.empty()) return names;
  for (const auto& e : std::filesystem::directory_iterator(syspath::toSys(folder), ec))
    if (e.is_regular_file(ec)) names.push_back(syspath::fromSys(e.path().filename().string()));
  // Sorted because ImportStoreChecked looks names up in this list by binary search.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

int ImportReplaceCount(const TImportOptions& O, const std::vector<int>& Checked) {
  return static_cast<int>(importReplaced(O, Checked).size());
}

int ImportStoreChecked(const TImportOptions& O, const std::vector<int>& Checked, TImportResult* First) {
  const bool dayKind = O.Kind == 1 || O.Kind == 2;
  // Both options hold for modules only; for day menus they are forced to 0 whatever the form
  // passed.
  const int dateToday = !dayKind && O.DateToday ? 1 : 0;
  const int photoRename = !dayKind && O.PhotoRename ? 1 : 0;
  const std::vector<int> replaced = importReplaced(O, Checked);
  const int replacing = static_cast<int>(replaced.size());
  // The photos of the menus replaced go after the commit, when no menu names them.
  std::vector<std::string> oldPhotos;
  // The photo names are read now, since the menus that hold them are gone after the store.
  for (int link : replaced)
    if (const std::string p = KonHeadRead(link, O.Kind).Memo2; !p.empty()) oldPhotos.push_back(p);
  if (replacing > 0 &&
      !ShowYesNoBox(txt::format("同じ食種、日付けの献立 %d 件を上書きします。よろしいですか＿？", replacing)))
    return -1;
  const std::vector<std::string> unknown = ImportUnknownDietTypes(O.Kind, Checked);
  const double offset = ImportDayOffset(O);
  if (First) *First = {};
  int stored = 0;
  // Taken before the first store, so that after a failure the files that came in can be told from
  // those already there: with a.jpg before and a.jpg and b.jpg after, only b.jpg is handed on for
  // removal.
  const std::vector<std::string> filesBefore = imageFiles(O.Kind);
  try {
    db::Transaction tx(KonDatabase());  // every checked menu is stored, or none
    for (int i : Checked) {
      std::string dietType;
      const TDateTime d = TransferEntryStore(O.Kind, i, transfer().TransferLines, offset, photoRename, dateToday, &dietType);
      // A date of 0 means nothing was stored; the block is neither counted nor used for First.
      if (d == 0) continue;
      // The count is tested before it is raised, so only the first stored menu gets past here. If
      // block 0 stores nothing and block 1 does, First describes block 1.
      if (stored++ > 0) continue;
      if (First) {
        First->Date = d;
        if (dayKind) First->DietType = dietType;
      }
    }
    tx.commit();
  } catch (const std::exception& e) {
    // The photos the rolled-back menus brought in go with them.
    std::vector<std::string> added;
    for (const std::string& f : imageFiles(O.Kind))
      if (!std::binary_search(filesBefore.begin(), filesBefore.end(), f)) added.push_back(f);
    PhotoDropUnnamed(O.Kind, added);
    if (First) *First = {};
    ShowWarningBox(KonChangeFailedText("格納できませんでした。", e));
    return 0;
  }
  PhotoDropUnnamed(O.Kind, oldPhotos);
  // Runs after the commit, so declining the offer does not touch the stored menus. The unknown
  // names were collected before the store, and each copy has its own transaction.
  if (!unknown.empty() && offerDietTypes(unknown)) {
    const std::string current = ShokuShNameOf(dietTypes().CurShokuShNo + 1);
    for (const std::string& name : unknown) DietTypeCopy(current, name);
    // The current diet type is chosen again by name after the reload, so the choice does not
    // depend on its position in the reloaded list.
    const std::string keep = current;
    ShokuShCacheLoad(KonDatabase());
    ShokuShSelect(keep);
  }
  ShowInfoBox(txt::format("%d 件の献立を格納しました。", stored));
  return stored;
}
