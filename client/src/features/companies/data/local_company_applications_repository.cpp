/*
 * Keeps every firm's applications in one in-memory table that feeds both the firm's live list and
 * the staff's one-time list. Submitting adds a row and a review rewrites it in place, so a
 * decision made by the staff reaches the firm through the table's change stream.
 */
#include "features/companies/data/local_company_applications_repository.h"

#include <algorithm>

#include "platform/utils/id.h"

namespace vt {

Stream<QList<CompanyApplication>> LocalCompanyApplicationsRepository::watchMine(const QString& firmId) {
  return table_.watch().map([firmId](const QList<CompanyApplication>& rows) {
    QList<CompanyApplication> mine;
    for (const CompanyApplication& application : rows)
      if (application.firmId == firmId) mine.append(application);
    return mine;
  });
}

Future<void> LocalCompanyApplicationsRepository::submit(CompanyApplication application,
                                                        std::optional<QByteArray> certificate,
                                                        std::optional<QString> certificateName,
                                                        UploadProgress progress) {
  // A path already on the application stays when no file name is given.
  if (certificateName) application.certificatePath = certificateName;
  // There is no real upload, so progress is reported once and as complete: a 2048-byte certificate
  // gives (2048, 2048). The callback may be empty and has to be tested before the call.
  if (certificate && progress) progress(certificate->size(), certificate->size());
  // The condition matches no row, so a submission is added as a new row and never replaces an
  // existing one.
  table_.upsert([](const CompanyApplication&) { return false; }, application);
  return Future<void>::value();
}

Future<void> LocalCompanyApplicationsRepository::withdraw(QString id) {
  table_.remove([&id](const CompanyApplication& application) { return application.id == id; });
  return Future<void>::value();
}

Future<QList<CompanyApplication>> LocalCompanyApplicationsRepository::all() {
  return Future<QList<CompanyApplication>>::value(table_.rows());
}

Future<std::optional<QString>> LocalCompanyApplicationsRepository::review(QString id, bool approve, QString note) {
  const QList<CompanyApplication> rows = table_.rows();
  auto found = std::find_if(rows.begin(), rows.end(), [&id](const CompanyApplication& row) { return row.id == id; });
  // An unknown identifier gives the same empty result as a rejection, but changes nothing.
  if (found == rows.end()) return Future<std::optional<QString>>::value(std::nullopt);
  const QString status = approve ? QStringLiteral("approved") : QStringLiteral("rejected");
  table_.upsert([&id](const CompanyApplication& row) { return row.id == id; },
                found->copyWith(status, std::nullopt, note));
  // The identifier is only returned; it is not written to the application.
  return Future<std::optional<QString>>::value(approve ? std::optional<QString>(newId()) : std::nullopt);
}

Future<std::optional<QString>> LocalCompanyApplicationsRepository::certificateUrl(CompanyApplication) {
  return Future<std::optional<QString>>::value(std::nullopt);
}

}  // namespace vt
