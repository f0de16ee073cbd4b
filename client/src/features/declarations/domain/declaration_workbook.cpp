#include "features/declarations/domain/declaration_workbook.h"

#include <QRegularExpression>

namespace vt {

XlsxSheet declarationSheet(const Declaration& declaration) {
  const QString code = codeOf(declaration.type);
  const QString dot = QStringLiteral(" · ");
  XlsxSheet sheet{.name = code,
                  .rows = {{code + dot + declaration.companyName + dot + declaration.period, QVariant()}},
                  .headerRows = 1,
                  .merges = {},
                  .colWidths = {{1, 44.0}, {2, 16.0}}};
  // Counts and rates are written as floating-point numbers too, so every
  // amount shows two decimals.
  for (const auto& [label, amount] : declaration.boxes) sheet.rows.append({label, QVariant(double(amount))});
  sheet.rows.append({QString::fromUtf8("Totali për pagesë"), QVariant(double(declaration.total))});
  return sheet;
}

QString declarationFileName(const Declaration& declaration) {
  static const QRegularExpression others(QStringLiteral("[^A-Za-z0-9_]+"));
  QString name = declaration.companyName;
  name.replace(others, QStringLiteral("_"));
  return codeOf(declaration.type) + QLatin1Char('-') + name + QLatin1Char('-') + declaration.period;
}

}  // namespace vt
