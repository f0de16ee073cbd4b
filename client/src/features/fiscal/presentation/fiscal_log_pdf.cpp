/*
 * Turns a period's fiscal coupons and a till's audit entries into two tables and lays them out as
 * one landscape PDF. logTable and deviceChangesTable sort their input and produce ReportTable
 * rows; render passes these to grid, which appends formatted row blocks to the page flow that
 * doc::writePdf then writes. The table functions do no filtering of their own, so a caller narrows
 * the lists with sef_log::couponsOf and changesUntil first.
 */
#include "features/fiscal/presentation/fiscal_log_pdf.h"

#include <QPainter>
#include <algorithm>

#include "platform/l10n/plural.h"
#include "platform/utils/date_format.h"
#include "ui/document/document_text.h"
#include "ui/document/page_flow.h"

namespace vt {
namespace {

using doc::BlockPtr;

const QColor kInk(0x1A, 0x1A, 0x1A);
const QColor kGrey(0x66, 0x66, 0x66);
const QColor kRule(0xBF, 0xBF, 0xBF);
const QColor kHeader(0xF2, 0xEB, 0xDD);

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

QString timeOf(const QDateTime& instant) {
  const QDateTime local = instant.toLocalTime();
  const QTime time = local.time();
  return FiscalLogPdf::date(local) + u' ' + two(time.hour()) + u':' + two(time.minute()) + u':' + two(time.second());
}

QString kindOf(const FiscalCoupon& coupon) {
  if (coupon.type == u"cancel") return QStringLiteral("Anulim");
  if (coupon.type == u"return") return QStringLiteral("Kthim");
  return QStringLiteral("Shitje");
}

// Coupons that are neither fiscalized nor failed share the last wording, so a new status value
// shows as not reported until it gets its own case.
QString statusOf(const FiscalCoupon& coupon) {
  if (coupon.status == u"fiscalized") return QStringLiteral("Raportuar");
  if (coupon.status == u"failed") return QStringLiteral("Refuzuar");
  return QStringLiteral("Pa raportuar");
}

QString actionOf(const AuditEntry& entry) {
  if (entry.action == u"insert") return QStringLiteral("Regjistrim");
  if (entry.action == u"delete") return QStringLiteral("Fshirje");
  return QStringLiteral("Ndryshim");
}

// Strings are taken out directly because dump() would print them with their JSON quotes: "main"
// gives main, 7 gives 7. Null gives an empty text, which describe() skips.
QString jsonText(const Json& value) {
  if (value.is_null()) return {};
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump());
}

// A background behind a block.
class Shaded : public doc::Block {
 public:
  Shaded(BlockPtr child, QColor colour) : child_(std::move(child)), colour_(colour) {}
  qreal height(qreal width) const override { return child_->height(width); }
  void paint(QPainter& painter, const QRectF& box) const override {
    // The fill comes first; painted after the child it would cover the text.
    painter.fillRect(box, colour_);
    child_->paint(painter, box);
  }

 private:
  BlockPtr child_;
  QColor colour_;
};

doc::TextStyle textStyle(qreal size, bool bold, QColor colour) {
  doc::TextStyle style;
  style.size = size;
  style.bold = bold;
  style.color = colour;
  style.lineHeight = 1.25;
  return style;
}

// Formats by the variant's type, not by the column's kind: a double 12.5 becomes "12.50", while a
// qlonglong 42 stays "42". An invalid value, such as a missing reference number, leaves the cell
// empty.
QString cellText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return {};
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
    return QString::number(value.toDouble(), 'f', 2);
  if (value.typeId() == QMetaType::QDate) return FiscalLogPdf::date(value.toDate().startOfDay());
  return value.toString();
}

void title(std::vector<BlockPtr>& out, const QString& title, const QString& subtitle) {
  out.push_back(doc::text(title, textStyle(14, true, kInk)));
  if (!subtitle.isEmpty()) out.push_back(doc::text(subtitle, textStyle(9, false, kGrey)));
  out.push_back(doc::space(4));
}

void grid(std::vector<BlockPtr>& out, const ReportTable& table) {
  std::vector<double> widths;
  std::vector<bool> right;
  QStringList labels;
  for (const ReportColumn& column : table.columns) {
    widths.push_back(column.width.value_or(12));
    right.push_back(column.isNumeric());
    labels << column.label;
  }
  doc::TableRowStyle head{.text = textStyle(7, true, kInk), .padding = QMarginsF(4, 3, 4, 3)};
  out.push_back(std::make_shared<Shaded>(doc::tableRow(labels, widths, right, head), kHeader));
  QList<QVariantList> rows = table.rows;
  // The totals join a copy of the rows as the last one, so the loop below formats them like the
  // rest and can tell them by position.
  if (table.totals) rows.append(*table.totals);
  for (qsizetype r = 0; r < rows.size(); ++r) {
    QStringList cells;
    for (const QVariant& value : rows[r]) cells << cellText(value);
    const bool last = r == rows.size() - 1;
    // With three rows and totals, r = 3 is bold; without totals no row is. The last row gets the
    // heavier line either way.
    const bool totals = table.totals && last;
    doc::TableRowStyle style{.text = textStyle(7, totals, kInk),
                             .padding = QMarginsF(4, 3, 4, 3),
                             .lineBelow = last ? 0.6 : 0.4,
                             .lineColor = kRule};
    out.push_back(doc::tableRow(cells, widths, right, style));
  }
}

}  // namespace

// The day is that of the machine's local zone: one hour ahead of UTC, 23:30 UTC on 4 March prints
// as the 5th.
QString FiscalLogPdf::date(const QDateTime& instant) {
  const QDate day = instant.toLocalTime().date();
  return two(day.day()) + u'.' + two(day.month()) + u'.' + QString::number(day.year());
}

QString FiscalLogPdf::describe(const Json& row) {
  // This list sets both which settings appear and their order; a key of the row that is not listed
  // here is left out of the text.
  static const char* const keys[] = {"environment", "business_id",      "branch_id", "pos_id",
                                     "application_id", "operator_id", "location", "fiscalization_no",
                                     "status"};
  QStringList pieces;
  if (!row.is_object()) return {};
  for (const char* key : keys) {
    const auto found = row.find(key);
    if (found == row.end()) continue;
    // Null and empty strings are dropped, but 0 and false count as set, since their text is not
    // empty.
    const QString text = jsonText(*found);
    if (!text.isEmpty()) pieces << QString::fromLatin1(key) + QStringLiteral(": ") + text;
  }
  return pieces.join(QStringLiteral("; "));
}

ReportTable FiscalLogPdf::logTable(QList<FiscalCoupon> coupons, const QString& companyName,
                                   const FiscalDevice& device, const QDateTime& from, const QDateTime& to) {
  // The list is taken by value, so the caller's order is untouched. A stable sort keeps coupons
  // with the same issue time in the order they came in.
  std::stable_sort(coupons.begin(), coupons.end(),
                   [](const FiscalCoupon& a, const FiscalCoupon& b) { return a.issuedAt < b.issuedAt; });
  ReportTable table;
  table.title = QStringLiteral("Log-u i SEF: kuponët fiskalë");
  table.subtitle = companyName + QStringLiteral(" · SEF ") + device.sefIdentifier() + QStringLiteral(" · ") +
                   date(from) + QStringLiteral(" – ") + date(to) + QStringLiteral(" · ") +
                   plural(QStringLiteral("sq"), coupons.size(),
                          {.one = QStringLiteral("%n kupon"), .other = QStringLiteral("%n kuponë")});
  using K = ColumnKind;
  // The columns and the value list below are matched by position, so a column added, moved or
  // removed here needs the same change there.
  table.columns = {{"ID", K::text, 38},          {"Nr. ditor", K::number, 9},  {"Nr. kuponit", K::number, 12},
                   {"Data dhe ora", K::text, 18}, {"Lloji", K::text, 8},       {"Referenca", K::number, 11},
                   {"Totali €", K::money, 11},    {"TVSH €", K::money, 10},    {"Statusi", K::text, 13},
                   {"Transaksioni ATK", K::text, 22}, {"NUIKF", K::text, 18}, {"Operatori", K::text, 16}};
  for (const FiscalCoupon& coupon : coupons) {
    // Amounts are held in cents and shown in euros: 1250 becomes 12.5, printed as "12.50". A
    // reference number of 0 leaves its cell empty. The operator comes from the till, so it is the
    // same in every row.
    table.rows.append(QVariantList{coupon.id,
                                   QVariant::fromValue<qlonglong>(coupon.dailyNo),
                                   QVariant::fromValue<qlonglong>(coupon.couponId),
                                   timeOf(coupon.issuedAt),
                                   kindOf(coupon),
                                   coupon.referenceNo == 0 ? QVariant() : QVariant::fromValue<qlonglong>(coupon.referenceNo),
                                   static_cast<double>(coupon.total) / 100,
                                   static_cast<double>(coupon.totalTax) / 100,
                                   statusOf(coupon),
                                   coupon.transactionNo.value_or(QString()),
                                   coupon.verificationNo,
                                   device.operatorId});
  }
  return table;
}

ReportTable FiscalLogPdf::deviceChangesTable(QList<AuditEntry> entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const AuditEntry& a, const AuditEntry& b) { return a.at < b.at; });
  ReportTable table;
  table.title = QStringLiteral("Log-u i SEF: ndryshimet e konfigurimit të arkës");
  using K = ColumnKind;
  table.columns = {{"Data dhe ora", K::text, 18}, {"Veprimi", K::text, 12}, {"Kush", K::text, 28},
                   {"Arka", K::text, 38},         {"Ndryshimi", K::text, 70}};
  for (const AuditEntry& entry : entries) {
    QString change;
    // An update uses the entry's own summary; other actions list the row's settings, from the
    // state after if there is one, else from the state before. With neither, the text is empty.
    if (entry.action == u"update") {
      change = entry.summary(8);
    } else {
      change = describe(entry.after ? *entry.after : entry.before ? *entry.before : Json::object());
    }
    table.rows.append(QVariantList{timeOf(entry.at), actionOf(entry),
                                   entry.actorEmail.isEmpty() ? QStringLiteral("sistemi") : entry.actorEmail,
                                   entry.rowId, change});
  }
  return table;
}

QByteArray FiscalLogPdf::render(const QList<FiscalCoupon>& coupons, const QString& companyName,
                                const FiscalDevice& device, const QList<AuditEntry>& entries, const QDateTime& from,
                                const QDateTime& to) {
  doc::requireDocumentFonts();
  const ReportTable couponTable = logTable(coupons, companyName, device, from, to);
  const ReportTable changeTable = deviceChangesTable(entries);
  doc::PageFlow flow;
  // A4 on its side in points: 297 mm / 25.4 * 72 = 841.89. The margins leave 781.89 by 535.28 for
  // the content.
  flow.pageSize = QSizeF(841.89, 595.28);
  flow.margins = QMarginsF(30, 30, 30, 30);
  flow.title = couponTable.title;
  std::vector<BlockPtr>& body = flow.body;
  title(body, couponTable.title, couponTable.subtitle);
  body.push_back(doc::text(
      QStringLiteral("Kërkesat teknike për SEF, neni 25; ndryshimi i 22.06.2026, neni 3: log-u i kuponëve dhe i "
                     "ndryshimeve të konfigurimit, i eksportueshëm për ATK-në me kërkesë. Shumat në euro."),
      textStyle(8.5, false, kGrey)));
  body.push_back(doc::space(10));
  if (couponTable.rows.isEmpty()) {
    body.push_back(doc::text(QStringLiteral("Nuk ka kuponë në këtë periudhë."), textStyle(9, false, kInk)));
  } else {
    grid(body, couponTable);
  }
  body.push_back(doc::space(18));
  title(body, changeTable.title, QString());
  if (changeTable.rows.isEmpty()) {
    body.push_back(doc::text(QStringLiteral("Nuk ka ndryshime të regjistruara."), textStyle(9, false, kInk)));
  } else {
    grid(body, changeTable);
  }
  return doc::writePdf(flow);
}

Future<QByteArray> FiscalLogPdf::log(QList<FiscalCoupon> coupons, QString companyName, FiscalDevice device,
                                     QList<AuditEntry> entries, QDateTime from, QDateTime to) {
  // There is no co_await here, so the whole PDF is made in one go on the thread that runs the
  // coroutine.
  co_return render(coupons, companyName, device, entries, from, to);
}

namespace sef_log {

// Compares instants, so `to` has to be the end of the last day: with 31 March 00:00, a coupon
// issued at 10:00 that day is left out. The order of `all` is kept.
QList<FiscalCoupon> couponsOf(const QList<FiscalCoupon>& all, const QString& companyId, const QDateTime& from,
                              const QDateTime& to) {
  QList<FiscalCoupon> result;
  for (const FiscalCoupon& coupon : all)
    if (coupon.companyId == companyId && coupon.issuedAt >= from && coupon.issuedAt <= to) result.append(coupon);
  return result;
}

// There is no lower bound: changes from before the period stay in, so the log also shows how the
// configuration came to be what it was.
QList<AuditEntry> changesUntil(const QList<AuditEntry>& entries, const QDateTime& to) {
  QList<AuditEntry> result;
  for (const AuditEntry& entry : entries)
    if (entry.at <= to) result.append(entry);
  return result;
}

QString fileName(const QDateTime& from, const QDateTime& to) {
  return QStringLiteral("sef-log-") + isoDate(from.toLocalTime().date()) + u'-' + isoDate(to.toLocalTime().date());
}

}  // namespace sef_log

}  // namespace vt
