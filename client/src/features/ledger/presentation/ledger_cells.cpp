/*
 * Supplies the shared fonts of the ledger's cells and the lookup from account code to name. Each
 * is a function-local static, made at the first call and kept for the life of the program, so
 * drawing a cell builds nothing anew.
 */
#include "features/ledger/presentation/ledger_cells.h"

#include <QHash>

#include "features/ledger/domain/kosovo_chart.h"
#include "platform/theme/app_fonts.h"

namespace vt::ledger_cells {

const QFont& mono() {
  static const QFont font = monoFont(13.5);
  return font;
}

const QFont& monoStrong() {
  static const QFont font = monoFont(13.5, 600);
  return font;
}

const QFont& body() {
  static const QFont font = interFont(12.5);
  return font;
}

const QFont& heading() {
  static const QFont font = interFont(13.5, 600);
  return font;
}

const QFont& pill() {
  static const QFont font = interFont(12, 600);
  return font;
}

QString accountName(const QString& code, const QString& otherwise) {
  static const QHash<QString, QString> names = [] {
    QHash<QString, QString> byCode;
    // Goes over all accounts, so header codes are found as well.
    for (const Account& account : KosovoChart::accounts()) byCode.insert(account.code, account.name);
    return byCode;
  }();
  const auto found = names.constFind(code);
  return found == names.constEnd() ? otherwise : *found;
}

}  // namespace vt::ledger_cells
