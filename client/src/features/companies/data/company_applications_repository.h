#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "features/companies/domain/company_application.h"
#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// Told the bytes of a certificate sent and the bytes to send.
using UploadProgress = std::function<void(qint64 sent, qint64 total)>;

// Company applications: a firm files them, the platform's staff approve or
// reject them, and an approval makes the company on the server.
class CompanyApplicationsRepository {
 public:
  virtual ~CompanyApplicationsRepository() = default;

  // The firm's applications, again after every change.
  virtual Stream<QList<CompanyApplication>> watchMine(const QString& firmId) = 0;
  // Files the application with its certificate when both the bytes and the
  // file name are given.
  virtual Future<void> submit(CompanyApplication application, std::optional<QByteArray> certificate,
                              std::optional<QString> certificateName, UploadProgress progress = {}) = 0;
  virtual Future<void> withdraw(QString id) = 0;
  // Every application the caller may see (the staff's list).
  virtual Future<QList<CompanyApplication>> all() = 0;
  // The identifier of the company made by an approval, if any.
  virtual Future<std::optional<QString>> review(QString id, bool approve, QString note) = 0;
  // A temporary link to the certificate; none without one.
  virtual Future<std::optional<QString>> certificateUrl(CompanyApplication application) = 0;
};

extern const Provider<std::shared_ptr<CompanyApplicationsRepository>> companyApplicationsRepositoryProvider;

// The signed-in user's firm's applications (his own without a firm); one
// empty list without a user.
extern const StreamProvider<QList<CompanyApplication>> myApplicationsProvider;

}  // namespace vt
