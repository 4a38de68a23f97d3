/*
 * Packs chosen menus into a collection archive, and stores menus from an unpacked collection. For
 * packing, each menu becomes a block of text lines under one common header line, photos are copied
 * beside that text file in a work folder, and a helper program compresses the folder. For storing,
 * a block's position picks its lines, TransferBlockParse rebuilds the menu, and TransferEntryStore
 * writes it with its photo. The two directions agree through fixed line offsets within a block,
 * and they share the folder and file names held in transfer().
 */
#include "core/exchange/KonTensou.h"

#include "core/data/DataFolders.h"
#include "core/data/SysPara.h"
#include "core/seams/Screens.h"
#include "core/exchange/KtensouNameSet.h"
#include "core/exchange/MojSelHtml.h"
#include "core/exchange/TransferText.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "core/records/WeekRecords.h"
#include "core/nutrients/KonEiy.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/PbasStr.h"
#include "platform/Cp932.h"
#include "platform/Shell.h"
#include "platform/SysPath.h"
#include "platform/Text.h"
#include "platform/db/Database.h"

#include <QStandardPaths>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>

namespace {

constexpr char kFullAt[] = "＠";
constexpr int kSummaryItems = 6;
// The marker is at offset 0 and the count of food lines at offset 19, so the first food line is at
// 20. TransferBlockLines writes by this layout and TransferBlockParse reads by it; a line added to
// one must be added to the other.
constexpr int kBlockHeadLines = 20;  // marker to line count
// The header: title, count, the six fields of the summary, the writer's mark.
constexpr std::size_t kSummaryFields = 6;
// Counted after splitting the header at "=": title 0, count 1, summary 2 to 7, mark 8.
constexpr std::size_t kMarkField = 2 + kSummaryFields;

// Pads to at least three digits: 7 gives "007", while 1234 stays "1234".
std::string threeDigits(int k) {
  return txt::format("%.3d", k);
}

// A kind other than 1 or 2 falls back to entry 0, so the index stays within the table's first
// three entries.
const TKMojDayR& kindEntry(int Kind) { return KMojDayRs[Kind == 1 || Kind == 2 ? Kind : 0]; }

// The files a store adds to a folder, taken back unless the store is kept:
// a menu that was not stored leaves no photo behind.
class NewFilesGuard {
 public:
  // The folder is listed at construction, so the guard must exist before the first file is added;
  // a file added earlier would count as old and stay.
  explicit NewFilesGuard(std::string Folder) : folder_(std::move(Folder)), before_(filesIn(folder_)) {}
  ~NewFilesGuard() {
    if (kept_ || folder_.empty()) return;
    for (const std::string& name : filesIn(folder_))
      if (std::find(before_.begin(), before_.end(), name) == before_.end()) {
        // The error code keeps a file that cannot be deleted from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove(syspath::toSys(syspath::join(folder_, name)), ec);
      }
  }
  void keep() { kept_ = true; }
  NewFilesGuard(const NewFilesGuard&) = delete;
  NewFilesGuard& operator=(const NewFilesGuard&) = delete;

 private:
  static std::vector<std::string> filesIn(const std::string& Folder) {
    std::vector<std::string> names;
    std::error_code ec;
    if (Folder.empty()) return names;
    for (const auto& e : std::filesystem::directory_iterator(syspath::toSys(Folder), ec))
      if (e.is_regular_file(ec)) names.push_back(syspath::fromSys(e.path().filename().string()));
    return names;
  }
  // Must stay declared before before_: members are initialised in this order, and before_ is
  // listed from folder_ because Folder has been moved from by then.
  std::string folder_;
  std::vector<std::string> before_;
  bool kept_ = false;
};

// A line past the end reads as empty, so a file cut short gives blank fields. The static string
// gives the returned reference something that outlives the call.
const std::string& lineAt(const std::vector<std::string>& List, std::size_t i) {
  static const std::string empty;
  return i < List.size() ? List[i] : empty;
}

}  // namespace

// ---------------------------------------------------------------- the transfer file

std::string TransferMarkerStart(int K) { return "^** [ ." + threeDigits(K); }

// K = 1 with the name "A" gives "^** [ .001 A ] **^".
std::string TransferMarkerLine(int K, const std::string& Name) {
  return TransferMarkerStart(K) + " " + Name + " ] **^";
}

std::string TransferHeaderLine(const std::string& Title, int Count, const std::string& Summary) {
  std::string line = Title + " Count Max=" + std::to_string(Count) + "=" + Summary;
  // Fills the summary up to six fields so that the mark lands in field 8, where
  // TransferFileEscaped looks. A summary "a=b" has two fields, so four "=" are added here and the
  // one before the mark closes field 7. A title or summary with further "=" signs would move the
  // mark.
  for (std::size_t f = txt::split(Summary, '=').size(); f < kSummaryFields; ++f) line += "=";
  return line + "=" + TransferEscapeMark;
}

std::string TransferNumberText(double X) {
  const std::string general = FloatText(X);
  // Only text with an exponent is rewritten, so a value shown as 1e-05 goes out as 0.00001.
  // Infinity and NaN have no fixed form and keep the general text.
  if (general.find('e') == std::string::npos || !std::isfinite(X)) return general;
  // The shortest fixed form of a finite double stays under 350 characters even at the extremes of
  // its range, so the buffer holds it.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, X, std::chars_format::fixed);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : general;
}

double TransferNumberRead(const std::string& Field) {
  const std::string s = TrimBlanksW(Field);
  double x = 0;
  // What the strict reading refuses goes to the loose one, so this function reports no failure to
  // its caller.
  return TryValFloat(s, x) ? x : LooseToDouble(s);
}

bool TransferFileEscaped(const std::string& HeaderLine) {
  const auto f = txt::split(HeaderLine, '=');
  // The size is tested first, so a header with fewer than nine fields counts as not escaped and
  // field 8 is not touched.
  return f.size() > kMarkField && TrimBlanksW(std::string(f[kMarkField])) == TransferEscapeMark;
}

void TransferBlockLines(const TcKon& Menu, std::span<const TZaiLineRec> Lines, int K, const std::string& Summary,
                        std::vector<std::string>& List) {
  const std::string name = TransferFieldEncode(Menu.KonName);
  List.push_back(TransferMarkerLine(K, name));
  List.push_back(TransferFieldEncode(Menu.MealText));
  List.push_back(name);
  List.push_back(TransferFieldEncode(Menu.KonCode));
  List.push_back(DateToStr(Menu.MakeDate));
  List.push_back(TransferFieldEncode(Menu.MakerCode));
  List.push_back(TransferFieldEncode(Menu.KonShubetsu));
  List.push_back(std::to_string(Menu.KonShubetsu1));
  List.push_back(std::to_string(Menu.KonShubetsu2));
  List.push_back(TransferNumberText(Menu.ZaiCost.ToDouble()));
  List.push_back(TransferNumberText(Menu.TotalGrams));
  List.push_back(std::to_string(Menu.Yobi1));
  // This line holds the place of offset 12, but TransferBlockParse does not read it back; dropping
  // it would shift every field after it.
  List.push_back(Summary);
  List.push_back(std::to_string(Menu.Yobi3));
  for (const std::string* m : {&Menu.Memo, &Menu.Memo1, &Menu.Memo2, &Menu.MjMemo})
    List.push_back(TransferMemoEncode(*m));
  List.push_back(TransferFieldEncode(Menu.FileName));
  // The count written must equal the number of food lines that follow, so it is the smaller of
  // LineCount and the lines at hand, and not below 0: a LineCount of 12 with 10 lines gives 10.
  const int n = std::max(0, std::min<int>(Menu.LineCount, static_cast<int>(Lines.size())));
  List.push_back(std::to_string(n));
  for (int i = 0; i < n; ++i) {
    const TZaiLineRec& z = Lines[static_cast<std::size_t>(i)];
    List.push_back(TransferFieldEncode(z.Name.str()) + "," + TransferNumberText(z.Amount) + "," +
                   TransferFieldEncode(z.Code.str()) + "," + std::to_string(z.MJNO) + "," +
                   TransferFieldEncode(z.F1.str()));
  }
}

bool TransferBlockWrite(int Kind, int Link, int K, std::string& PhotoName, std::vector<std::string>& List) {
  PhotoName.clear();
  const TKonMenu menu = KonRead(Link, Kind);
  // Returning before anything is appended leaves List as it was, so the caller can go on with the
  // next menu under the same number.
  if (menu.Head.KonLink == 0) return false;  // gone since it was chosen
  TEiyouRec sum;
  ZaiLinesEiyouCal(menu.Lines, sum);
  const std::string summary =
      EiyouSummaryText(Kind == 0 ? std::string() : menu.Head.KonShubetsu.str(), sum, kSummaryItems);
  TransferBlockLines(menu.Head, menu.Lines, K, summary, List);
  // Memo2 carries the name of the menu's photo. The packer copies the file of that name, and
  // TransferEntryStore takes the name from the same field of the block.
  PhotoName = menu.Head.Memo2;
  return true;
}

// For "Rice, white,80,01088,0,x" the cuts fall before 80, 01088, 0 and x, which leaves "Rice,
// white" as the name. A line with fewer than four commas is refused.
bool TransferZaiLineParse(const std::string& Line, TZaiLineRec& Out, bool Escaped) {
  // Split at the last four commas: the name may hold commas of its own.
  std::size_t cut[4];
  std::size_t end = Line.size();
  for (int f = 3; f >= 0; --f) {
    // When the last comma found is the first character, end is 0 and end - 1 would wrap round to
    // the largest size, making rfind search the whole line again.
    const std::size_t at = end == 0 ? std::string::npos : Line.rfind(',', end - 1);
    if (at == std::string::npos) return false;
    cut[f] = at;
    end = at;
  }
  auto field = [&](int f) {
    const std::size_t from = cut[f] + 1;
    const std::size_t to = f == 3 ? Line.size() : cut[f + 1];
    return TrimBlanksW(Line.substr(from, to - from));
  };
  const std::string code = field(1);
  // A line without a code is refused before Out is reset, so on false Out keeps what it held.
  if (code.empty()) return false;
  Out = TZaiLineRec{};
  Out.Name = TransferFieldRead(TrimBlanksW(Line.substr(0, cut[0])), Escaped);
  Out.Amount = TransferNumberRead(field(0));
  Out.Code = TransferFieldRead(code, Escaped);
  Out.MJNO = static_cast<std::int16_t>(LooseToInt(field(2)));
  Out.F1 = TransferFieldRead(field(3), Escaped);
  return true;
}

TKonMenu TransferBlockParse(int Kind, const std::vector<std::string>& List, std::size_t Pos) {
  TKonMenu m;
  TcKon& k = m.Head;
  InitMenuRecord(k);
  auto at = [&](int i) -> const std::string& { return lineAt(List, Pos + static_cast<std::size_t>(i)); };
  const bool escaped = TransferFileEscaped(lineAt(List, 0));
  auto text = [&](int i) { return TransferFieldRead(at(i), escaped); };
  auto memo = [&](int i) { return TransferMemoRead(at(i), escaped); };
  k.MealText = text(1);
  k.KonName = text(2);
  k.KonCode = text(3);
  TDateTime d = 0;
  // A date that cannot be read leaves the one InitMenuRecord set.
  if (TryStrToDate(TrimBlanksW(at(4)), d)) k.MakeDate = d;
  k.MakerCode = text(5);
  k.KonShubetsu = text(6);
  k.KonShubetsu1 = LooseToInt(at(7));
  k.KonShubetsu2 = LooseToInt(at(8));
  k.ZaiCost = Currency::FromDouble(TransferNumberRead(at(9)));
  k.TotalGrams = static_cast<float>(TransferNumberRead(at(10)));
  k.Yobi1 = LooseToInt(at(11));
  k.Yobi3 = LooseToInt(at(13));
  k.Memo = memo(14);
  k.Memo1 = memo(15);
  k.Memo2 = memo(16);
  k.MjMemo = memo(17);
  k.FileName = text(18);
  k.Kind = static_cast<std::uint8_t>(Kind == 1 || Kind == 2 ? Kind : 0);
  // Derived from the meal text, since the block has no line for it.
  k.MealIndex = static_cast<std::int16_t>(AsaYuuIndex(k.MealText));
  k.KonLink = 0;
  // The count comes from the file, so it is held between 0 and ZaiLineMax before it steers the
  // loop; the loop also ends early where the file does.
  const int n = std::max(0, std::min(LooseToInt(at(19)), ZaiLineMax));
  for (int i = 0; i < n; ++i) {
    const std::size_t line = Pos + kBlockHeadLines + static_cast<std::size_t>(i);
    if (line >= List.size()) break;
    TZaiLineRec z;
    if (TransferZaiLineParse(List[line], z, escaped)) m.Lines.push_back(z);
  }
  // Counts the lines kept, not the number the file gave: with 12 announced and two that do not
  // parse, it is 10.
  k.LineCount = static_cast<std::int32_t>(m.Lines.size());
  return m;
}

// An index outside the loaded blocks gives a blank menu of the kind, which looks like an empty
// block to the caller. TransferEntryStore therefore tests the index itself before it calls this.
TKonMenu KonBlockRead(int Kind, int Index, const std::vector<std::string>& List) {
  if (Index < 0 || static_cast<std::size_t>(Index) >= transfer().TransferBlockPos.size()) {
    TKonMenu m;
    InitMenuRecord(m.Head);
    m.Head.Kind = static_cast<std::uint8_t>(Kind == 1 || Kind == 2 ? Kind : 0);
    return m;
  }
  return TransferBlockParse(Kind, List, transfer().TransferBlockPos[static_cast<std::size_t>(Index)]);
}

// ---------------------------------------------------------------- the work folder and the helper

void PrepareArchiveWork(const std::string& Archive) {
  transfer().KLZHFname.ArcFile = Archive;
  const std::string work = dataFolder().KonTempDir + "work";
  // The folder holds only copies made here: it is emptied outright, not sent
  // to the user's trash, and no file of the last run is packed again.
  if (FolderIsThere(work)) shell::removeTree(syspath::toSys(work));
  // Set before ListFile, which is built from it.
  transfer().KLZHFname.WorkDir = ForceFolder(work);
  std::string name = syspath::bareName(Archive);
  const std::size_t dot = name.rfind('.');
  // Only the part after the last dot is cut, so "menu.v2.LZH" gives the list file "menu.v2.txt".
  if (dot != std::string::npos) name.erase(dot);
  transfer().KLZHFname.ListFile = transfer().KLZHFname.WorkDir + "/" + name + ".txt";
}

child::Result ArchiveHelperRun(int Mode, const std::string& Archive, const std::string& Folder) {
  return RunAndWait(ArchiveHelperName, {std::to_string(Mode), Archive, Folder});
}

bool RunArchiveHelper(int Mode, const std::string& Archive, const std::string& Folder) {
  return ArchiveHelperRun(Mode, Archive, Folder).succeeded();
}

// ---------------------------------------------------------------- storing a block

TDateTime TransferEntryStore(int Kind, int Index, const std::vector<std::string>& List, double DayOffset,
                             int PhotoMode, int DateToday, std::string* Stored) {
  // A block the loaded file does not hold is no menu: never a blank one stored.
  if (Index < 0 || static_cast<std::size_t>(Index) >= transfer().TransferBlockPos.size()) return 0;
  TKonMenu block = KonBlockRead(Kind, Index, List);
  TcKon& k = block.Head;
  // Today's date is taken for kind 0 only. The other kinds are moved by DayOffset even when
  // DateToday is 1, which keeps the days of a collection apart from each other.
  if (Kind == 0 && DateToday == 1) k.MakeDate = std::floor(Today());
  else k.MakeDate = k.MakeDate + DayOffset;
  // Opened before the old menu is deleted, so that the deletion and the new menu are committed
  // together or not at all. The photo guard is declared later and so is destroyed first: on an
  // early return the new files go before the transaction ends.
  db::Transaction tx(KonDatabase());
  // Only a block with a photo can leave a file behind: the folder is listed for it alone.
  std::optional<NewFilesGuard> photo;
  if (!k.Memo2.empty()) {
    // Must come before PhotoStore, because the guard takes every file already in the folder as one
    // to keep.
    photo.emplace(ImageFolderOfKind(Kind));
    // Only a file of the unpacked collection, never a path the file names.
    std::string name = k.Memo2;
    // Steps by whole characters because the second byte of a two-byte CP932 character can equal
    // the backslash, as in "表" (0x95 0x5C); a bytewise replacement would break such names.
    for (std::size_t i = 0; i < name.size(); i += cp932::charLen(name, i))
      if (name[i] == '\\') name[i] = '/';
    // With the separators unified, the folder part falls away: "..\x\a.jpg" becomes "a.jpg", which
    // is then looked up in the work folder.
    name = syspath::bareName(name);
    const std::string source = name.empty() ? std::string() : syspath::join(transfer().KLZHFname.WorkDir, name);
    // The stored menu must name the photo as PhotoStore returned it, so this comes before
    // KonAppend.
    k.Memo2 = source.empty() ? std::string() : PhotoStore(source, k, PhotoMode);
  }
  if (Kind == 1 || Kind == 2) {
    // For these kinds a menu already stored for the same meal, diet type and date is replaced. The
    // search uses MakeDate after it was moved above, so it looks at the target day and not at the
    // day written in the file.
    const int old = KonDayFind(k.MealText, k.KonShubetsu, k.MakeDate, Kind);
    if (old > 0 && !KonDelete(old, Kind)) return 0;
  }
  // Returning here skips both the commit and keep(), so the new photo is taken back.
  if (KonAppend(k, block.Lines, Kind) == 0) return 0;
  tx.commit();
  if (photo) photo->keep();
  // Set only after the commit; on failure the caller's string is left unchanged.
  if (Stored) *Stored = k.KonShubetsu;
  return k.MakeDate;
}

// ---------------------------------------------------------------- packing

std::vector<std::string> AuthorPageLines(const std::vector<std::string>& Message) {
  std::vector<std::string> page = {"<Html><Head>", "<Title>献立集作成者のメッセ－ジ</Title>",
                                   "<Body bgcolor=\"#ee82ee\" text=\"#ffffff\" ></Body>", "<p>"};
  // Each line goes through HtmlText, so the message's own characters are not taken as tags.
  for (const std::string& line : Message) page.push_back(HtmlText(line) + "<br>");
  page.push_back("</p>");
  page.push_back("</Head></Html>");
  return page;
}

std::string CollectionArchiveName(int Kind, const std::string& Folder) {
  const std::string dir = !Folder.empty() && Folder.back() == '/' ? Folder : Folder + "/";
  return UniqueFileName(dir, std::string(kindEntry(Kind).Prefix) + DateText(6, Today()), ".LZH", 0);
}

std::string CollectionFolder() {
  const std::string dir = IniReadStr(ImportDirSection, ImportDirSection, "");
  // The remembered folder may have been removed since, so it is used only while it exists;
  // otherwise the documents folder takes its place.
  return !dir.empty() && FolderIsThere(dir) ? dir
                                             : syspath::fromQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void CollectionFolderKeep(const std::string& Archive) {
  IniWriteStr(ImportDirSection, ImportDirSection, syspath::parentFolder(Archive));
}

std::string CollectionFilter(int Kind) {
  const std::string p = kindEntry(Kind).Prefix;
  return "圧縮 files (" + p + "*.LZH)|" + p + "*.LZH";
}

namespace {

// The time an archive was last written; min() when there is none.
std::filesystem::file_time_type archiveTime(const std::string& Archive) {
  std::error_code ec;
  const auto t = std::filesystem::last_write_time(syspath::toSys(Archive), ec);
  // With min() for a missing file, a first archive at this path differs from the earlier time just
  // as a rewritten one does.
  return ec ? std::filesystem::file_time_type::min() : t;
}

// A run made the archive when it left one that is not empty and not the
// one that was there before it.
bool archiveMade(const std::string& Archive, std::filesystem::file_time_type Before) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(syspath::toSys(Archive), ec);
  return !ec && size > 0 && archiveTime(Archive) != Before;
}

}  // namespace

TPackResult PackMenuCollection(int Kind, const std::vector<int>& Links, int PhotoMode) {
  (void)PhotoMode;  // photos go into the collection under their own names
  if (Links.empty()) return TPackResult::Nothing;
  // Kept in the session and not just locally: CopyCollectionToFloppy reads the kind from here
  // after the packing is done.
  konSession().CurKMojDayR = kindEntry(Kind);
  const std::string summary = ShowTransferSettings(konSession().CurKMojDayR.Title, false);
  if (summary.empty()) return TPackResult::Cancelled;
  const std::string folder = CollectionFolder();
  const std::string archive =
      AskSaveFileName(folder, CollectionFilter(Kind), "LZH", syspath::bareName(CollectionArchiveName(Kind, folder)));
  if (archive.empty()) return TPackResult::Cancelled;
  PrepareArchiveWork(archive);

  std::vector<std::string> list;
  std::vector<std::string> photos;
  int k = 0;
  for (int link : Links) {
    if (link <= 0) continue;
    std::string photo;
    // A number is used up only when its block was written, so the markers run without gaps. If the
    // second of three menus is gone, the other two become 001 and 002.
    if (!TransferBlockWrite(Kind, link, k + 1, photo, list)) continue;
    ++k;
    if (!photo.empty()) photos.push_back(photo);
  }
  // The header goes in last because only now is the number of written menus known; Links may be
  // longer than k.
  list.insert(list.begin(), TransferHeaderLine(konSession().CurKMojDayR.Title, k, summary));

  const std::string images = ImageFolderOfKind(Kind);
  for (const std::string& photo : photos) {
    const std::string name = syspath::bareName(photo);
    // The source is found under the stored name, but the copy takes the bare name, the form
    // TransferEntryStore looks for in the work folder.
    const std::string source = syspath::join(images, photo);
    if (name.empty() || source.empty()) continue;
    CopyFileIfExists(source, transfer().KLZHFname.WorkDir + "/" + name);
  }
  // Only the text files decide whether the packing goes on. The results of copying photos and
  // saving the author's picture are not looked at, so a missing photo does not stop the
  // collection.
  bool written = SaveTextFile(list, transfer().KLZHFname.ListFile, 0);
  if (written && !transfer().KsMessage.empty()) written = SaveTextFile(AuthorPageLines(transfer().KsMessage), transfer().KLZHFname.WorkDir + "/kmaker.htm", 0);
  // The author's picture goes in as a JPEG whatever it was chosen as (the
  // dialog offers BMP files too); with none chosen there is no picture to give.
  if (written && !transfer().KsPictureName.empty() && transfer().KsPictureName != DefaultPictureName && FileIsThere(transfer().KsPictureName))
    SavePictureAsJpeg(transfer().KsPictureName, transfer().KLZHFname.WorkDir + "/kmaker.jpg");

  // Made only when the helper says so and has left an archive of this run.
  const auto before = archiveTime(archive);
  // Evaluated from left to right: the helper runs only when the text files were written, and the
  // archive is looked at only when the helper reports success. The earlier time had to be taken
  // before this line, or an old archive left in place would pass for a new one.
  const bool made = written && RunArchiveHelper(1, archive, transfer().KLZHFname.WorkDir) && archiveMade(archive, before);
  if (!made) {
    ShowWarningBox(CollectionNotMadeText);
    return TPackResult::Failed;
  }
  // Remembered only after success, so a failed or cancelled run does not change the folder offered
  // next time.
  CollectionFolderKeep(archive);
  ShowCollectionResult();
  // The basic information's "home page" option asks for the page too.
  const bool page = transfer().KsMakeHtm || HPhenkanCheckedGet();
  if (page) screens::collectionHtml(archive, transfer().KLZHFname.ListFile, Kind, k);
  return TPackResult::Made;
}

TPackResult KonPackSelected(const std::vector<std::string>& List, int Kind, int PhotoMode) {
  std::vector<int> links;
  // A row is read from its last comma, so a menu name may hold commas.
  for (const std::string& line : List)
    if (line.find(',') != std::string::npos) links.push_back(NameNumberRowNumber(line));
  // Rows without a comma were left out above; when none remains, the empty list comes back as
  // Nothing.
  return PackMenuCollection(Kind, links, PhotoMode);
}

void ShowCollectionResult() {
  const std::string msg = "　選択された献立を圧縮し、献立集\r\n[ " + transfer().KLZHFname.ArcFile +
                          " ]\r\n            を作成しました。";
  const std::vector<std::string> memo = {
      "∇[献立集]は、圧縮されていますので、フロッピ－やＬＡＮ.",
      "　インタ－ネットを介して複数献立のやり取りを可能にします。",
      "　デスクへ保存なら、「デスクへ」ﾎﾞﾀﾝを押して下さい。",
      "",
      "∇メ－ルの添付ファイルとして送信することも、可能です",
      "　今すぐ送信なら、「送信ﾎﾞﾀﾝ」を押して下さい。",
      "",
      "∇LZHﾌｧｲﾙは解凍後、Textﾌｧｲﾙに成りますので,",
      "　献立デ－タをExcel,Word,自作ﾌﾟﾛｸﾞﾗﾑで応用可能です。",
      "　今すぐ御利用なら「" + transfer().KLZHFname.WorkDir + "」上に有ります。",
      "∇Temp上の全てのLZHﾌｧｲﾙは、御利用後は削除して結構です。",
  };
  // "デスクへ" answers Ok, "送信" Yes, "戻る" (and closing) No.
  while (true) {
    Dialogs::Request r;
    r.kind = Dialogs::Kind::Message;
    r.name = "ShowCollectionResult";
    r.type = Dialogs::MsgType::Information;
    r.text = msg;
    r.items = memo;
    r.value = "献立集圧縮処理";
    r.buttons = Dialogs::BtnOk | Dialogs::BtnYes | Dialogs::BtnNo;
    const int answer = Dialogs::ask(r).code;
    // Copying and mailing both return to the same dialog, so the user can do one after the other
    // or try a failed copy again; any other answer ends the loop.
    if (answer == Dialogs::Ok) CopyCollectionToFloppy();
    else if (answer == Dialogs::Yes) MailMenuCollection(transfer().KLZHFname.ArcFile);
    else break;
  }
}

bool CopyCollectionToFloppy() {
  // Relies on the entry PackMenuCollection put into the session, since this function is given no
  // kind of its own.
  const int kind = konSession().CurKMojDayR.Kind;
  // The other disk is the folder the last copy went to; the first time, the
  // folder the collection itself was made in.
  std::string start = IniReadStr(ImportDirSection, CopyTargetKey, "");
  if (start.empty() || !FolderIsThere(start)) start = syspath::parentFolder(transfer().KLZHFname.ArcFile);
  const std::string target =
      AskSaveFileName(start, CollectionFilter(kind), "LZH", syspath::bareName(transfer().KLZHFname.ArcFile));
  if (target.empty()) return false;
  std::error_code ec;
  // An existing target is overwritten, but choosing the archive itself makes copy_file report an
  // error, which ends in the warning below.
  std::filesystem::copy_file(syspath::toSys(transfer().KLZHFname.ArcFile), syspath::toSys(target),
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    ShowWarningBox("献立集をコピ－できませんでした。\r\n[ " + target + " ]");
    return false;
  }
  // Stored under its own key, so copying to another disk does not change the folder where new
  // collections are made.
  IniWriteStr(ImportDirSection, CopyTargetKey, syspath::parentFolder(target));
  return true;
}

std::optional<TImportResult> WeekImportCall() {
  // Both ends count, so start to start + 6 covers the seven days of the week.
  return screens::collectionImport(konSession().KonKind, 1, konSession().WeekStartDate, konSession().WeekStartDate + 6);
}
