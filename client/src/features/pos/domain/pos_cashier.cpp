#include "features/pos/domain/pos_cashier.h"

#include <QCryptographicHash>

namespace vt {

namespace {

// The digest format's salt, the same the server digests and checks with
// (pos.pin_salt). Digests of earlier builds were made with another; they
// still match until the PIN is set again.
constexpr char kPinSalt[] = "quibmesh:";
constexpr char kEarlierPinSalt[] = "arkatari:";

QString digest(const char* salt, const QString& cashierId, const QString& pin) {
  const QByteArray input = QByteArray(salt) + cashierId.toUtf8() + ':' + pin.toUtf8();
  return QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Sha256).toHex());
}

}  // namespace

QString PosCashier::hashPin(const QString& cashierId, const QString& pin) { return digest(kPinSalt, cashierId, pin); }

bool PosCashier::pinMatches(const QString& cashierId, const QString& pin, const QString& stored) {
  return !stored.isEmpty() &&
         (stored == digest(kPinSalt, cashierId, pin) || stored == digest(kEarlierPinSalt, cashierId, pin));
}

PosCashier PosCashier::copyWith(std::optional<bool> active) const {
  PosCashier copy = *this;
  if (active) copy.isActive = *active;
  return copy;
}

}  // namespace vt
