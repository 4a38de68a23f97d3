// Mail with attachments, handed to the user's mail program so that the user
// sees the message before it goes out. The desktop way is "xdg-email" (started
// through the child runner, with an argument list); where that fails the
// message is written as an .eml file and opened, which mail programs show as
// a draft. Tests install a sender of their own. Texts are UTF-8.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace mail {

// A message never carries more attachments than this; the rest are dropped.
inline constexpr std::size_t MaxAttachments = 32;

struct Message {
  std::string toName;     // one recipient
  std::string toAddress;
  std::string subject;
  std::string body;       // lines ended by CR LF
  std::vector<std::string> attachments;  // file paths
};

using Sender = std::function<bool(const Message&)>;

// Hands the message to the installed sender, else to sendDesktop. Attachments
// beyond MaxAttachments are dropped first. True when a mail program has the
// message.
bool send(const Message& m);
// Installs a sender; an empty one puts the desktop sender back.
void setSender(Sender sender);

// The desktop sender: "xdg-email" with xdgEmailArgs; when it cannot be started
// or reports a failure, the .eml file in emlFolder ("" = the system's temporary
// folder) is written and opened as a link. False when neither worked.
bool sendDesktop(const Message& m, const std::string& emlFolder = {});

// The arguments for "xdg-email": subject, body, every attachment, and the
// address last. An address that could be read as an option is left out.
std::vector<std::string> xdgEmailArgs(const Message& m);

// The message as an unsent MIME mail (RFC 5322 headers, UTF-8 text and
// base64 attachments); false when an attachment cannot be read.
bool emlText(const Message& m, std::string& out);

}  // namespace mail
