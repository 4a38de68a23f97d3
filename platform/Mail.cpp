/*
 * Turns a message either into an argument list for xdg-email or into MIME text, and picks the way
 * it leaves. send trims the attachments and gives the copy to the installed sender, or to
 * sendDesktop when none is set. sendDesktop builds and writes the .eml text only after xdg-email
 * has failed, then opens that file as a link.
 */
#include "platform/Mail.h"

#include "platform/ChildRunner.h"
#include "platform/FileIo.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

namespace mail {
namespace {

Sender& installedSender() {
  // Built on the first call, so setSender also works while other globals are still being set up.
  static Sender s;
  return s;
}

Message capped(const Message& m) {
  Message c = m;
  if (c.attachments.size() > MaxAttachments) c.attachments.resize(MaxAttachments);
  return c;
}

// A header text: plain ASCII as it is, anything else as an RFC 2047 word.
std::string headerText(const std::string& s) {
  // A control character, such as a tab, also forces the encoded form. An empty text stays empty.
  bool ascii = true;
  for (unsigned char ch : s)
    if (ch >= 0x80 || ch < 0x20) ascii = false;
  if (ascii) return s;
  return "=?UTF-8?B?" + QByteArray::fromStdString(s).toBase64().toStdString() + "?=";
}

// Base64 in lines of 76 characters, each ended by CR LF.
std::string base64Lines(const std::string& data) {
  const std::string b = QByteArray::fromStdString(data).toBase64().toStdString();
  std::string out;
  // 60 bytes give 80 base64 characters, so one line of 76 and one of 4. Empty data gives no line.
  for (std::size_t i = 0; i < b.size(); i += 76) out += b.substr(i, 76) + "\r\n";
  return out;
}

// Removes CR and LF, so a header value stays one header.
std::string oneLine(std::string s) {
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

}  // namespace

std::vector<std::string> xdgEmailArgs(const Message& m) {
  std::vector<std::string> a = {"--utf8", "--subject", m.subject, "--body", m.body};
  const Message c = capped(m);
  for (const std::string& f : c.attachments) {
    a.push_back("--attach");
    a.push_back(f);
  }
  if (!m.toAddress.empty() && m.toAddress[0] != '-') a.push_back(m.toAddress);
  return a;
}

bool emlText(const Message& m, std::string& out) {
  // The underscore is not in the base64 alphabet, so no line of the encoded parts can be taken for
  // the boundary.
  const std::string boundary = "=_ortalin_" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
  const Message c = capped(m);
  std::string s;
  s += "X-Unsent: 1\r\n";
  if (!c.toAddress.empty()) {
    s += "To: ";
    if (!c.toName.empty()) s += headerText(oneLine(c.toName)) + " ";
    s += "<" + oneLine(c.toAddress) + ">\r\n";
  }
  s += "Subject: " + headerText(oneLine(c.subject)) + "\r\n";
  s += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toStdString() + "\r\n";
  s += "MIME-Version: 1.0\r\n";
  s += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  s += "--" + boundary + "\r\n";
  s += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
  s += base64Lines(c.body);
  for (const std::string& f : c.attachments) {
    std::string data;
    if (!fileio::readAll(f, data)) return false;
    const std::string name = QFileInfo(QString::fromStdString(f)).fileName().toStdString();
    s += "--" + boundary + "\r\n";
    s += "Content-Type: application/octet-stream; name=\"" + headerText(name) + "\"\r\n";
    s += "Content-Transfer-Encoding: base64\r\n";
    s += "Content-Disposition: attachment; filename=\"" + headerText(name) + "\"\r\n\r\n";
    s += base64Lines(data);
  }
  s += "--" + boundary + "--\r\n";
  // out is set only here; after an unreadable attachment it keeps what it held before.
  out = std::move(s);
  return true;
}

bool sendDesktop(const Message& m, const std::string& emlFolder) {
  if (child::run("xdg-email", xdgEmailArgs(m)).succeeded()) return true;
  std::string text;
  if (!emlText(m, text)) return false;
  const QString folder = emlFolder.empty() ? QDir::tempPath() : QString::fromStdString(emlFolder);
  // Milliseconds in the name keep drafts written shortly after each other apart.
  const QString file = folder + QStringLiteral("/mail-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmsszzz")) +
                       QStringLiteral(".eml");
  if (!fileio::writeAllAtomic(file.toStdString(), text)) return false;
  // Full encoding turns a blank in the folder name into %20, so the link stays one word.
  return child::openLink(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded).toStdString());
}

bool send(const Message& m) {
  // Capping here means that an installed sender, too, gets at most MaxAttachments files.
  const Message c = capped(m);
  const Sender& s = installedSender();
  return s ? s(c) : sendDesktop(c);
}

void setSender(Sender sender) { installedSender() = std::move(sender); }

}  // namespace mail
