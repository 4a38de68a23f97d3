#include "foundation/text/QtSjis.h"

#include "foundation/text/PMoji.h"
#include "platform/Cp932.h"

namespace sj {

QString toQ(std::string_view sjis) {
  // By the tables when every character maps both ways (the screens convert
  // thousands of texts at a time), else through the converter, which also
  // stands for the bytes that are no character.
  thread_local std::string u8;
  if (!cp932::toUtf8Exact(sjis, u8)) u8 = cp932::toUtf8(sjis);
  return QString::fromUtf8(u8.data(), static_cast<qsizetype>(u8.size()));
}

std::string fromQ(const QString& text) {
  const QByteArray u8 = text.toUtf8();
  return cp932::fromUtf8(std::string_view(u8.constData(), static_cast<size_t>(u8.size())));
}

char typedKey(const QString& text) {
  if (text.size() != 1) return 0;
  const std::string half = ToHalfWidth(fromQ(text));
  if (half.size() != 1 || half[0] <= 0x20 || half[0] >= 0x7F) return 0;
  return half[0];
}

}  // namespace sj
