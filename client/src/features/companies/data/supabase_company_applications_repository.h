#pragma once

#include <memory>

#include "features/companies/data/company_applications_repository.h"
#include "platform/async/lifetime.h"
#include "platform/data/hosted_data.h"
#include "platform/data/supabase_watch.h"

namespace vt {

// The applications of the hosted backend: rows of "company_applications",
// certificates in the storage bucket "applications", the staff's list and
// review through remote procedures, and a mail through "notify-application"
// (whose failure never fails a command). Live lists follow realtime changes
// of the firm's rows and this repository's own writes.
class SupabaseCompanyApplicationsRepository : public CompanyApplicationsRepository {
 public:
  explicit SupabaseCompanyApplicationsRepository(
      std::shared_ptr<HostedData> client,
      StreamController<RefreshEvent> changes = StreamController<RefreshEvent>({.broadcast = true}));

  Stream<QList<CompanyApplication>> watchMine(const QString& firmId) override;
  Future<void> submit(CompanyApplication application, std::optional<QByteArray> certificate,
                      std::optional<QString> certificateName, UploadProgress progress = {}) override;
  Future<void> withdraw(QString id) override;
  Future<QList<CompanyApplication>> all() override;
  Future<std::optional<QString>> review(QString id, bool approve, QString note) override;
  Future<std::optional<QString>> certificateUrl(CompanyApplication application) override;

  // Where a certificate of the application is stored in the bucket.
  static QString certificatePathOf(const CompanyApplication& application, const QString& fileName);

  // Commands still running when the repository goes end without resuming.
  std::weak_ptr<const void> lifetimeToken() const { return lifetime_.token(); }

 private:
  Future<void> notify(QString id, QString event);

  std::shared_ptr<HostedData> client_;
  StreamController<RefreshEvent> changes_;
  Lifetime lifetime_;
};

}  // namespace vt
