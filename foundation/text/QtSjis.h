// The widget boundary: the program keeps CP932 bytes, Qt keeps UTF-16.
// Every text that enters or leaves a widget passes through these two.
#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace sj {

QString toQ(std::string_view sjis);
std::string fromQ(const QString& text);

// The one printable ASCII character a key typed, or 0: a full-width digit,
// sign or point ("５", "－", "．", as a Japanese keyboard types them in
// full-width mode) is read as its half-width form (ToHalfWidth).
char typedKey(const QString& text);

}  // namespace sj
