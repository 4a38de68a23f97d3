// Menu collections: the transfer file (one CP932 text of CR LF lines, a header
// and one block per menu), the work folder that is packed into the archive
// with the archive helper "Zamtok", the storing of a block read back, the
// packing of chosen menus and the result dialog with its copy and mail.
// Texts and paths are CP932.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/exchange/KtensouNameSet.h"
#include "core/menus/KonValFanc.h"
#include "core/records/KMBKon.h"
#include "core/records/ZaiLineRec.h"
#include "core/seams/Screens.h"
#include "core/exchange/TransferText.h"
#include "foundation/text/Pdate.h"
#include "platform/ChildRunner.h"

// ---------------------------------------------------------------- the transfer file

// "^** [ .%.3d" of k: how a block's marker line begins.
std::string TransferMarkerStart(int K);
// "^** [ .%.3d %s ] **^" of k and the menu name.
std::string TransferMarkerLine(int K, const std::string& Name);
// "%s Count Max=%d=%s" of the kind's title, the block count and the summary,
// then the writer's mark as field 8 (after the six fields of the summary,
// which a shorter summary is filled up to): the sign that the file's texts
// are escaped (TransferText.h). Old readers read fields 0 to 7 only.
inline constexpr char TransferEscapeMark[] = "esc1";
std::string TransferHeaderLine(const std::string& Title, int Count, const std::string& Summary);
// True when the header line carries the writer's mark.
bool TransferFileEscaped(const std::string& HeaderLine);

// An amount, a cost or a total as the file holds it: the shortest general
// text, but never with an exponent (peers read only digits, "." and "-", so
// "1e+15" would come back as 115): a number that general text writes with one
// is written in plain decimals. The reader takes the whole field as a number
// where it is one, else reads it leniently as peers do.
std::string TransferNumberText(double X);
double TransferNumberRead(const std::string& Field);

// The lines of the block of a menu and its ingredient lines (the first
// Menu.LineCount of Lines), numbered K, with the nutrient summary line; texts
// escaped as TransferText.h says, memos on one line each.
void TransferBlockLines(const TcKon& Menu, std::span<const TZaiLineRec> Lines, int K, const std::string& Summary,
                        std::vector<std::string>& List);

// Reads the menu of the link, sums it and appends its block
// numbered K; PhotoName := its "メモ２". False, with nothing appended, when
// the link names no menu any more.
bool TransferBlockWrite(int Kind, int Link, int K, std::string& PhotoName, std::vector<std::string>& List);

// One ingredient line of a block read from the right: amount, code, ＭＪＮＯ
// and F1 are the last four fields, the name all before them (commas and all).
// False for a line of fewer than five fields or without a code. Escaped:
// the line comes from a file with the writer's mark.
bool TransferZaiLineParse(const std::string& Line, TZaiLineRec& Out, bool Escaped = true);

// The block starting at line Pos of List: an initialised record filled from
// its lines, the kind set, and its ingredient lines (LineCount of them). Lines beyond the list read as empty. Line 0 of List is the header,
// whose mark tells how the texts are read.
TKonMenu TransferBlockParse(int Kind, const std::vector<std::string>& List, std::size_t Pos);

// The lines of the loaded transfer file and the line of each block's marker
// (the import finds them) are the transfer record's TransferLines and
// TransferBlockPos (KtensouNameSet.h).

// Block number Index + 1 (Index 0-based) at the position the import found in
// TransferBlockPos; an initialised record of the kind for an index beyond it.
TKonMenu KonBlockRead(int Kind, int Index, const std::vector<std::string>& List);

// ---------------------------------------------------------------- the work folder and the helper

// KLZHFname := the archive, the work folder KonTempDir + "work" (emptied to
// the trash when it exists, made when not) and the list file in it, named
// after the archive with ".txt". Throws std::runtime_error("Cannot create " +
// path) when the folder cannot be made.
void PrepareArchiveWork(const std::string& Archive);

// The archive helper beside the program, started with three arguments: the
// mode (1 pack the folder into the archive, 2 unpack the archive into the
// folder), the archive and the folder, and waited for. True when it ran and
// said it succeeded; ArchiveHelperRun also tells how it ended.
bool RunArchiveHelper(int Mode, const std::string& Archive, const std::string& Folder);
child::Result ArchiveHelperRun(int Mode, const std::string& Archive, const std::string& Folder);
// The helper's exit code for an archive it found but could not unpack.
inline constexpr int ArchiveHelperFailed = 1;
inline constexpr char ArchiveHelperName[] = "Zamtok";

// ---------------------------------------------------------------- storing a block

// Reads block Index and stores it as a new menu of the kind: its date is
// today for a module with DateToday 1, else moved by DayOffset days; a day
// menu (kinds 1, 2) of the same date, meal and diet type is replaced in the
// same transaction. A photo it names is taken from the work folder only (by
// its bare name) and stored in the kind's image folder (PhotoStore with
// PhotoMode). Returns the date used; 0 when nothing was stored, as for an
// index the loaded file has no block for. Stored, when given, gets the
// stored menu's "献立種別" (a day menu's diet type).
TDateTime TransferEntryStore(int Kind, int Index, const std::vector<std::string>& List, double DayOffset,
                             int PhotoMode, int DateToday,
                             std::string* Stored = nullptr);

// ---------------------------------------------------------------- packing

// "kmaker.htm": the author's message page, every line escaped.
std::vector<std::string> AuthorPageLines(const std::vector<std::string>& Message);

// The default archive name of a kind in Folder: prefix, "yymmdd" of today,
// ".LZH", numbered when taken.
std::string CollectionArchiveName(int Kind, const std::string& Folder);

// The settings section and key of the folder below.
inline constexpr char ImportDirSection[] = "InportDir";
// The key (in that section) of the folder the last collection was copied to.
inline constexpr char CopyTargetKey[] = "CopyTarget";

// The folder of the last collection packed or imported ("InportDir"); the
// documents folder before the first. The dialogs of the collections start there.
std::string CollectionFolder();
void CollectionFolderKeep(const std::string& Archive);
// "圧縮 files (%s*.%s)|%s*.%s" of the prefix and "LZH" (".lzh" matches too).
std::string CollectionFilter(int Kind);

// What a pack run ended with.
enum class TPackResult { Nothing, Cancelled, Failed, Made };

// Packs the menus of the links (0 and below passed over) into a collection:
// the transfer settings and the archive are asked, the work folder filled,
// the helper run; the result dialog only when the archive was made, else
// "献立集を作成できませんでした。". Then the HTML step when the settings
// ("MakehtmCk") or the basic information ("PLHPhenkanChecked") ask for it.
TPackResult PackMenuCollection(int Kind, const std::vector<int>& Links, int PhotoMode);
// The link after the last comma of every line, then PackMenuCollection.
TPackResult KonPackSelected(const std::vector<std::string>& List, int Kind, int PhotoMode);

inline constexpr char CollectionNotMadeText[] = "献立集を作成できませんでした。";

// The result dialog of the last pack: "デスクへ" copies the archive, "送信"
// mails it, "戻る" ends.
void ShowCollectionResult();
// Asks a target for the archive, starting in the folder of the last copy
// (the archive's own folder the first time), and copies it there (overwriting).
// False when cancelled or the copy failed.
bool CopyCollectionToFloppy();

// The HTML step of a pack is screens::collectionHtml (the archive, the list
// file, the kind and the number of blocks); not installed: no page.

// ---------------------------------------------------------------- import entry

// The import of a collection is screens::collectionImport (kind, week flag,
// date from, date to); not installed: nothing happens (none).
// The import for the current kind with the week flag on and the week being
// edited as target: what it stored first, none when its form was not accepted.
std::optional<TImportResult> WeekImportCall();
