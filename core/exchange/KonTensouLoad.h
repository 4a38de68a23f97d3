// Import of a menu collection, the part without a screen: the archive
// unpacked into the work folder, the transfer file loaded and its blocks
// found, the checked entries stored with their dates moved as asked, and the
// diet types the collection uses but the tables lack made from the current
// one. The import form (planning) shows the entries and asks the options.
// Texts and paths are CP932.
#pragma once
#include <string>
#include <vector>

#include "core/seams/Screens.h"
#include "foundation/text/Pdate.h"

inline constexpr char ImportBadFileText[] = "ﾌｧｲﾙの内容が不正です。";
inline constexpr char ImportNoListText[] = "献立集を展開できませんでした。";
inline constexpr int ImportHelperRuns = 6;

// The collection's header: the transfer record's Ks* fields from fields 2..6, the count field.
// False (nothing set) for a line without "Count Max".
bool TransferHeaderRead(const std::string& Line, int& Count);

// Finds the blocks of TransferLines in sequence from line 1: the k-th block
// is the first line past the lines of block k - 1 (its fixed lines and
// the ingredient lines it counts) that holds "^** [ .%.3d" of k, and
// its marker must leave room for the block's fixed lines. TransferBlockPos
// gets their lines; Entries "%.3d%s" of k and the menu name. The header's
// count is not trusted: a missing number ends the list. False when a marker
// lies too near the end to be a block (a bad file; nothing listed).
bool TransferBlocksFind(std::vector<std::string>& Entries);

enum class TImportLoad { Loaded, Cancelled, NoList, BadFile };

// Unpacks the archive into a fresh work folder (the helper run up to six
// times until the list file holds a line), loads TransferLines, reads the
// header and finds the blocks. Messages: ImportNoListText after six runs in
// vain, ImportBadFileText for a bad header or block; the folder of the
// archive is kept as "InportDir".
TImportLoad TransferArchiveLoad(const std::string& Archive, int& Count, std::vector<std::string>& Entries);
// The open dialog for the kind's collections in the folder of "InportDir",
// then TransferArchiveLoad; Cancelled when no archive was chosen.
TImportLoad TransferArchiveAsk(int Kind, int& Count, std::vector<std::string>& Entries);

// What the user asked of the import.
struct TImportOptions {
  int Kind = 0;
  int Mode = 0;             // the kind, 2 for day menus into the week being edited
  bool DateToday = false;   // "作成日を今日に変更" (modules)
  bool PhotoRename = false; // "料理写真名を献立名に変更" (modules)
  bool WeekDates = false;   // "実施日を、編集中の週間献立開始日からに変更" (mode 2)
  TDateTime TargetFrom = 0; // the first day of the week in mode 2
};

// The days between the first block's date (either date form) and the first
// target date, rounded; 0 unless mode 2 with the week option on.
double ImportDayOffset(const TImportOptions& O);

// The diet types named by the checked blocks (kinds 1, 2) that the cache
// does not know, trimmed, each once, in order.
std::vector<std::string> ImportUnknownDietTypes(int Kind, const std::vector<int>& Checked);

// A new diet type named NewName copied from the row named FromName with its
// picture rows, in one transaction; false (nothing written) when FromName is
// no row or NewName is taken.
bool DietTypeCopy(const std::string& FromName, const std::string& NewName);

// The day menus now stored that the checked blocks (kinds 1, 2) would
// replace: those of the same date (after the day offset), meal and diet type,
// each once. 0 for modules.
int ImportReplaceCount(const TImportOptions& O, const std::vector<int>& Checked);

// DbaseAddBtnClick without the form: when menus would be replaced, asks
// "同じ食種、日付けの献立 %d 件を上書きします。よろしいですか＿？" (no: -1, nothing
// stored); then every checked block (0-based) stored in order
// (TransferEntryStore) in one transaction, and *First (when given) the date
// and diet type of the first menu stored (none before the store, and after a
// failure); a failure stores nothing (the photos it brought in are removed
// again), is told, and gives 0. Then the offer to create the unknown diet types from the current
// one ("ＯＫ" creates them and reloads the diet types; the menus are kept
// either way), and "%d 件の献立を格納しました。". The number stored.
int ImportStoreChecked(const TImportOptions& O, const std::vector<int>& Checked, TImportResult* First = nullptr);
