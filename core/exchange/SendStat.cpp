/*
 * Composes a mail from a title, optional facts about the system and extra lines, and hands it to
 * the user's mail program. SendStatusMail builds the body with StatusBody and passes it to
 * SendMail, which can also be called with a body of its own. The texts are kept in CP932 and
 * converted to UTF-8 only on handing over.
 */
#include "core/exchange/SendStat.h"

#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/Mail.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

#include <QSysInfo>
#include <algorithm>
#include <map>

namespace {

// The values of /proc/meminfo in KB by name; empty where it cannot be read.
std::map<std::string, long long> memInfo() {
  std::map<std::string, long long> m;
  std::string text;
  if (!fileio::readAll("/proc/meminfo", text)) return m;
  for (const std::string& line : txt::splitLines(text)) {
    const auto parts = txt::split(line, ':');
    if (parts.size() < 2) continue;
    std::string_view v = txt::trimSpace(parts[1]);
    // "MemTotal: 16000 kB" is stored as 16000; a value that is no whole number is skipped.
    if (v.size() > 3 && v.substr(v.size() - 3) == " kB") v.remove_suffix(3);
    if (auto n = txt::parseInteger(txt::trimSpace(v))) m[std::string(parts[0])] = *n;
  }
  return m;
}

std::string kbText(long long kb) { return std::to_string(kb) + "kbyte"; }

}  // namespace

std::string OSVersionText() {
  std::string s = QSysInfo::prettyProductName().toStdString();
  const std::string kernel = QSysInfo::kernelVersion().toStdString();
  if (!kernel.empty()) s += " [" + kernel + "]";
  // Qt gives UTF-8, while the body this goes into is CP932.
  return cp932::fromUtf8(s);
}

std::string TSendStat::StatusBody() const {
  std::vector<std::string> items;
  if (!BodyTitle.empty()) items.push_back(BodyTitle);
  auto entry = [&](const char* heading, const std::string& value) {
    items.push_back(std::string(heading) + "\r\n  " + value + "\r\n");
  };
  entry("【バージョン】", FileVer);
  if (Status.OSName) entry("【OSの種類】", OSVersionText());
  if (Status.TotalPys || Status.AvailPys || Status.TotalVtl || Status.AvailVtl) {
    // Not const, because m[...] adds a missing name with 0. An unreadable source therefore shows
    // as "0kbyte" and does not fail.
    auto m = memInfo();
    if (Status.TotalPys) entry("【物理メモリ】", kbText(m["MemTotal"]));
    if (Status.AvailPys) entry("【空きメモリ】", kbText(m["MemAvailable"]));
    // Physical memory plus swap: 8000 and 2000 give "10000kbyte".
    if (Status.TotalVtl) entry("【利用可能仮想メモリ】", kbText(m["MemTotal"] + m["SwapTotal"]));
    if (Status.AvailVtl) entry("【仮想メモリの空き】", kbText(m["MemAvailable"] + m["SwapFree"]));
  }
  items.insert(items.end(), AddStat.begin(), AddStat.end());
  std::string body;
  // The status entries already end in CR LF, so the joining one leaves a blank line after each.
  for (std::size_t i = 0; i < items.size(); ++i) body += (i ? "\r\n" : "") + items[i];
  return body;
}

bool TSendStat::SendStatusMail() { return SendMail(StatusBody()); }

bool TSendStat::SendMail(const std::string& Body) {
  if (ToAddress.empty()) return false;
  mail::Message m;
  m.toName = cp932::toUtf8(ToName);
  m.toAddress = cp932::toUtf8(ToAddress);
  m.subject = cp932::toUtf8(Subject);
  m.body = cp932::toUtf8(Body);
  // Attachments beyond the limit are left out, and the mail still goes with the first ones.
  const std::size_t n = std::min(AttachFiles.size(), mail::MaxAttachments);
  for (std::size_t i = 0; i < n; ++i) m.attachments.push_back(syspath::toSys(AttachFiles[i]));
  return mail::send(m);
}
