// TSendStat: a mail with the archive of a menu collection and, when asked, a
// few lines about the system it was sent from. The message goes to the user's
// mail program (platform/Mail.h), which shows it before it is sent.
#pragma once
#include <string>
#include <vector>

struct TStat {
  bool OSName = false;    // the system's name and version
  bool TotalPys = false;  // physical memory
  bool AvailPys = false;  // free physical memory
  bool TotalVtl = false;  // memory with the swap space
  bool AvailVtl = false;  // free memory with the free swap space
};

class TSendStat {
 public:
  // CP932 texts; AttachFiles holds CP932 paths.
  std::string ToName, ToAddress, Subject, BodyTitle, FileVer;
  TStat Status;
  std::vector<std::string> AddStat;
  std::vector<std::string> AttachFiles;

  // The body: BodyTitle (when set), one entry per status item (its heading,
  // CR LF, two blanks, the value, CR LF), then the AddStat lines, joined by
  // CR LF. The version entry is always there.
  std::string StatusBody() const;
  // Sends StatusBody().
  bool SendStatusMail();
  // False at once without ToAddress; else the mail with one recipient and at
  // most 32 of AttachFiles goes to the mail program. True when it has it.
  bool SendMail(const std::string& Body);
};

// The system's own name and version ("Debian GNU/Linux 12 (bookworm) [6.1.0]").
std::string OSVersionText();

// The one mail component of the transfer settings is the transfer record's
// SendStat1 (KtensouNameSet.h).
