/*
 * Moves company applications between the app and the hosted backend through one shared client.
 * Submitting runs in a fixed order: the certificate is uploaded, its path is put on the
 * application, the row is inserted, the lists are told, and last the mail is requested. The event
 * controller ties writes to lists: submit, withdraw and review add an event once the server has
 * answered, and watchMine hands the controller's stream to its watch. A server call that throws
 * ends the command before that event, while notify keeps its own errors to itself.
 */
#include "features/companies/data/supabase_company_applications_repository.h"

#include <QMimeDatabase>

#include "platform/async/async_errors.h"
#include "platform/data/data_log.h"
#include "platform/utils/file_name.h"

namespace vt {
namespace {

const QString table = QStringLiteral("company_applications");
const QString bucket = QStringLiteral("applications");
// How long a signed certificate link lasts: 600 s / 60 = 10 minutes.
constexpr int linkSeconds = 600;

// A reply that is not an array, such as null, gives an empty list. The rows are all or nothing: if
// fromRow throws on one of them, the whole list fails.
QList<CompanyApplication> applicationsOf(const Json& rows) {
  QList<CompanyApplication> applications;
  if (!rows.is_array()) return applications;
  for (const Json& row : rows) applications.append(CompanyApplication::fromRow(row));
  return applications;
}

// Takes client and firm id by value, so that the coroutine's frame owns them while it waits. Rows
// without a creation time come after the dated ones.
Future<QList<CompanyApplication>> readFirm(std::shared_ptr<HostedData> client, QString firmId) {
  RestQuery query(table);
  query.eq("firm_id", firmId).order("created_at", {.ascending = false, .nulls = RestQuery::Nulls::last});
  Future<JsonText> reading = client->select(query);
  const Json rows = (co_await reading).toJson();
  co_return applicationsOf(rows);
}

}  // namespace

SupabaseCompanyApplicationsRepository::SupabaseCompanyApplicationsRepository(std::shared_ptr<HostedData> client,
                                                                             StreamController<RefreshEvent> changes)
    : client_(std::move(client)), changes_(std::move(changes)) {}

QString SupabaseCompanyApplicationsRepository::certificatePathOf(const CompanyApplication& application,
                                                                 const QString& fileName) {
  // Firm "f1" and application "a7" give "f1/a7/" followed by what safeFileName makes of the name,
  // so equal file names of two applications do not collide.
  return application.firmId + QLatin1Char('/') + application.id + QLatin1Char('/') + safeFileName(fileName);
}

Stream<QList<CompanyApplication>> SupabaseCompanyApplicationsRepository::watchMine(const QString& firmId) {
  // The lambda below captures this share of the client instead of the repository, so a later read
  // does not depend on the repository's members.
  std::shared_ptr<HostedData> client = client_;
  return watchQuery<QList<CompanyApplication>>(
      client_, [client, firmId] { return readFirm(client, firmId); }, {table},
      WatchOptions{.filterColumn = QStringLiteral("firm_id"), .filterValue = firmId, .refresh = changes_.stream()});
}

Future<void> SupabaseCompanyApplicationsRepository::submit(CompanyApplication application,
                                                           std::optional<QByteArray> certificate,
                                                           std::optional<QString> certificateName,
                                                           UploadProgress progress) {
  // Bytes and name are needed together. With just one of them nothing is uploaded, and the row
  // takes the certificate path the application came with.
  if (certificate && certificateName) {
    const QString path = certificatePathOf(application, *certificateName);
    // The content type follows from the extension alone; the bytes are not inspected. An extension
    // that Qt does not know gives "application/octet-stream".
    const StorageUpload how{
        .contentType = QMimeDatabase().mimeTypeForFile(*certificateName, QMimeDatabase::MatchExtension).name(),
        .replace = true,
        .cacheSeconds = 3600,
        .progress = std::move(progress)};
    Future<void> uploading = client_->uploadObject(bucket, path, *certificate, how);
    co_await uploading;
    // Set after the upload has finished: a failed upload throws above, so no row is inserted that
    // points to a certificate that was never stored.
    application.certificatePath = path;
  }
  Future<void> inserting = client_->insert(table, application.toRow());
  co_await inserting;
  // Comes after the awaited insert, so that a list read again because of this event can find the
  // new row.
  changes_.add(RefreshEvent{});
  Future<void> notifying = notify(application.id, QStringLiteral("submitted"));
  co_await notifying;
}

Future<void> SupabaseCompanyApplicationsRepository::withdraw(QString id) {
  Future<void> deleting = client_->remove(RestQuery(table).eq("id", id));
  co_await deleting;
  changes_.add(RefreshEvent{});
}

Future<QList<CompanyApplication>> SupabaseCompanyApplicationsRepository::all() {
  // No order is applied here: the list keeps the order of the procedure's reply, whereas readFirm
  // asks for the newest first.
  Future<Json> listing = client_->rpc(QStringLiteral("company_applications_list"));
  const Json rows = co_await listing;
  co_return applicationsOf(rows);
}

Future<std::optional<QString>> SupabaseCompanyApplicationsRepository::review(QString id, bool approve, QString note) {
  Future<Json> reviewing = client_->rpc(QStringLiteral("company_application_review"),
                                        Json{{"p_id", id.toStdString()}, {"p_approve", approve}, {"p_note", note.toStdString()}});
  const Json companyId = co_await reviewing;
  changes_.add(RefreshEvent{});
  Future<void> notifying = notify(id, QStringLiteral("reviewed"));
  co_await notifying;
  // A null reply gives no id. A text is taken as it is, because dump() would put quotes around it;
  // another value becomes its JSON text, so the number 42 gives "42".
  if (companyId.is_null()) co_return std::nullopt;
  co_return companyId.is_string() ? QString::fromStdString(companyId.get<std::string>())
                                  : QString::fromStdString(companyId.dump());
}

Future<std::optional<QString>> SupabaseCompanyApplicationsRepository::certificateUrl(CompanyApplication application) {
  // Without a stored path there is nothing to sign, and the server is not asked.
  if (!application.certificatePath || application.certificatePath->isEmpty()) co_return std::nullopt;
  Future<QString> signing = client_->signedUrl(bucket, *application.certificatePath, linkSeconds);
  co_return co_await signing;
}

Future<void> SupabaseCompanyApplicationsRepository::notify(QString id, QString event) {
  // Catches everything, because submit and review await this after their change has been made; an
  // exception from here would make a finished command look failed.
  try {
    Future<Json> calling = client_->invokeFunction(QStringLiteral("notify-application"),
                                                   Json{{"id", id.toStdString()}, {"event", event.toStdString()}});
    co_await calling;
  } catch (...) {
    qCInfo(dataLog).noquote() << "The application mail was not sent:" << errorMessage(std::current_exception());
  }
}

}  // namespace vt
