/*
 * Supplies the fixed till cashiers of the trade company, two set up with defaults and one
 * inactive. The list is built on the first call and shared by reference afterwards.
 */
#include "features/demo/domain/demo_seed.h"

namespace vt {

// The PIN is hashed together with the cashier's id, so the id given to hashPin must match the
// row's own id; changing one means changing the other.
const QList<PosCashier>& DemoSeed::posCashiers() {
  // The demonstration PINs: 1111, 2222 and 3333.
  static const QList<PosCashier> list{
      PosCashier{.id = QStringLiteral("pc-ana"),
                 .companyId = demoTradeId,
                 .name = QStringLiteral("Ana Shembulli"),
                 .employeeId = QStringLiteral("e1"),
                 .pinHash = PosCashier::hashPin(QStringLiteral("pc-ana"), QStringLiteral("1111"))},
      PosCashier{.id = QStringLiteral("pc-blerta"),
                 .companyId = demoTradeId,
                 .name = QStringLiteral("Blerta Krasniqi"),
                 .pinHash = PosCashier::hashPin(QStringLiteral("pc-blerta"), QStringLiteral("2222"))},
      PosCashier{.id = QStringLiteral("pc-dren"),
                 .companyId = demoTradeId,
                 .name = QStringLiteral("Dren Gashi"),
                 .pinHash = PosCashier::hashPin(QStringLiteral("pc-dren"), QStringLiteral("3333")),
                 .isActive = false},
  };
  return list;
}

}  // namespace vt
