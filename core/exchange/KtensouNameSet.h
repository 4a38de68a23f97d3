// The description of a menu collection (transfer settings): the values the
// settings dialog (forms/KtensouNameSetF.h) hands over, the transfer record
// that packing, import and the HTML page read, the summary written into the
// transfer file's header, the address book "mailadr.txt", and the mail of a
// packed collection. Texts are CP932.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/exchange/SendStat.h"
#include "platform/State.h"

// --- what the dialog hands over on OK ------------------------------------
struct TTransferSettings {
  std::string Name;      // "献立集名称"
  std::string Maker;     // "作成者"
  double Date = 0;       // "作成日"
  std::string SubTitle;  // "サブタイトル"
  std::vector<std::string> Message;  // "コメント": the author's message
  bool MakeHtm = false;  // "MakehtmCk"
  bool MailDsp = false;  // "MaildspCk"
  int Koukai = -1;       // publication terms, -1 none chosen
  std::string FromName, FromAdr;
  std::string ToName, ToAdr;
  std::string PictureName;  // the author picture's file, "" none
  bool Week = false;        // a weekly collection
};

// The publication terms by index.
inline constexpr const char* KoukaiTerms[] = {"自由に", "著作権有り", "有料です"};
std::string KoukaiTermText(int Index);  // "" outside the table

inline constexpr char TransferIniSection[] = "KtensouNameSetF";
inline constexpr char DefaultPictureName[] = "pemo4.jpg";
inline constexpr char DefaultGreeting[] = " * ミナさ-んお元気ですか！ * ";
inline constexpr char WeekCollectionName[] = "週間献立表";

// --- the transfer record -----------------------------------------------------

// The archive file, work folder and list file of one archive run.
struct TKLZHFnameRec {
  std::string ArcFile;
  std::string WorkDir;
  std::string ListFile;
};

// One menu collection on its way out or in: its description, the mail
// component, the lines of the transfer file with its blocks, and the archive
// run. Owned by the menu collections (core/exchange); written by the settings
// on OK (TransferSettingsApply, KtensouNameSet.cpp), the import
// (KonTensouLoad.cpp) and the packing (KonTensou.cpp). Valid from the
// program's start, reset with every record of the program's state.
struct TTransfer {
  // The description: set on OK of the settings (TransferSettingsApply), and
  // the first five from the header of an imported file (TransferHeaderRead);
  // read by the packing, the HTML page, the import form and the mail.
  std::string KsName, KsMaker, KsDateStr, KsSubTitle, KsFromAdr, KsToAdr;
  bool KsMakeHtm = false, KsMailDsp = false;
  int KsKoukai = -1;  // the publication terms (KoukaiTerms), -1 none chosen
  std::string KsPictureName = DefaultPictureName;  // "pemo4.jpg" when none was chosen
  std::vector<std::string> KsMessage;              // never empty after OK
  // The one mail component of the transfer settings, every status flag off:
  // prepared on OK (lines and attachments cleared, body title, subject,
  // recipient), sent by the mail of a packed collection.
  TSendStat SendStat1;
  // The lines of the loaded transfer file, and the line of each block's
  // marker in block order: loaded by the import (TransferArchiveLoad,
  // TransferBlocksFind), read by its block reads until the next import.
  std::vector<std::string> TransferLines;
  std::vector<std::size_t> TransferBlockPos;
  // The archive, work folder and list file of the last archive run: set by
  // PrepareArchiveWork (KonTensou.h) before a pack or an unpack, read by the
  // helper run, the result dialog and the import form.
  TKLZHFnameRec KLZHFname;
};
// The block finding reads the lines one by one: the accessor is inline.
inline TTransfer& transfer() { return state::owned<TTransfer>("TTransfer"); }

// The summary "name=author=date=sub-title=sender=weekon|weekoff". The header
// is split at "=" when it is read back, so the name, the author, the sub-title
// and the sender are escaped as the transfer file's fields (TransferText.h).
std::string TransferSummary(const TTransferSettings& S);

// On OK: the transfer record's description, the mail component prepared (lines and
// attachments cleared, body title, subject, recipient); returns the summary.
std::string TransferSettingsApply(const TTransferSettings& S);

// The settings dialog for a collection of the title (the name starts as
// "週間献立表" with the week flag). The summary, "" when cancelled (also when
// no dialog is installed). Asks the dialog service (form "KtensouNameSetF",
// text: the starting name, value: "1" for the week flag).
std::string ShowTransferSettings(const std::string& Title, bool Week);

// --- the address book ------------------------------------------------------
// "mailadr.txt" in the settings folder (beside the program): one "name=address" a line. A line without
// "=" gives a name without an address; the address is all after the first "=".
// Blank lines are no entries.
inline constexpr char MailAddressBookFile[] = "mailadr.txt";
using TMailAddress = std::pair<std::string, std::string>;
std::vector<TMailAddress> MailAddressBookParse(const std::vector<std::string>& Lines);
std::vector<TMailAddress> MailAddressBookRead(const std::string& FileName);
std::string MailAddressBookPath();  // the CP932 path of "mailadr.txt"
// The address of the first entry named Name, "" when none.
std::string MailAddressOf(const std::vector<TMailAddress>& Book, const std::string& Name);

// --- settings of the publishing service (section "Mail"), empty by default ---
std::string PublishAccount();   // "PublishAccount": the account part of its submission address
std::string PublishSiteName();  // "PublishSite"
// "AddressRow1", "AddressRow2", ...: the rows the address book editor starts
// from when there is no address book yet.
std::vector<std::string> AddressBookStartRows();

// True when Address begins with the publishing account; an empty account
// matches no address.
bool IsPublishAddress(const std::string& Address, const std::string& Account);

// The lines of the mail of a packed collection, and the link text of the
// fallback (the attachment hint inserted for publishing).
std::vector<std::string> CollectionMailLines(const std::string& ArchivePath, bool Publishing);
std::vector<std::string> CollectionMailFallbackLines(const std::string& ArchivePath, bool Publishing);

// Mails the archive to the recipient of the settings; where the mail program
// cannot take it, says so and opens a "mailto:" link with the text instead.
void MailMenuCollection(const std::string& ArchivePath);
