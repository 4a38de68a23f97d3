// The escapes of the transfer file: every text a user can type is written so
// that it stays on its line and in its field, and reads back byte for byte.
// A field escapes "%", "=", "^" (no field can hold a block marker), CR, LF and
// a lead byte without its trail byte as "%" and two hex digits; a memo
// escapes "@" the same way and writes each CR LF as "@", the line end peers
// read. Only the escapes the writer makes are read back; any other "%" stays.
// Texts are CP932.
//
// Files of the old layout, which peers still write, escape nothing: their
// fields are read byte for byte and their memos only turn "@" back into CR LF.
// A file of this writer says so by a mark in its header (TransferHeaderLine),
// a field the old readers never look at; only such a file is unescaped.
#pragma once
#include <string>

std::string TransferFieldEncode(const std::string& Text);
std::string TransferFieldDecode(const std::string& Line);
std::string TransferMemoEncode(const std::string& Memo);
std::string TransferMemoDecode(const std::string& Line);

// The field or memo as a file of either layout holds it: unescaped when the
// file carries the writer's mark, else as the old layout wrote it.
std::string TransferFieldRead(const std::string& Line, bool Escaped);
std::string TransferMemoRead(const std::string& Line, bool Escaped);
