/*
 * Builds a page folder for the checked entries of a menu collection by copying a template line by
 * line and filling the placeholders at fixed line numbers. ToHTMLFileMakeCall asks for what is
 * missing and calls ToHTMLFile_Call, which has ToHTMLFile do the work, reports the result and
 * offers a copy of the folder. The page's heading comes from the shared transfer record, so the
 * settings have to be applied before the page is made. Cell texts are escaped first, and only then
 * are tags added around them.
 */
#include "core/exchange/MojSelHtml.h"

#include "core/data/DataFolders.h"
#include "core/exchange/KtensouNameSet.h"
#include "core/records/KMBKon.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/PbasStr.h"
#include "platform/SettingsDir.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

#include <QDir>


namespace {

constexpr char kBr[] = "<br>";

// Cuts at the last dot only: "a.b.LZH" gives "a.b". Searching by bytes is sound here, since "."
// (0x2E) lies below the trail bytes of CP932.
std::string withoutExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// The dot stays with the extension, "a.jpg" gives ".jpg", so the result can be put straight behind
// a new name.
std::string extensionOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string withSlash(std::string folder) {
  if (!syspath::endsWithSeparator(folder)) folder += "/";
  return folder;
}

// Every part between "<br>" that has no " ･" (an ingredient line rather than
// a dish) in navy.
std::string navyParts(const std::string& cell) {
  // Expects text that HtmlCell has already escaped: a "<br>" typed by the user is "&lt;br&gt;" by
  // then and splits nothing. Thus "A<br> ･B" becomes A in navy, the "<br>", and " ･B" as it was.
  std::string out;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = txt::find(cell, kBr, from);
    const std::string part = cell.substr(from, at == std::string::npos ? std::string::npos : at - from);
    // Empty parts stay bare, so blank lines get no empty font tags.
    out += part.empty() || txt::find(part, " ･") != std::string::npos ? part
                                                                       : "<font color=\"NAVY\">" + part + "</font>";
    if (at == std::string::npos) break;
    out += kBr;
    from = at + std::string_view(kBr).size();
  }
  return out;
}

}  // namespace

std::string HtmlText(const std::string& S) {
  // Byte by byte: the escaped characters and the line ends lie below 0x40,
  // where no trail byte of CP932 does, so no double-byte character is split
  // and a stray lead byte cannot carry one through unescaped.
  std::string e;
  for (const char c : S) {
    switch (c) {
      case '&': e += "&amp;"; break;
      case '<': e += "&lt;"; break;
      case '>': e += "&gt;"; break;
      case '"': e += "&quot;"; break;
      default: e += c;
    }
  }
  // The line ends need a second pass after the escaping, or the "<" of the new "<br>" would be
  // escaped itself. CR LF counts as one break and a lone CR or LF as one each: "a\r\n\nb" becomes
  // "a<br><br>b".
  std::string out;
  for (std::size_t i = 0; i < e.size(); ++i) {
    if (e[i] == '\r' && i + 1 < e.size() && e[i + 1] == '\n') {
      out += kBr;
      ++i;
    } else if (e[i] == '\n' || e[i] == '\r') {
      out += kBr;
    } else {
      out += e[i];
    }
  }
  return out;
}

std::string HtmlCell(const std::string& Cell) {
  // Cut after escaping, so only real line ends are counted and no "<br>" the user typed.
  const std::string s = CutAtNth(kBr, HtmlText(Cell), 8);
  return s.empty() ? std::string(kBr) : s;
}

std::string HtmlFill(const std::string& Line, const std::string& Value) {
  // "%s" is looked for in the whole line before "%d", and only the first hit is replaced. The
  // value is not searched again, so a "%s" inside a name stays; it is not escaped either, which is
  // the caller's task.
  for (const char* p : {"%s", "%d"}) {
    const std::size_t at = txt::find(Line, p);
    if (at != std::string::npos) return Line.substr(0, at) + Value + Line.substr(at + 2);
  }
  return Line;
}

namespace {

// The name of a page and its folder: the archive's bare name without its
// extension, "" when that is no file name of its own.
std::string pageName(const std::string& Archive) {
  const std::string base = withoutExtension(syspath::bareName(Archive));
  return syspath::isBareName(base) ? base : std::string();
}

}  // namespace

std::string HtmlPageFolder(const std::string& Archive) {
  const std::string base = pageName(Archive);
  return base.empty() ? std::string() : withSlash(dataFolder().KonTempDir) + "htm/" + base + "/";
}

THtmlPage ToHTMLFile(const std::string& Archive, const std::string& ListFile, int Kind,
                     std::vector<THtmlEntry>& Entries, const THtmlRowRefresh& Refresh) {
  THtmlPage page;
  int checked = 0;
  for (const THtmlEntry& e : Entries) checked += e.Checked ? 1 : 0;
  // The page starts out as NoneChecked, so it can be returned as it is. This and the next two
  // checks come before any folder is made.
  if (checked == 0) return page;

  StrList tpl;
  const std::string tplFile = syspath::fromSys(settingsdir::file(HtmlTemplateFile));
  try {
    if (FileIsThere(tplFile)) LoadTextFile(tpl, tplFile);
  } catch (const std::exception&) {
    // Drops a half-read template, so that the length check below reports it as NoTemplate.
    tpl.clear();
  }
  // The lines are addressed by index up to 33; a shorter template would be read past its end.
  if (tpl.size() < static_cast<std::size_t>(HtmlTemplateLines)) {
    page.Result = THtmlResult::NoTemplate;
    return page;
  }

  page.Folder = HtmlPageFolder(Archive);
  if (page.Folder.empty()) {
    page.Result = THtmlResult::BadName;
    return page;
  }
  const std::string phot = page.Folder + "phot/";
  // Needed before the loop, which copies the photos into this folder.
  ForceFolder(phot);
  const std::string base = pageName(Archive);
  page.PagePath = page.Folder + base + ".htm";
  // Kind 0 differs in three ways: the wording, the colour, and photos that are renamed on copying.
  const bool module = Kind == 0;
  const std::string imageFolder = ImageFolderOfKind(Kind);

  StrList out;
  auto copy = [&](int from, int to) {
    // Both ends are included: copy(0, 6) takes seven lines.
    for (int i = from; i <= to; ++i) out.push_back(tpl[static_cast<std::size_t>(i)]);
  };
  copy(0, 6);
  out.push_back(HtmlFill(tpl[7], HtmlText(transfer().KsName)));
  out.push_back(HtmlFill(tpl[8], HtmlText(transfer().KsMaker)));
  out.push_back(HtmlFill(tpl[9], HtmlText(transfer().KsDateStr)));
  out.push_back(HtmlFill(tpl[10], HtmlText(transfer().KsSubTitle)));
  // Grows with the number of table blocks: three checked entries give 330.
  out.push_back(HtmlFill(tpl[11], std::to_string(100 * checked + 30)));
  copy(12, 14);
  out.push_back(HtmlFill(tpl[15], module ? "材料" : "献立"));
  copy(16, 17);
  for (THtmlEntry& e : Entries) {
    if (!e.Checked) continue;
    // Has to come before the cells are read, since it may rewrite them in the caller's entry.
    // Entries of an imported collection have link 0 and keep their cells.
    if (e.Link > 0 && Refresh) Refresh(e);
    out.push_back(tpl[18]);
    out.push_back(HtmlFill(tpl[19], module ? "LIME" : "LAVENDER"));
    out.push_back(HtmlFill(tpl[20], HtmlCell(e.Name)));
    out.push_back(tpl[21]);
    // Any folder in the cell is dropped, so source and copy both stay in the folders chosen here.
    const std::string photo = syspath::bareName(e.Photo);
    if (e.Photo.empty()) {
      out.push_back("<td width=\"120\"><br></td>");
    } else {
      std::string shown;
      const std::string source = (e.PhotoDir.empty() ? imageFolder : withSlash(e.PhotoDir)) + photo;
      if (!photo.empty() && FileIsThere(source)) {
        shown = photo;
        // Module photos get a new name with the old extension; the pair is noted below for the
        // transfer file.
        if (module) shown = syspath::bareName(UniqueDateCodeFileName(phot, "moj", extensionOf(photo)));
        // The new name is recorded only once the copy succeeded, so the transfer file is not
        // pointed at a photo that is not there.
        if (!shown.empty() && CopyFileIfExists(source, phot + shown)) {
          if (module) page.Renamed.emplace_back(photo, shown);
        } else {
          shown.clear();
        }
      }
      // A photo that could not be found or copied leaves the name in this line empty; the entry
      // itself stays on the page.
      out.push_back(HtmlFill(tpl[22], HtmlText(shown)));
    }
    out.push_back(tpl[23]);
    // The order matters: HtmlCell would escape the font tags if navyParts ran first.
    out.push_back(HtmlFill(tpl[24], navyParts(HtmlCell(e.Ingredients))));
    copy(25, 26);
    out.push_back(HtmlFill(tpl[27], HtmlCell(e.Memo)));
    copy(28, 29);
  }
  out.push_back(tpl[30]);
  copy(31, 33);

  // With the setting off nothing is written. A failed save also ends as FolderOnly, and PagePath
  // is set in both cases.
  const bool made = IniReadBool(TransferIniSection, "MakehtmCk") && SaveTextFile(out, page.PagePath, 0);
  page.Result = made ? THtmlResult::Made : THtmlResult::FolderOnly;

  // The transfer file beside the page, naming the photos as they are there.
  StrList list;
  try {
    if (FileIsThere(ListFile)) LoadTextFile(list, ListFile);
  } catch (const std::exception&) {
    list.clear();
  }
  if (!list.empty()) {
    // Only module photos were renamed. A name is exchanged only at the start of a line and the
    // rest is kept: with "a.jpg" renamed to "moj1.jpg", "a.jpg=x" becomes "moj1.jpg=x". The list
    // file at its old place is not changed.
    if (module)
      for (std::string& line : list)
        for (const auto& [from, to] : page.Renamed)
          if (line.compare(0, from.size(), from) == 0) line = to + line.substr(from.size());
    SaveTextFile(list, page.Folder + syspath::bareName(ListFile), 0);
  }
  const std::string work = withSlash(dataFolder().KonTempDir) + "work/";
  // These extras may be missing; that does not change the result.
  for (const char* f : {"kmaker.htm", "kmaker.jpg"}) CopyFileIfExists(work + f, page.Folder + f);
  CopyFileIfExists(Archive, page.Folder + syspath::bareName(Archive));
  return page;
}

THtmlPage ToHTMLFile_Call(const std::string& Archive, const std::string& ListFile, int Kind,
                          std::vector<THtmlEntry>& Entries, const THtmlRowRefresh& Refresh) {
  THtmlPage page = ToHTMLFile(Archive, ListFile, Kind, Entries, Refresh);
  // The first three results return early, because no folder was made that could be copied.
  switch (page.Result) {
    case THtmlResult::NoneChecked:
      ShowInfoBox("　献立が選択されていないので、ホ－ムぺ－ジ用HTMﾌｧｲﾙの作成は\r\n出来ません！！");
      return page;
    case THtmlResult::NoTemplate:
      ShowWarningBox("ホ－ムぺ－ジ用HTMﾌｧｲﾙのひな形「" + std::string(HtmlTemplateFile) +
                     "」が無いか、行が足りないので、HTMﾌｧｲﾙの作成は\r\n出来ません！！");
      return page;
    case THtmlResult::BadName:
      ShowWarningBox("書庫の名前「" + syspath::bareName(Archive) + "」からは、HTMﾌｧｲﾙの名前を作れません。");
      return page;
    case THtmlResult::Made:
    case THtmlResult::FolderOnly:
      break;
  }
  // Without the page (the setting is off) the message names the folder.
  const std::string made = page.Result == THtmlResult::Made ? page.PagePath : page.Folder;
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Message;
  r.type = Dialogs::MsgType::Confirmation;
  r.buttons = Dialogs::BtnOk | Dialogs::BtnCancel;
  r.text = "　選択献立は、\r\n[ " + made + " ] \r\n として作成されました。\r\nデレクトリ－ごと、ホ－ムぺ－ジで利用可能です。\r\n"
           "御利用後は、デレクトリ－ごと削除して結構です。\r\nデレクトリ－のコピ－をしますか？";
  if (Dialogs::ask(r).code != Dialogs::Ok) return page;
  Dialogs::Request f = Dialogs::pathRequest(Dialogs::Kind::Folder, syspath::fromQ(QDir::homePath()));
  f.caption = "デレクトリ－のコピ－";
  const std::string chosen = Dialogs::answeredPath(Dialogs::ask(f));
  if (chosen.empty()) return page;
  // The copy gets a folder of its own inside the chosen one: "/home/u" and the archive "x.LZH"
  // give "/home/u/x". The name cannot be empty here, since BadName has already returned.
  const std::string target = withSlash(chosen) + pageName(Archive);
  ShellCopyFolder(page.Folder, target);
  return page;
}

bool ToHTMLFileMakeCall(const std::string& Archive, const std::string& ListFile, int Kind,
                        std::vector<THtmlEntry>& Entries, const THtmlRowRefresh& Refresh) {
  std::string archive = Archive;
  if (archive.empty()) {
    // An unknown kind borrows title and prefix from entry 0; the kind itself is passed on
    // unchanged.
    const TKMojDayR& k = KMojDayRs[Kind >= 0 && Kind <= 2 ? Kind : 0];
    // Asked before the archive name, so a cancel here ends without a second dialog.
    if (ShowTransferSettings(k.Title, false).empty()) return false;
    const std::string filter =
        std::string("圧縮 files (") + k.Prefix + "*.LZH)|" + k.Prefix + "*.LZH";
    archive = AskSaveFileName(dataFolder().KonTempDir, filter, "LZH",
                              syspath::bareName(UniqueDatedFileName(withSlash(dataFolder().KonTempDir), k.Prefix, ".LZH")));
    if (archive.empty()) return false;
  }
  ToHTMLFile_Call(archive, ListFile, Kind, Entries, Refresh);
  // True means only that no question was cancelled; the outcome of the page itself has been shown
  // to the user and is not returned.
  return true;
}
