/*
 * Carries the description of a menu collection from the settings into the shared record
 * transfer(), and from there into the mail of the packed archive. TransferSettingsApply fills the
 * record and resets its mail component, so it has to run before MailMenuCollection, which takes
 * the recipient, the author and the publication terms from there. MailMenuCollection tries the
 * mail component first and falls back to a link that carries the text. The address book and the
 * "Mail" settings are read on request and not kept here.
 */
#include "core/exchange/KtensouNameSet.h"

#include <algorithm>
#include "core/seams/Screens.h"

#include "core/exchange/SendStat.h"
#include "core/exchange/TransferText.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "platform/Cp932.h"
#include "platform/SettingsDir.h"
#include "platform/SysPath.h"
#include "platform/Text.h"


namespace {

constexpr char kMailSection[] = "Mail";

// Keeps a "=" inside a value from being taken for a separator: the name "A=B" goes into the
// summary as "A%3DB".
std::string headerField(const std::string& s) { return TransferFieldEncode(s); }

}  // namespace

std::string KoukaiTermText(int Index) {
  // The index -1 for "none chosen" ends here too and gives an empty text.
  if (Index < 0 || Index >= static_cast<int>(std::size(KoukaiTerms))) return {};
  return KoukaiTerms[Index];
}

std::string TransferSummary(const TTransferSettings& S) {
  return headerField(S.Name) + "=" + headerField(S.Maker) + "=" + DateToStr(S.Date) + "=" +
         headerField(S.SubTitle) + "=" + headerField(S.FromAdr) + "=" + (S.Week ? "weekon" : "weekoff");
}

std::string TransferSettingsApply(const TTransferSettings& S) {
  transfer().KsName = S.Name;
  transfer().KsMaker = S.Maker;
  transfer().KsDateStr = DateToStr(S.Date);
  transfer().KsSubTitle = S.SubTitle;
  transfer().KsFromAdr = S.FromAdr;
  transfer().KsToAdr = S.ToAdr;
  transfer().KsMakeHtm = S.MakeHtm;
  transfer().KsMailDsp = S.MailDsp;
  transfer().KsKoukai = S.Koukai;
  transfer().KsPictureName = S.PictureName.empty() ? std::string(DefaultPictureName) : S.PictureName;
  transfer().KsMessage = S.Message;
  // Only a message without any line gets the greeting; one that holds a single empty line counts
  // as written and stays.
  if (transfer().KsMessage.empty()) transfer().KsMessage.insert(transfer().KsMessage.begin(), DefaultGreeting);

  // The record outlives one collection, so without this reset the next mail would still carry the
  // archives of the one before.
  transfer().SendStat1.AddStat.clear();
  transfer().SendStat1.AttachFiles.clear();
  transfer().SendStat1.BodyTitle = "献立集[ " + S.SubTitle + " ]を送ります。";
  transfer().SendStat1.Subject = S.Name;
  transfer().SendStat1.ToAddress = S.ToAdr;
  transfer().SendStat1.ToName = S.ToName;
  // The summary holds its "=" separators even when the fields are empty, so it is never "" and
  // cannot be mistaken for a cancelled dialog.
  return TransferSummary(S);
}

std::string ShowTransferSettings(const std::string& Title, bool Week) {
  Dialogs::Request r;
  r.caption = "転送ファイルデ－タの設定";
  // The week flag overrides the title, which is then not used at all.
  r.text = Week ? std::string(WeekCollectionName) : Title;
  r.value = Week ? "1" : "0";
  const Dialogs::Answer a = screens::transferSettingsForm.ask(r);
  // An OK with an empty text looks the same to the caller as a cancel.
  return a.code == Dialogs::Ok ? a.text : std::string();
}

// ---------------------------------------------------------------- address book

std::vector<TMailAddress> MailAddressBookParse(const std::vector<std::string>& Lines) {
  std::vector<TMailAddress> book;
  for (const std::string& line : Lines) {
    if (txt::trimControls(line).empty()) continue;  // a blank line names nobody
    // Only the first "=" separates: "A=b=c" gives the name "A" and the address "b=c". The parts
    // are stored untrimmed, so blanks around the "=" belong to them.
    const std::size_t eq = txt::find(line, "=");
    if (eq == std::string::npos) book.emplace_back(line, std::string());
    else book.emplace_back(line.substr(0, eq), line.substr(eq + 1));
  }
  return book;
}

std::vector<TMailAddress> MailAddressBookRead(const std::string& FileName) {
  StrList lines;
  // A missing book is a normal state and gives the same empty result as an unreadable one.
  if (!FileIsThere(FileName)) return {};
  try {
    LoadTextFile(lines, FileName);
  } catch (const std::exception&) {
    return {};  // an unreadable book offers no names
  }
  return MailAddressBookParse(lines);
}

std::string MailAddressBookPath() {
  return syspath::fromSys(settingsdir::file(cp932::toUtf8(MailAddressBookFile)));
}

std::string MailAddressOf(const std::vector<TMailAddress>& Book, const std::string& Name) {
  // Names are compared exactly. Of duplicates the first wins, and an entry without an address
  // gives "" just as an unknown name does.
  for (const auto& [name, address] : Book)
    if (name == Name) return address;
  return {};
}

// ---------------------------------------------------------------- publishing

std::string PublishAccount() { return IniReadStr(kMailSection, "PublishAccount", ""); }
std::string PublishSiteName() { return IniReadStr(kMailSection, "PublishSite", ""); }

std::vector<std::string> AddressBookStartRows() {
  std::vector<std::string> rows;
  for (int i = 1; i <= 100; ++i) {
    std::string row = IniReadStr(kMailSection, "AddressRow" + std::to_string(i), "");
    // The rows have to be numbered without a gap: with rows 1, 2 and 4 set, only 1 and 2 are
    // returned.
    if (row.empty()) break;
    rows.push_back(std::move(row));
  }
  return rows;
}

bool IsPublishAddress(const std::string& Address, const std::string& Account) {
  // Every address begins with the empty text, so without the first test an unset account would
  // make each mail a publishing one.
  return !Account.empty() && txt::startsWithNoCase(Address, Account);
}

// Besides its arguments this reads the terms and the author from the transfer record, so the text
// follows the settings applied last.
std::vector<std::string> CollectionMailLines(const std::string& ArchivePath, bool Publishing) {
  const std::string archive = syspath::bareName(ArchivePath);
  std::vector<std::string> l;
  l.push_back("*..-------------- 内容の確認後、削除して下さい! -------------------------");
  l.push_back(Publishing ? "* 送信からサイトへの掲載の手順です。" : "*.. 送信の手順です。");
  l.push_back("1. メ－ルの内容をご確認後、送信して下さい。");
  if (Publishing) {
    l.push_back("  --------------------------------------------------　");
    l.push_back("  2. 当方で受信後,ウイルスのチェックと献立内容を確認します");
    l.push_back("  3. 献立が当サイトに適合すれば貴方様に確認のメ－ルを送ります。");
    l.push_back("  4. 貴方様からの許可のメ－ルを受信後、サイトに掲載します。");
    l.push_back("  　　 有難う御座いました。");
    l.push_back("-----------------------------------------------------------------..*");
    l.push_back("");
    // With no terms chosen KoukaiTermText gives "", which leaves an empty pair of brackets in this
    // sentence.
    l.push_back("献立集「" + archive + "」を「" + PublishSiteName() + "」に「" + KoukaiTermText(transfer().KsKoukai) +
                "」で掲載します。");
  } else {
    l.push_back("献立集「" + archive + "」を送ります。");
  }
  l.push_back("");
  l.push_back("            献立作成者＝ " + transfer().KsMaker);
  return l;
}

std::vector<std::string> CollectionMailFallbackLines(const std::string& ArchivePath, bool Publishing) {
  std::vector<std::string> l = CollectionMailLines(ArchivePath, Publishing);
  // The link carries no attachment, so the user is told the full path to attach by hand. The hint
  // goes between the two heading lines and step 1; both headings are pushed in either case, so
  // begin() + 2 is a valid position.
  if (Publishing) l.insert(l.begin() + 2, "   「" + ArchivePath + "」を添付ﾌｧｲﾙとして指定して下さい。");
  return l;
}

void MailMenuCollection(const std::string& ArchivePath) {
  // Decided once, so that the mail and the fallback text agree on the kind.
  const bool publishing = IsPublishAddress(transfer().SendStat1.ToAddress, PublishAccount());
  // Assigned rather than appended, so sending the same result again does not double the lines.
  transfer().SendStat1.AddStat = CollectionMailLines(ArchivePath, publishing);
  // Each "送信" of one result sends the archive once.
  if (std::find(transfer().SendStat1.AttachFiles.begin(), transfer().SendStat1.AttachFiles.end(), ArchivePath) == transfer().SendStat1.AttachFiles.end())
    transfer().SendStat1.AttachFiles.push_back(ArchivePath);
  // Also false when no recipient is set, so that case takes the fallback as well.
  if (transfer().SendStat1.SendStatusMail()) return;
  ShowInfoBox("送信は、失敗しました。\r\n別の方法で送信してみます。\r\nﾒ-ﾙﾌﾟﾛｸﾞﾗﾑは、Outlook Expressを\r\n  指定していて下さい。");
  std::string body;
  const std::vector<std::string> lines = CollectionMailFallbackLines(ArchivePath, publishing);
  for (std::size_t i = 0; i < lines.size(); ++i) body += (i ? "\r\n" : "") + lines[i];
  // Every part of the link is percent-encoded, so names with "&", "?", "#"
  // or "%" cannot change it.
  SendMailTo(transfer().SendStat1.ToAddress, "献立集", body);
}
