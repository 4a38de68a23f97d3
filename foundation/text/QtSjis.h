// The widget boundary: the program keeps CP932 bytes, Qt keeps UTF-16.
// Every text that enters or leaves a widget passes through these two.
#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace sj {

QString toQ(std::string_view sjis);
std::string fromQ(const QString& text);

}  // namespace sj
