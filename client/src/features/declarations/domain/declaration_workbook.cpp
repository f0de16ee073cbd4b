#include "features/declarations/domain/declaration_workbook.h"

#include <QRegularExpression>

namespace vt {

XlsxSheet declarationSheet(const Declaration& declaration) {
  return heldSheet([&declaration](XlsxSheetSink& out) { writeDeclarationSheet(out, declaration); });
}

void writeDeclarationSheet(XlsxSheetSink& out, const Declaration& declaration) {
  const QString code = codeOf(declaration.type);
  const QString dot = QStringLiteral(" · ");
  out.beginSheet({.name = code,
                  .rows = {{code + dot + declaration.companyName + dot + declaration.period, QVariant()}},
                  .headerRows = 1,
                  .merges = {},
                  .colWidths = {{1, 44.0}, {2, 16.0}}});
  // Counts and rates are written as floating-point numbers too, so every
  // amount shows two decimals.
  for (const auto& [label, amount] : declaration.boxes) out.addRow({label, QVariant(double(amount))});
  out.addRow({QString::fromUtf8("Totali për pagesë"), QVariant(double(declaration.total))});
}

QString declarationFileName(const Declaration& declaration) {
  static const QRegularExpression others(QStringLiteral("[^A-Za-z0-9_]+"));
  QString name = declaration.companyName;
  name.replace(others, QStringLiteral("_"));
  return codeOf(declaration.type) + QLatin1Char('-') + name + QLatin1Char('-') + declaration.period;
}

}  // namespace vt
