#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include "features/audit/domain/audit_entry.h"
#include "features/fiscal/domain/fiscal_coupon.h"
#include "features/fiscal/domain/fiscal_device.h"
#include "platform/async/future.h"
#include "platform/tables/report_table.h"

namespace vt {

// The SEF log that a company hands to the tax office on request: the coupons
// of a period and the changes of its till's configuration, as two tables and
// as one PDF. Its texts are in Albanian only.
class FiscalLogPdf {
 public:
  // One row per coupon, earliest first.
  static ReportTable logTable(QList<FiscalCoupon> coupons, const QString& companyName, const FiscalDevice& device,
                              const QDateTime& from, const QDateTime& to);
  // One row per audit entry of the till, earliest first.
  static ReportTable deviceChangesTable(QList<AuditEntry> entries);
  // The PDF: A4 landscape, as many pages as the tables need. Fails when the
  // document typeface is not installed.
  static Future<QByteArray> log(QList<FiscalCoupon> coupons, QString companyName, FiscalDevice device,
                                QList<AuditEntry> entries, QDateTime from, QDateTime to);
  // The same, at once.
  static QByteArray render(const QList<FiscalCoupon>& coupons, const QString& companyName,
                           const FiscalDevice& device, const QList<AuditEntry>& entries, const QDateTime& from,
                           const QDateTime& to);
  // "05.03.2026".
  static QString date(const QDateTime& instant);
  // A till row's settings that are set, as "key: value" joined by "; ".
  static QString describe(const Json& row);
};

// What the export takes into the log.
namespace sef_log {

// The company's coupons issued between `from` and `to`, both included.
QList<FiscalCoupon> couponsOf(const QList<FiscalCoupon>& all, const QString& companyId, const QDateTime& from,
                              const QDateTime& to);
// The entries at or before `to`.
QList<AuditEntry> changesUntil(const QList<AuditEntry>& entries, const QDateTime& to);
// "sef-log-2026-03-01-2026-03-31".
QString fileName(const QDateTime& from, const QDateTime& to);

}  // namespace sef_log

}  // namespace vt
