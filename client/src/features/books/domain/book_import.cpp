#include "features/books/domain/book_import.h"

#include <QHash>
#include <QUuid>

#include "features/invoices/domain/gross_lines.h"

#include "platform/tables/imported_values.h"
#include "platform/utils/id.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

QString fold(const QString& text) { return ImportedTable::fold(text); }

bool isHeadingCell(const QString& cell) {
  const QString folded = fold(cell);
  return folded.contains(QLatin1String("numriifatur")) || folded.contains(QLatin1String("nrifatur")) ||
         folded == QLatin1String("numrifatures");
}

bool hasHeadingCell(const QStringList& row) { return std::any_of(row.begin(), row.end(), isHeadingCell); }

// -1 for the table's header row, the data row's index otherwise.
std::optional<int> headingRow(const ImportedTable& table) {
  if (hasHeadingCell(table.headers)) return -1;
  for (int i = 0; i < table.rows.size(); ++i) {
    if (hasHeadingCell(table.rows[i])) return i;
  }
  return std::nullopt;
}

const QStringList& rowAt(const ImportedTable& table, int index) {
  return index < 0 ? table.headers : table.rows[index];
}

bool containsAny(const QString& text, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* word) { return text.contains(QLatin1String(word)); });
}

// The same row of a company's book always makes the same document, so that
// a run repeated after a failure half-way writes it and its entry again
// instead of a second one.
QString documentId(const QString& companyId, const QString& numberKey) {
  static const QUuid space(QStringLiteral("3e441122-13bc-48d9-ba0a-3b241e30acc8"));
  return QUuid::createUuidV5(space, companyId + QChar(0x1F) + numberKey).toString(QUuid::WithoutBraces);
}

bool isVatLabel(const QString& combined) {
  return combined.contains(QLatin1String("totaliitvsh")) || combined.startsWith(QLatin1String("tvsh")) ||
         (combined.contains(QLatin1String("tvshse")) && !containsAny(combined, {"shitjet", "blerjet"}));
}

// An "8" that is not the end of "18", followed by "%" or the label's end.
bool hasEightPercent(const QString& label) {
  for (qsizetype i = 0; i < label.size(); ++i) {
    if (label[i] != QLatin1Char('8')) continue;
    if (i > 0 && label[i - 1] == QLatin1Char('1')) continue;
    if (i + 1 == label.size() || label[i + 1] == QLatin1Char('%')) return true;
  }
  return false;
}

struct Labels {
  QString own;
  QString combined;
};

// A column of totals repeats amounts of other columns. Adjustments,
// reverse charge, farmers and box numbers are judged by the column's own
// heading: the tax office's purchase book names adjustments in the group
// heading above its ordinary 18 % and 8 % columns.
bool isTotal(const Labels& l) { return l.own.contains(QLatin1String("totali")); }

bool isVat(const Labels& l) { return isVatLabel(l.combined) || isVatLabel(l.own); }

bool isStandard(const Labels& l) {
  return l.combined.contains(QLatin1String("18")) && !isVat(l) && !isTotal(l) &&
         !containsAny(l.own, {"rregullim", "ngarkes", "kutise"});
}

bool isReduced(const Labels& l) {
  return !l.combined.contains(QLatin1String("18")) && hasEightPercent(l.combined) && !isVat(l) &&
         !isTotal(l) && !containsAny(l.own, {"rregullim", "fermer", "kutise"});
}

bool isZero(const Labels& l) {
  return containsAny(l.own, {"jashtevendit", "eksport", "0%"}) && !l.combined.contains(QLatin1String("18")) &&
         !isTotal(l);
}

bool isExempt(const Labels& l) {
  return !isZero(l) && !isTotal(l) && containsAny(l.combined, {"liruar", "patvsh", "jotezbritshme"}) &&
         !containsAny(l.combined, {"18", "8%"});
}

template <typename Test>
std::optional<int> firstColumn(const QList<Labels>& labels, Test test) {
  for (int j = 0; j < labels.size(); ++j) {
    if (test(labels[j].own)) return j;
  }
  return std::nullopt;
}

template <typename Test>
QList<int> columnsWhere(const QList<Labels>& labels, Test test) {
  QList<int> columns;
  for (int j = 0; j < labels.size(); ++j) {
    if (test(labels[j])) columns.append(j);
  }
  return columns;
}

QString digitsOf(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  }
  return digits;
}

QString cellOf(const QStringList& row, std::optional<int> column) {
  if (!column || *column >= row.size()) return {};
  return row[*column].trimmed();
}

// The cells of `columns` read as amounts, blank ones as 0; the first cell
// that is not an amount when there is one.
struct RowSum {
  double sum = 0;
  std::optional<int> unreadable;
};

RowSum sumOf(const QStringList& row, const QList<int>& columns) {
  RowSum out;
  for (int column : columns) {
    const QString text = cellOf(row, column);
    if (text.isEmpty()) continue;
    const std::optional<double> amount = parseImportedAmount(text);
    if (!amount) {
      out.unreadable = column;
      return out;
    }
    out.sum += *amount;
  }
  return out;
}

}  // namespace

QString BookImport::nameKey(const QString& name) {
  QString key;
  key.reserve(name.size());
  for (QChar c : name.toLower()) {
    if (c == QChar(0x00EB)) c = QLatin1Char('e');
    if (c == QChar(0x00E7)) c = QLatin1Char('c');
    if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) key += c;
  }
  return key;
}

QString BookImport::numberKey(BookKind kind, const QString& partnerId, const QString& partnerName,
                              const QString& number) {
  if (kind == BookKind::sales) return number;
  const QString supplier = partnerId.isEmpty() ? QStringLiteral("n:") + nameKey(partnerName)
                                               : QStringLiteral("p:") + partnerId;
  return supplier + QChar(0x1F) + number;
}

QSet<QString> BookImport::knownNumbers(BookKind kind, const QList<Invoice>& invoices) {
  QSet<QString> known;
  const InvoiceKind wanted = kind == BookKind::sales ? InvoiceKind::sale : InvoiceKind::purchase;
  for (const Invoice& invoice : invoices) {
    if (invoice.kind != wanted) continue;
    const QString& number = kind == BookKind::sales ? invoice.number : invoice.supplierNumber;
    if (!number.isEmpty()) known.insert(numberKey(kind, invoice.partnerId, invoice.partnerName, number));
  }
  return known;
}

BookOnFile BookImport::knownDocuments(BookKind kind, const QList<Invoice>& invoices) {
  BookOnFile known{.numbers = knownNumbers(kind, invoices), .ids = {}};
  for (const Invoice& invoice : invoices) known.ids.insert(invoice.id);
  return known;
}

BookImportResult BookImport::parse(const ImportedTable& table, const QString& companyId, const BookOnFile& known,
                                   const QList<Partner>& partners, BookKind kind, bool vat) {
  BookImportResult result;
  using Reason = LeftOutRow::Reason;
  const std::optional<int> heading = headingRow(table);
  if (!heading) {
    // No row names the invoice numbers: no row can give an invoice.
    for (qsizetype r = 0; r < table.rows.size(); ++r)
      result.leftOut.append(
          {.row = table.lineOf(r), .reason = Reason::missing, .header = QStringLiteral("Numri i faturës")});
    return result;
  }
  const QStringList& headingCells = rowAt(table, *heading);
  const QStringList* groupRow = *heading >= 0 ? &rowAt(table, *heading - 1) : nullptr;

  QList<Labels> labels;
  // Each column's heading as the file writes it, for the rows left out.
  QStringList captions;
  QString group;
  for (int j = 0; j < headingCells.size(); ++j) {
    if (groupRow != nullptr && j < groupRow->size() && !(*groupRow)[j].trimmed().isEmpty()) {
      group = (*groupRow)[j].trimmed();
    }
    const QString cell = headingCells[j].trimmed();
    labels.append({fold(cell.isEmpty() ? group : cell), fold(group + QLatin1Char(' ') + cell)});
    captions.append(cell.isEmpty() || group.isEmpty() ? (cell.isEmpty() ? group : cell)
                                                      : cell + QStringLiteral(" (") + group + u')');
  }
  const auto caption = [&captions](std::optional<int> column) { return captions.value(column.value_or(-1)); };

  const auto dateColumn = firstColumn(labels, [](const QString& l) {
    return l.startsWith(QLatin1String("data")) || l == QLatin1String("datum") || l == QLatin1String("date");
  });
  const auto numberColumn = firstColumn(labels, [](const QString& l) {
    return l.contains(QLatin1String("numriifatur")) || l.contains(QLatin1String("nrifatur")) ||
           l == QLatin1String("numrifatures");
  });
  const auto nameColumn = firstColumn(labels, [](const QString& l) { return l.startsWith(QLatin1String("emri")); });
  const auto identityColumn = firstColumn(labels, [](const QString& l) {
    return containsAny(l, {"nui", "numrifiskal", "nrfiskal"}) || l == QLatin1String("nf");
  });
  const auto vatColumn =
      firstColumn(labels, [](const QString& l) { return containsAny(l, {"numriitvsh", "nrtvsh", "numritvsh"}); });
  const auto totalColumn = firstColumn(labels, [](const QString& l) {
    return (l.contains(QLatin1String("totali")) && !l.contains(QLatin1String("tvsh"))) ||
           l == QLatin1String("gjithsej") || containsAny(l, {"shitjettotale", "blerjettotale", "dshitjet"});
  });
  const QList<int> standard = columnsWhere(labels, isStandard);
  const QList<int> reduced = columnsWhere(labels, isReduced);
  const QList<int> zero = columnsWhere(labels, isZero);
  const QList<int> exempt = columnsWhere(labels, isExempt);
  const bool totalOnly = standard.isEmpty() && reduced.isEmpty() && zero.isEmpty() && exempt.isEmpty();

  QHash<QString, Partner> byIdentity;
  for (const Partner& p : partners) {
    if (!p.nui.isEmpty()) byIdentity.insert(p.nui, p);
  }
  for (const Partner& p : partners) {
    if (!p.fiscalNumber.isEmpty()) byIdentity.insert(p.fiscalNumber, p);
  }
  QHash<QString, Partner> byName;
  for (const Partner& p : partners) byName.insert(nameKey(p.name), p);
  QHash<QString, qsizetype> newByName;

  const bool sales = kind == BookKind::sales;
  const QString note = QStringLiteral("Importuar nga libri i ") + (sales ? QStringLiteral("shitjes") : QStringLiteral("blerjes"));
  const QString description = sales ? QStringLiteral("Shitje sipas librit") : QStringLiteral("Blerje sipas librit");
  const QString account = sales ? QStringLiteral("7000") : QStringLiteral("5900");
  QSet<QString> taken = known.numbers;
  // One moment for the whole file: reading the clock and the time zone per
  // row costs as much as the rest of a row.
  const QDateTime importedAt = QDateTime::currentDateTime();

  for (qsizetype r = *heading + 1; r < table.rows.size(); ++r) {
    const QStringList& row = table.rows[r];
    const int fileLine = table.lineOf(r);
    const QString dateText = cellOf(row, dateColumn);
    const std::optional<QDate> date = parseImportedDate(dateText);
    const QString number = cellOf(row, numberColumn);
    const QString name = cellOf(row, nameColumn);
    if (!date) {
      result.leftOut.append(
          {fileLine, dateText.isEmpty() ? Reason::missing : Reason::notADate, caption(dateColumn), dateText});
      continue;
    }
    if (number.isEmpty() || name.isEmpty()) {
      result.leftOut.append({.row = fileLine,
                             .reason = Reason::missing,
                             .header = caption(number.isEmpty() ? numberColumn : nameColumn)});
      continue;
    }
    // The amounts, every written one read whole or the row left out.
    QList<std::pair<double, VatRate>> amounts;
    // A total with VAT in it, kept to the cent (linesForGross).
    std::optional<double> grossTotal;
    std::optional<int> unreadable;
    if (totalOnly) {
      const RowSum total = sumOf(row, totalColumn ? QList<int>{*totalColumn} : QList<int>{});
      unreadable = total.unreadable;
      if (vat)
        grossTotal = total.sum;
      else
        amounts.append({total.sum, VatRate::exempt});
    } else {
      for (const auto& [columns, rate] : {std::pair{&standard, VatRate::standard}, std::pair{&reduced, VatRate::reduced},
                                          std::pair{&exempt, VatRate::exempt}, std::pair{&zero, VatRate::zero}}) {
        const RowSum sum = sumOf(row, *columns);
        if (sum.unreadable && !unreadable) unreadable = sum.unreadable;
        amounts.append({sum.sum, rate});
      }
    }
    if (unreadable) {
      result.leftOut.append(LeftOutRow::unreadableNumber(fileLine, caption(unreadable), cellOf(row, unreadable)));
      continue;
    }
    const QString identity = digitsOf(cellOf(row, identityColumn));
    const QString vatDigits = digitsOf(cellOf(row, vatColumn));
    const QString key = nameKey(name);

    // The partner on file or created earlier in this file, if any.
    std::optional<Partner> partner;
    if (!identity.isEmpty() && byIdentity.contains(identity)) {
      partner = byIdentity.value(identity);
    } else if (byName.contains(key)) {
      partner = byName.value(key);
    } else if (newByName.contains(key)) {
      partner = result.partners[newByName.value(key)];
    }

    // A repeat: a sale's number, or a purchase's number from the same
    // supplier, already on file or taken by an earlier row.
    QStringList keys{numberKey(kind, {}, name, number)};
    if (partner) {
      keys.append(numberKey(kind, partner->id, {}, number));
      keys.append(numberKey(kind, {}, partner->name, number));
    }
    // The document this row makes when its partner is known: on file, it
    // stays as it is now, whatever its number or partner became since.
    std::optional<QString> sameDocument;
    if (partner || sales)
      sameDocument = documentId(companyId, numberKey(kind, partner ? partner->id : QString(), {}, number));
    if (std::any_of(keys.begin(), keys.end(), [&](const QString& k) { return taken.contains(k); }) ||
        (sameDocument && known.ids.contains(*sameDocument))) {
      result.leftOut.append({fileLine, Reason::repeated, caption(numberColumn), number});
      continue;
    }

    const auto bookLine = [&](VatRate rate, double unitPrice) {
      InvoiceLine line;
      line.description = description;
      line.quantity = 1;
      line.unitPrice = cents(unitPrice);
      line.vatRate = rate;
      line.account = account;
      return line;
    };
    std::vector<InvoiceLine> lines;
    for (const auto& [amount, rate] : amounts) {
      if (amount != 0.0) lines.push_back(bookLine(rate, amount));
    }
    if (grossTotal && *grossTotal != 0.0) {
      // One unit: a price in whole cents gives the same net.
      for (const InvoiceLine& part : linesForGross(bookLine(VatRate::standard, 0), *grossTotal, *grossTotal))
        lines.push_back(part.copyWith({.unitPrice = cents(part.unitPrice)}));
    }
    // A row without amounts gives no invoice and makes no partner, but its
    // number counts as taken.
    for (const QString& k : keys) taken.insert(k);
    if (lines.empty()) {
      result.leftOut.append({.row = fileLine, .reason = Reason::noAmount});
      continue;
    }

    if (!partner) {
      Partner created;
      created.id = newId();
      created.companyId = companyId;
      created.name = name;
      created.kind = sales ? PartnerKind::customer : PartnerKind::supplier;
      created.nui = identity.startsWith(QLatin1Char('8')) ? identity : QString();
      created.fiscalNumber = identity.startsWith(QLatin1Char('6')) ? identity : QString();
      created.vatNumber = vatDigits;
      created.isIndividual = identity.isEmpty() && vatDigits.isEmpty();
      newByName.insert(key, result.partners.size());
      result.partners.append(created);
      partner = created;
    }
    const QString onFile = numberKey(kind, partner->id, {}, number);
    taken.insert(onFile);

    Invoice invoice;
    invoice.id = documentId(companyId, onFile);
    invoice.companyId = companyId;
    invoice.kind = sales ? InvoiceKind::sale : InvoiceKind::purchase;
    invoice.number = sales ? number : QStringLiteral("B-") + number;
    invoice.supplierNumber = sales ? QString() : number;
    invoice.partnerId = partner->id;
    invoice.partnerName = partner->name;
    invoice.date = *date;
    invoice.dueDate = *date;
    invoice.status = InvoiceStatus::issued;
    invoice.lines = std::move(lines);
    invoice.note = note;
    invoice.createdAt = importedAt;
    result.invoices.append(std::move(invoice));
  }
  return result;
}

std::optional<BookKind> BookImport::kindOf(const QString& fileName, const ImportedTable* table) {
  const QString name = fileName.toLower();
  if (name.startsWith(QLatin1String("lsh")) ||
      containsAny(name, {"libri i shitjes", "libri-i-shitjes", "libri_i_shitjes"})) {
    return BookKind::sales;
  }
  if (name.startsWith(QLatin1String("lbl")) ||
      containsAny(name, {"libri i blerjes", "libri-i-blerjes", "libri_i_blerjes", "libri i blerjeve"})) {
    return BookKind::purchases;
  }
  if (table == nullptr) return std::nullopt;
  const std::optional<int> heading = headingRow(*table);
  if (!heading) return std::nullopt;
  QStringList folded;
  for (const QString& cell : rowAt(*table, *heading)) folded.append(fold(cell));
  const QString joined = folded.join(QLatin1Char(' '));
  if (!containsAny(joined, {"numriifatur", "nrifatur"})) return std::nullopt;
  if (joined.contains(QLatin1String("bleres"))) return BookKind::sales;
  if (containsAny(joined, {"shites", "furnitor"})) return BookKind::purchases;
  return std::nullopt;
}

}  // namespace vt
