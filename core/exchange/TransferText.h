// The escapes of the transfer file: every text a user can type is written so
// that it stays on its line and in its field, and reads back byte for byte.
// A field escapes "%", "=", "^" (no field can hold a block marker), CR, LF and
// a lead byte without its trail byte as "%" and two hex digits; a memo
// escapes "@" the same way and writes each CR LF as "@", the line end peers
// read. Only the escapes the writer makes are read back; any other "%" stays.
// Texts are CP932.
#pragma once
#include <string>

std::string TransferFieldEncode(const std::string& Text);
std::string TransferFieldDecode(const std::string& Line);
std::string TransferMemoEncode(const std::string& Memo);
std::string TransferMemoDecode(const std::string& Line);
