#include "features/books/domain/book_upload.h"

#include "features/invoices/domain/gross_lines.h"
#include "platform/tables/imported_values.h"
#include "platform/tables/table_header.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

// The first alias that any heading matches wins, so that a running "Nr."
// column is not taken for the invoice number when the list names it.
std::optional<int> columnOf(const ImportedTable& table, const QStringList& aliases) {
  for (const QString& alias : aliases) {
    if (const std::optional<int> column = table.column({alias})) return column;
  }
  return std::nullopt;
}

QString cellOf(const QStringList& row, std::optional<int> column) {
  if (!column || *column >= row.size()) return {};
  return row[*column].trimmed();
}

// A blank cell reads 0; a written one that is not whole cents, nothing.
std::optional<double> amountOf(const QStringList& row, std::optional<int> column) {
  const QString text = cellOf(row, column);
  if (text.isEmpty()) return 0.0;
  return parseImportedAmount(text);
}

QString rateName(VatRate rate) {
  switch (rate) {
    case VatRate::standard:
      return QStringLiteral("standard");
    case VatRate::reduced:
      return QStringLiteral("reduced");
    case VatRate::zero:
      return QStringLiteral("zero");
    case VatRate::exempt:
      break;
  }
  return QStringLiteral("exempt");
}

}  // namespace

UploadedRows readUploadedRows(const ImportedTable& file, BookKind kind, bool vatRegistered, const QDate& first,
                              const QDate& last) {
  static const QList<QStringList> fields{
      {"data", "date", "datum"},
      {"numri i fatures", "nr i fatures", "nr fatures", "fatura", "numri", "number", "broj", "nr"},
      {"emri", "partneri", "blerësi", "bleresi", "shitësi", "shitesi", "name", "naziv"},
      {"nui", "numri fiskal", "nf", "fiskal"},
      {"tvsh nr", "numri i tvsh", "nr tvsh", "vat number", "pdv"},
      {"baza 18", "18", "shitjet 18", "blerjet 18", "standard"},
      {"baza 8", "8", "shitjet 8", "blerjet 8", "reduced"},
      {"liruara", "te liruara", "pa tvsh", "exempt", "oslobodjeno"},
      {"gjithsej", "total", "ukupno", "shuma"},
  };
  UploadedRows result;
  const std::optional<ImportedTable> headed = underHeaderNaming(file, fields);
  const std::optional<int> date = headed ? columnOf(*headed, fields[0]) : std::nullopt;
  if (!date) {
    result.undated.append(noColumnsIn(QStringLiteral("Data")));
    return result;
  }
  const ImportedTable& table = *headed;
  const auto number = columnOf(table, fields[1]);
  const auto name = columnOf(table, fields[2]);
  const auto nui = columnOf(table, fields[3]);
  const auto vatNumber = columnOf(table, fields[4]);
  const auto standard = columnOf(table, fields[5]);
  const auto reduced = columnOf(table, fields[6]);
  const auto exempt = columnOf(table, fields[7]);
  const auto total = columnOf(table, fields[8]);
  const bool totalOnly = !standard && !reduced && !exempt;
  const bool sales = kind == BookKind::sales;
  if (totalOnly && !total) {
    result.undated.append(noColumnsIn(QStringLiteral("Gjithsej")));
    return result;
  }

  for (qsizetype i = 0; i < table.rows.size(); ++i) {
    const QStringList& row = table.rows[i];
    const QString dateText = cellOf(row, date);
    const std::optional<QDate> day = parseImportedDate(dateText);
    if (!day) {
      result.undated.append({.row = table.lineOf(i),
                             .reason = dateText.isEmpty() ? LeftOutRow::Reason::missing : LeftOutRow::Reason::notADate,
                             .header = table.headers.value(*date),
                             .text = dateText});
      continue;
    }
    if (*day < first || *day > last) {
      ++result.outside;
      continue;
    }
    const QString id = QStringLiteral("u%1").arg(i);
    Partner partner;
    partner.id = id;
    partner.name = cellOf(row, name);
    partner.nui = cellOf(row, nui);
    partner.vatNumber = cellOf(row, vatNumber);

    QList<std::pair<double, VatRate>> amounts;
    // A total with VAT in it is kept to the cent (linesForGross).
    std::optional<double> grossTotal;
    std::optional<int> unreadable;
    const auto read = [&](std::optional<int> column) {
      const std::optional<double> amount = amountOf(row, column);
      if (!amount && !unreadable) unreadable = column;
      return amount.value_or(0.0);
    };
    if (totalOnly) {
      const double amount = read(total);
      if (vatRegistered)
        grossTotal = amount;
      else
        amounts.append({amount, VatRate::exempt});
    } else {
      amounts = {{read(standard), VatRate::standard},
                 {read(reduced), VatRate::reduced},
                 {read(exempt), VatRate::exempt}};
    }
    if (unreadable) {
      result.leftOut.append(LeftOutRow::unreadableNumber(table.lineOf(i), table.headers.value(*unreadable),
                                                         cellOf(row, unreadable)));
      continue;
    }
    Invoice invoice;
    invoice.id = id;
    invoice.kind = sales ? InvoiceKind::sale : InvoiceKind::purchase;
    invoice.number = cellOf(row, number);
    invoice.supplierNumber = invoice.number;
    invoice.partnerId = id;
    invoice.partnerName = partner.name;
    invoice.date = *day;
    invoice.dueDate = *day;
    invoice.status = InvoiceStatus::issued;
    const QString account = sales ? QStringLiteral("7000") : QStringLiteral("5900");
    for (const auto& [amount, rate] : amounts) {
      if (amount == 0.0) continue;
      invoice.lines.push_back(InvoiceLine{.id = id + QLatin1Char('_') + rateName(rate),
                                          .quantity = 1,
                                          .unitPrice = amount,
                                          .vatRate = rate,
                                          .account = account});
    }
    if (grossTotal && *grossTotal != 0.0) {
      const InvoiceLine line{.id = id + QLatin1Char('_') + rateName(VatRate::standard),
                             .quantity = 1,
                             .vatRate = VatRate::standard,
                             .account = account};
      for (InvoiceLine& part : linesForGross(line, *grossTotal, *grossTotal)) {
        if (part.id != line.id) part.id = id + QStringLiteral("_rounding");
        invoice.lines.push_back(std::move(part));
      }
    }
    result.partners.append(std::move(partner));
    result.invoices.append(std::move(invoice));
  }
  return result;
}

}  // namespace vt
