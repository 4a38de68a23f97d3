#include "foundation/text/QtSjis.h"

#include "platform/Cp932.h"

namespace sj {

QString toQ(std::string_view sjis) {
  const std::string u8 = cp932::toUtf8(sjis);
  return QString::fromUtf8(u8.data(), static_cast<qsizetype>(u8.size()));
}

std::string fromQ(const QString& text) {
  const QByteArray u8 = text.toUtf8();
  return cp932::fromUtf8(std::string_view(u8.constData(), static_cast<size_t>(u8.size())));
}

}  // namespace sj
