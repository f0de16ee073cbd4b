/*
 * Builds three fiscalization requests of the consulting company, dated back from the given day so
 * that they look recent whenever the demonstration starts. They tell a short story: a unit request
 * is rejected for a missing certificate, a second one follows with a note that it was sent, and a
 * till request comes last. The list is made anew on each call.
 */
#include "features/demo/domain/demo_seed.h"

namespace vt {

namespace {

// QDateTime takes the date and time as local time; the hour must lie between 0 and 23, or the time
// is invalid.
QDateTime at(const QDate& day, int hour) { return QDateTime(day, QTime(hour, 0)); }

}  // namespace

// The two later requests set no status and so keep the default of FiscalRequest. The filer's
// address is stored twice, in the details and in its own field, and both come from one variable so
// that they agree.
QList<FiscalRequest> DemoSeed::fiscalRequests(const QDate& today) {
  const QString company = QStringLiteral("Demo Consulting");
  const QString nui = QStringLiteral("811765432");
  const QString filer = QStringLiteral("demo@vantorel.app");
  return {
      FiscalRequest{.id = QStringLiteral("fr-demo-1"),
                    .companyId = demoConsultingId,
                    .kind = QStringLiteral("unit"),
                    .status = QStringLiteral("rejected"),
                    .details = Json{{"requested_by_email", filer.toStdString()}},
                    .reviewNote = QString::fromUtf8("Mungon certifikata e biznesit nga ARBK."),
                    .reviewedBy = QStringLiteral("Vantorel"),
                    .createdAt = at(today.addDays(-21), 10),
                    .companyName = company,
                    .nui = nui,
                    .requestedByEmail = filer},
      FiscalRequest{.id = QStringLiteral("fr-demo-2"),
                    .companyId = demoConsultingId,
                    .kind = QStringLiteral("unit"),
                    .details = Json{{"requested_by_email", filer.toStdString()}},
                    .note = QString::fromUtf8("Certifikata u dërgua me email."),
                    .createdAt = at(today.addDays(-2), 9),
                    .companyName = company,
                    .nui = nui,
                    .requestedByEmail = filer},
      FiscalRequest{.id = QStringLiteral("fr-demo-3"),
                    .companyId = demoConsultingId,
                    .kind = QStringLiteral("pos"),
                    .details = Json{{"name", "Arka 1"},
                                    {"pos_id", 1},
                                    {"where", "phone"},
                                    {"email", "arka@demo-consulting.example"},
                                    {"requested_by_email", filer.toStdString()}},
                    .createdAt = at(today.addDays(-1), 15),
                    .companyName = company,
                    .nui = nui,
                    .requestedByEmail = filer},
  };
}

}  // namespace vt
