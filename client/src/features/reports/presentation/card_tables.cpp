/*
 * Builds the tables and summary figures of the card reports from data that is already computed,
 * for one CardTab each. The functions share a pattern: set the columns, append rows with cells in
 * the same order, then set totals where the report has them. A cell's place in its row is its only
 * link to a column, so columns, rows and totals must change together. The fact functions give the
 * key figures of the same data as label and text. The general ledger comes in two forms, a
 * finished table and a walk that hands out row after row.
 */
#include "features/reports/presentation/card_tables.h"

#include <cmath>

#include "features/reports/cards_texts.h"
#include "platform/utils/date_format.h"
#include "platform/utils/file_name.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace texts = cards_texts;
namespace {

using K = ColumnKind;

// A debit, credit or quantity of zero is an empty cell.
QVariant orNone(double value) { return value == 0 ? QVariant() : QVariant(value); }

// Year first and digits only, so export names that differ just in the day sort by date.
QString compactDay(const QDate& day) { return day.toString(QStringLiteral("yyyyMMdd")); }

}  // namespace

// Built on the first call and shared afterwards. cardTabFromName searches this list, so a new tab
// has to be added here as well as in the switches of toName and cardTabTitle.
const std::vector<CardTab>& allCardTabs() {
  static const std::vector<CardTab> tabs{CardTab::generalLedger, CardTab::account,     CardTab::partner,
                                         CardTab::item,          CardTab::margin,      CardTab::salesDetail,
                                         CardTab::purchasesDetail, CardTab::shortages};
  return tabs;
}

// These names are fixed and do not depend on the language. They end up in export file names and
// are what cardTabFromName compares with, so renaming one changes both.
QString toName(CardTab tab) {
  switch (tab) {
    case CardTab::generalLedger: return QStringLiteral("generalLedger");
    case CardTab::account: return QStringLiteral("account");
    case CardTab::partner: return QStringLiteral("partner");
    case CardTab::item: return QStringLiteral("item");
    case CardTab::margin: return QStringLiteral("margin");
    case CardTab::salesDetail: return QStringLiteral("salesDetail");
    case CardTab::purchasesDetail: return QStringLiteral("purchasesDetail");
    case CardTab::shortages: return QStringLiteral("shortages");
  }
  return {};
}

// The comparison is exact, including upper and lower case; an unknown or empty name gives none.
std::optional<CardTab> cardTabFromName(const QString& name) {
  for (CardTab tab : allCardTabs())
    if (toName(tab) == name) return tab;
  return std::nullopt;
}

QString cardTabTitle(const AppL10n& l10n, CardTab tab) {
  switch (tab) {
    case CardTab::generalLedger: return texts::generalLedger.in(l10n);
    case CardTab::account: return texts::accountCard.in(l10n);
    case CardTab::partner: return texts::partnerCard.in(l10n);
    case CardTab::item: return texts::itemCard.in(l10n);
    case CardTab::margin: return texts::margin.in(l10n);
    case CardTab::salesDetail: return texts::salesDetail.in(l10n);
    case CardTab::purchasesDetail: return texts::purchasesDetail.in(l10n);
    case CardTab::shortages: return texts::shortages.in(l10n);
  }
  return {};
}

QString periodText(const Period& period) {
  return formatDate(period.from) + QStringLiteral(" – ") + formatDate(period.to);
}

ReportTable accountCardTable(const AppL10n& l10n, const QString& title, const QString& subtitle,
                             const CardStatement& statement) {
  ReportTable table;
  table.title = title;
  table.subtitle = subtitle;
  table.columns = {{l10n.date, K::date, 11},        {l10n.reference, K::text, 14}, {l10n.description, K::text, 44},
                   {l10n.debit, K::money, {}},      {l10n.credit, K::money, {}},   {l10n.balance, K::money, {}}};
  // One more than the lines, for the opening row.
  table.rows.reserve(statement.lines.size() + 1);
  // The opening balance is a row of its own with only a text and a balance, so even a card without
  // lines has one row.
  table.rows.append(QVariantList{QVariant(), QString(), l10n.openingBalance, QVariant(), QVariant(), statement.opening});
  for (const CardLine& line : statement.lines) {
    table.rows.append(QVariantList{line.date, line.document, line.description, orNone(line.debit),
                                   orNone(line.credit), line.balance});
  }
  // The last cell is the closing balance and not a sum of the balance column.
  table.totals = QVariantList{QVariant(),          QString(),
                              l10n.total,          statement.totalDebit(),
                              statement.totalCredit(), statement.closing};
  return table;
}

// The wide form of the account card, with 13 columns. It adds a row number, the balance before
// each line, the currency and the way of payment.
ReportTable financialCardTable(const AppL10n& l10n, const QString& title, const QString& subtitle,
                               const CardStatement& statement) {
  ReportTable table;
  table.title = title;
  table.subtitle = subtitle;
  table.columns = {{texts::no.in(l10n), K::number, 5},
                   {l10n.date, K::date, 11},
                   {l10n.account, K::text, 8},
                   {l10n.transaction, K::text, 16},
                   {l10n.description, K::text, 30},
                   {l10n.reference, K::text, 12},
                   {l10n.supplierInvoiceShort, K::text, 14},
                   {l10n.previousBalance, K::money, {}},
                   {l10n.debit, K::money, {}},
                   {l10n.credit, K::money, {}},
                   {l10n.balance, K::money, {}},
                   {l10n.currency, K::text, 7},
                   {l10n.paymentMethod, K::text, 14}};
  // The currency is a fixed text; no amount is converted here.
  const QString euro = QStringLiteral("EUR");
  table.rows.append(QVariantList{QVariant(), QVariant(), QString(), QString(), l10n.openingBalance, QString(),
                                 QString(), QVariant(), QVariant(), QVariant(), statement.opening, euro, QString()});
  // With an opening of 100 and line balances of 150 and 120, the previous balance column shows 100
  // and then 150.
  double before = statement.opening;
  qlonglong number = 0;
  for (const CardLine& line : statement.lines) {
    // Stays empty for a method other than the three below, so an unknown one shows a blank cell
    // and not its raw name.
    QString via;
    if (line.method == QStringLiteral("cash")) via = l10n.cash;
    else if (line.method == QStringLiteral("card")) via = l10n.cardPayment;
    else if (line.method == QStringLiteral("bank")) via = l10n.bankTransfer;
    // The number is raised before use, so the first line is 1; the opening row has none.
    table.rows.append(QVariantList{++number, line.date, line.account, line.document, line.description,
                                   line.reference, line.supplierNumber, before, orNone(line.debit),
                                   orNone(line.credit), line.balance, euro, via});
    // Must come after the row is appended, or the line would show its own balance as the previous
    // one.
    before = line.balance;
  }
  table.totals = QVariantList{QVariant(), QVariant(), QString(), QString(), l10n.total, QString(), QString(),
                              QVariant(), statement.totalDebit(), statement.totalCredit(), statement.closing, euro,
                              QString()};
  return table;
}

QList<CardFact> cardFacts(const AppL10n& l10n, const CardStatement& statement, bool partner) {
  QString closingLabel = l10n.closingBalance;
  // For a partner the label carries the direction, since the amount below is shown without its
  // sign. A closing of -80 reads as 80 that we owe them, and zero falls on the side of what they
  // owe us.
  if (partner) closingLabel = statement.closing >= 0 ? l10n.theyOweUs : l10n.weOweThem;
  return {{l10n.openingBalance, formatMoney(statement.opening)},
          {l10n.debit, formatMoney(statement.totalDebit())},
          {l10n.credit, formatMoney(statement.totalCredit())},
          {closingLabel, formatMoney(std::abs(statement.closing)), true}};
}

// Puts the accounts one below the other in the order of the ledger, each starting with its opening
// row. The account code is repeated in every row, so a row can be placed without its neighbours.
// No totals are set.
ReportTable generalLedgerTable(const AppL10n& l10n, const QString& subtitle, const LedgerBlocks& ledger) {
  ReportTable table;
  table.title = texts::generalLedger.in(l10n);
  table.subtitle = subtitle;
  table.columns = {{texts::account.in(l10n), K::text, 9},      {texts::date.in(l10n), K::date, 11},
                   {texts::document.in(l10n), K::text, 10},    {texts::description.in(l10n), K::text, 40},
                   {texts::debit.in(l10n), K::money, {}},      {texts::credit.in(l10n), K::money, {}},
                   {texts::balance.in(l10n), K::money, {}}};
  qsizetype count = 0;
  // Accounts with 3 lines and 0 lines need 4 + 1 = 5 rows.
  for (const auto& block : ledger) count += block.second.lines.size() + 1;
  table.rows.reserve(count);
  const QString opening = QStringLiteral(" · ") + texts::openingBalance.in(l10n);
  for (const auto& [account, statement] : ledger) {
    table.rows.append(QVariantList{account.code, QVariant(), QString(), account.name + opening, QVariant(),
                                   QVariant(), statement.opening});
    for (const CardLine& line : statement.lines) {
      table.rows.append(QVariantList{account.code, line.date, line.document, line.description, orNone(line.debit),
                                     orNone(line.credit), line.balance});
    }
  }
  return table;
}

// Gives the same rows as generalLedgerTable but without collecting them, so a long ledger need not
// be held as a table. The cells must stay in the order of that function's columns.
ReportRowWalk generalLedgerRows(const AppL10n& l10n, QList<JournalEntry> journal,
                                std::shared_ptr<const std::vector<LedgerHead>> heads) {
  // The text is made now because the returned walk does not capture l10n and may run after the
  // caller has let go of it.
  const QString opening = QStringLiteral(" · ") + texts::openingBalance.in(l10n);
  // The walk owns the journal and shares the heads, so it can run after this function has
  // returned. It changes neither of them and can therefore be run again.
  return [opening, journal = std::move(journal), heads = std::move(heads)](
             const std::function<void(const QVariantList&)>& row) {
    for (const LedgerHead& head : *heads) {
      const QString& code = head.account.code;
      row(QVariantList{code, QVariant(), QString(), head.account.name + opening, QVariant(), QVariant(), head.opening});
      // The lines of this account are worked out from the journal during the walk, and each is
      // passed on at once.
      Cards::walkGeneralLedgerCard(journal, head, [&](const CardLine& line) {
        row(QVariantList{code, line.date, line.document, line.description, orNone(line.debit), orNone(line.credit),
                         line.balance});
      });
    }
  };
}

// Lists an item's stock moves between an opening row and a totals row. The table has 8 columns, or
// 9 when a move carries a batch, serial number or expiry date.
ReportTable itemCardTable(const AppL10n& l10n, const QString& title, const QString& subtitle, const ItemCard& card) {
  bool traced = false;
  // One traced move is enough to add the column for the whole table. This has to be known before
  // the columns and the opening row are built.
  for (const ItemMove& move : card.moves)
    if (!move.batch.isEmpty() || !move.serial.isEmpty() || move.expiry) traced = true;
  ReportTable table;
  table.title = title;
  table.subtitle = subtitle;
  table.columns = {{texts::date.in(l10n), K::date, 11},     {texts::document.in(l10n), K::text, 14},
                   {texts::partner.in(l10n), K::text, 28},  {texts::in.in(l10n), K::number, 9},
                   {texts::out.in(l10n), K::number, 9},     {texts::unitPrice.in(l10n), K::money, {}},
                   {texts::total.in(l10n), K::money, {}},   {texts::onHand.in(l10n), K::number, 9}};
  if (traced) table.columns.append({texts::batch.in(l10n), K::text, 14});
  QVariantList opening{QVariant(), QString(), texts::openingBalance.in(l10n), QVariant(), QVariant(),
                       QVariant(),  QVariant(), card.opening};
  // The opening and totals rows need an empty ninth cell, or they would be shorter than the
  // columns.
  if (traced) opening.append(QString());
  table.rows.append(opening);
  for (const ItemMove& move : card.moves) {
    // The total is the moved quantity without its sign times the unit price, rounded to cents: 3
    // out at 2.50 gives 7.50.
    QVariantList row{move.date,
                     move.number,
                     move.partnerName,
                     orNone(move.qtyIn),
                     orNone(move.qtyOut),
                     move.unitPrice,
                     cents(std::abs(move.qtyIn - move.qtyOut) * move.unitPrice),
                     move.balance};
    if (traced) {
      // Only the parts that are present are joined, so a move with just a serial number shows no
      // stray separator.
      QStringList trace;
      if (!move.batch.isEmpty()) trace << move.batch;
      if (!move.serial.isEmpty()) trace << move.serial;
      if (move.expiry) trace << formatDate(*move.expiry);
      row.append(trace.join(QStringLiteral(" · ")));
    }
    table.rows.append(row);
  }
  // Only the quantities are totalled; unit price and amount stay empty.
  QVariantList totals{QVariant(), QString(), texts::total.in(l10n), card.totalIn(), card.totalOut(),
                      QVariant(),  QVariant(), card.closing};
  if (traced) totals.append(QString());
  table.totals = totals;
  return table;
}

// Takes its four figures from the same card as the table, so they match the opening row and the
// totals row.
QList<CardFact> itemCardFacts(const AppL10n& l10n, const ItemCard& card, const QString& unit) {
  return {{texts::openingBalance.in(l10n), formatNumber(card.opening, 0)},
          {texts::in.in(l10n), formatNumber(card.totalIn(), 0)},
          {texts::out.in(l10n), formatNumber(card.totalOut(), 0)},
          {texts::stock.in(l10n), formatNumber(card.closing, 0) + u' ' + unit, true}};
}

namespace {

struct MarginSums {
  double revenue = 0;
  double cost = 0;
  // Revenue of 200 and cost of 150 give 25. Zero revenue gives 0, which avoids a division by zero
  // even when there is a cost.
  double percent() const { return revenue == 0 ? 0 : (revenue - cost) / revenue * 100; }
};

// Adds without rounding; marginTable and marginFacts round the sums afterwards, and the percentage
// uses the unrounded ones.
MarginSums sumsOf(const QList<ItemMargin>& margins) {
  MarginSums sums;
  for (const ItemMargin& margin : margins) {
    sums.revenue += margin.revenue;
    sums.cost += margin.cost;
  }
  return sums;
}

}  // namespace

// One row per item in the order given, with averages and the margin derived from its quantity,
// revenue and cost. A quantity or revenue of zero shows 0 in the cells that would divide by it.
ReportTable marginTable(const AppL10n& l10n, const QString& title, const QString& subtitle,
                        const QList<ItemMargin>& margins) {
  ReportTable table;
  table.title = title;
  table.subtitle = subtitle;
  table.columns = {{texts::code.in(l10n), K::text, 10},       {texts::name.in(l10n), K::text, 32},
                   {texts::sold.in(l10n), K::number, 9},      {texts::avgPrice.in(l10n), K::money, {}},
                   {texts::revenue.in(l10n), K::money, {}},   {texts::unitCost.in(l10n), K::money, {}},
                   {texts::cost.in(l10n), K::money, {}},      {texts::marginLabel.in(l10n), K::money, {}},
                   {texts::marginPercent.in(l10n), K::number, 9}};
  for (const ItemMargin& margin : margins) {
    const double gain = cents(margin.revenue - margin.cost);
    // For 4 pieces with revenue 100 and cost 70, the average price is 25, the unit cost 17.50, the
    // margin 30 and the percentage 30.
    table.rows.append(QVariantList{margin.item.code, margin.item.name, margin.quantity,
                                   margin.quantity == 0 ? 0.0 : margin.revenue / margin.quantity, margin.revenue,
                                   margin.quantity == 0 ? 0.0 : margin.cost / margin.quantity, margin.cost, gain,
                                   margin.revenue == 0 ? 0.0 : gain / margin.revenue * 100});
  }
  const MarginSums sums = sumsOf(margins);
  // The percentage comes from the summed amounts and not from the average of the rows. Margins of
  // 50 on 100 and 30 on 300 give 80 / 400 = 20 percent, while the row percentages 50 and 10 would
  // average 30.
  table.totals = QVariantList{QString(),  texts::total.in(l10n), QVariant(),
                              QVariant(), cents(sums.revenue),   QVariant(),
                              cents(sums.cost), cents(sums.revenue - sums.cost), sums.percent()};
  return table;
}

// Uses the same sums as the totals of marginTable, so both places show the same margin.
QList<CardFact> marginFacts(const AppL10n& l10n, const QList<ItemMargin>& margins) {
  const MarginSums sums = sumsOf(margins);
  return {{texts::revenue.in(l10n), formatMoney(sums.revenue)},
          {texts::cost.in(l10n), formatMoney(sums.cost)},
          {texts::marginLabel.in(l10n), formatMoney(cents(sums.revenue - sums.cost)), true},
          {texts::marginPercent.in(l10n), formatNumber(sums.percent(), 1) + QStringLiteral(" %"), true}};
}

// Serves both sales and purchases. The kind only picks the heading of the partner column; the
// lines are not filtered by it, so the caller must pass lines of that kind.
ReportTable detailTable(const AppL10n& l10n, const QString& title, const QString& subtitle,
                        const QList<DetailLine>& lines, InvoiceKind kind) {
  bool traced = false;
  // As in the item card, one traced line adds the batch column to every row, and the totals row
  // below then gets an empty cell for it.
  for (const DetailLine& detail : lines)
    if (!detail.line.traceLines().isEmpty()) traced = true;
  ReportTable table;
  table.title = title;
  table.subtitle = subtitle;
  table.columns = {{texts::date.in(l10n), K::date, 11},
                   {texts::number.in(l10n), K::text, 14},
                   {(kind == InvoiceKind::sale ? texts::customer : texts::supplier).in(l10n), K::text, 24},
                   {texts::description.in(l10n), K::text, 30},
                   {texts::qty.in(l10n), K::number, 8},
                   {texts::unit.in(l10n), K::text, 7},
                   {texts::unitPrice.in(l10n), K::money, {}},
                   {texts::net.in(l10n), K::money, {}},
                   {texts::vat.in(l10n), K::money, {}},
                   {texts::total.in(l10n), K::money, {}}};
  if (traced) table.columns.append({texts::batch.in(l10n), K::text, 16});
  double net = 0;
  double vat = 0;
  for (const DetailLine& detail : lines) {
    const double lineNet = detail.line.net();
    const double lineVat = detail.line.vat();
    // The sums run beside the rows and are rounded only in the totals row.
    net += lineNet;
    vat += lineVat;
    QVariantList row{detail.invoice.date,   detail.invoice.number, detail.invoice.partnerName,
                     detail.line.description, detail.line.quantity, detail.line.unit,
                     detail.line.unitPrice, lineNet,               lineVat,
                     cents(lineNet + lineVat)};
    if (traced) row.append(detail.line.traceLines().join(QStringLiteral(" · ")));
    table.rows.append(row);
  }
  // The quantity stays empty because the lines can have different units. The total is rounded once
  // from net plus VAT and not added up from the rounded row totals.
  QVariantList totals{QVariant(), QString(), QString(), texts::total.in(l10n), QVariant(),
                      QString(),  QVariant(), cents(net), cents(vat),          cents(net + vat)};
  if (traced) totals.append(QString());
  table.totals = totals;
  return table;
}

// Repeats the summing of detailTable, so a change in the rounding there must be made here too or
// the figures above the table could differ from its totals.
QList<CardFact> detailFacts(const AppL10n& l10n, const QList<DetailLine>& lines) {
  double net = 0;
  double vat = 0;
  for (const DetailLine& detail : lines) {
    net += detail.line.net();
    vat += detail.line.vat();
  }
  return {{texts::lines.in(l10n), QString::number(lines.size())},
          {texts::net.in(l10n), formatMoney(cents(net))},
          {texts::vat.in(l10n), formatMoney(cents(vat))},
          {texts::total.in(l10n), formatMoney(cents(net + vat)), true}};
}

// Keeps the order of the list, in which StockShortage::of puts the largest shortage first, and
// sets no totals.
ReportTable shortagesTable(const AppL10n& l10n, const QString& title, const QString& subtitle,
                           const QList<StockShortage>& shortages) {
  ReportTable table;
  table.title = title;
  table.subtitle = subtitle;
  table.columns = {{texts::code.in(l10n), K::text, 10},    {texts::name.in(l10n), K::text, 32},
                   {texts::unit.in(l10n), K::text, 7},     {texts::bought.in(l10n), K::number, 9},
                   {texts::sold.in(l10n), K::number, 9},   {texts::stock.in(l10n), K::number, 9},
                   {texts::missing.in(l10n), K::number, 9}};
  for (const StockShortage& shortage : shortages) {
    const double stock = shortage.item.stock;
    // A stock of -5 shows 5 missing; an item at exactly zero is listed with 0 missing.
    table.rows.append(QVariantList{shortage.item.code, shortage.item.name, shortage.item.unit, shortage.bought,
                                   shortage.sold, stock, stock < 0 ? -stock : 0.0});
  }
  return table;
}

// Joins the company name, the tab's fixed name and the two days with hyphens. Only the company
// name goes through fileNamePart, since the other parts consist of plain letters and digits. No
// file extension is added here.
QString cardExportName(const QString& companyName, CardTab tab, const Period& period) {
  return fileNamePart(companyName) + u'-' + toName(tab) + u'-' + compactDay(period.from) + u'-' +
         compactDay(period.to);
}

}  // namespace vt
