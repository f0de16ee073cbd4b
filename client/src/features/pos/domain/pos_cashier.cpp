#include "features/pos/domain/pos_cashier.h"

#include <QCryptographicHash>

#include "platform/config/build_config.h"

namespace vt {

QString PosCashier::hashPin(const QString& cashierId, const QString& pin) {
  const QByteArray input = QByteArrayLiteral(VANTOREL_POS_PIN_SALT) + cashierId.toUtf8() + ':' + pin.toUtf8();
  return QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Sha256).toHex());
}

PosCashier PosCashier::copyWith(std::optional<bool> active) const {
  PosCashier copy = *this;
  if (active) copy.isActive = *active;
  return copy;
}

}  // namespace vt
