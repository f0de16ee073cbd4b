/*
 * Gets an invoice draft from a file, either from the hosted "read-invoice" function or as a fixed
 * sample. The hosted reader brings a normal answer and a refused call into one form, a status and
 * a JSON body, and draftOfAnswer alone decides whether that is a draft or an InvoiceReadException.
 */
#include "features/invoices/data/invoice_reader.h"

#include <chrono>
#include <cmath>

#include "platform/async/awaitables.h"
#include "platform/data/backend_repository_provider.h"
#include "platform/data/rest_error.h"

namespace vt {
namespace {

// Gives nullopt for anything but a finite number, so a bad count never fails the read. Fractions
// are cut towards zero: 3.9 becomes 3.
std::optional<int> countOf(const Json& body, const char* key) {
  if (!body.is_object()) return std::nullopt;
  const auto found = body.find(key);
  if (found == body.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return static_cast<int>(std::trunc(value));
}

}  // namespace

// Only the text after the last dot counts, in any case: "scan.pdf.PNG" is image/png, and a name
// without a dot is sent as PDF.
QString mediaTypeOf(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(u'.');
  const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
  if (extension == u"jpg" || extension == u"jpeg") return QStringLiteral("image/jpeg");
  if (extension == u"png") return QStringLiteral("image/png");
  if (extension == u"webp") return QStringLiteral("image/webp");
  return QStringLiteral("application/pdf");
}

InvoiceDraft draftOfAnswer(int status, const Json& answer) {
  const Json body = answer.is_object() ? answer : Json::object();
  const std::optional<int> used = countOf(body, "used");
  const std::optional<int> limit = countOf(body, "limit");
  const auto error = body.find("error");
  const bool failed = error != body.end() && !error->is_null();
  // Both signs must be good. A 200 with {"error": "quota"} still throws "quota", while "error":
  // null counts as no error.
  if (status < 400 && !failed) {
    const auto draft = body.find("draft");
    if (draft == body.end() || !draft->is_object())
      throw InvoiceReadException(QStringLiteral("Empty answer"), std::nullopt, std::nullopt);
    return InvoiceDraft::fromJson(*draft, used, limit);
  }
  // The bare status, such as "HTTP 500", is the message only when the body holds no error. An
  // error that isn't text is shown as its JSON.
  QString message = QStringLiteral("HTTP %1").arg(status);
  if (failed) message = QString::fromStdString(error->is_string() ? error->get<std::string>() : error->dump());
  throw InvoiceReadException(message, used, limit);
}

Future<InvoiceDraft> SupabaseInvoiceReader::read(QString companyId, QString fileName, InvoiceKind kind,
                                                 QString mediaType, QByteArray bytes) {
  const Json request{{"company_id", companyId.toStdString()},
                     {"kind", toName(kind).toStdString()},
                     {"file_name", fileName.toStdString()},
                     {"media_type", mediaType.toStdString()},
                     {"pdf_base64", bytes.toBase64().toStdString()}};
  int status = 200;
  Json answer;
  try {
    Future<Json> call = client_->invokeFunction(QStringLiteral("read-invoice"), request);
    answer = co_await call;
  } catch (const FunctionError& refused) {
    status = refused.status();
    answer = refused.body();
    // draftOfAnswer takes its message from "error", so a refusal without that key gets the
    // exception's own message there. This also makes it a failure whatever the status.
    if (!answer.is_object() || !answer.contains("error"))
      answer = Json{{"error", refused.message().toStdString()}};
  }
  co_return draftOfAnswer(status, answer);
}

// Takes the day as an argument, so the same day gives the same draft. For any day in March 2025
// the number is DE-202503-4471, dated the 1st and due on the 16th.
InvoiceDraft LocalInvoiceReader::sample(const QDate& today) {
  const QDate first(today.year(), today.month(), 1);
  InvoiceDraft draft;
  draft.partner = DraftPartner{.name = QStringLiteral("Demo Energji"),
                               .nui = QStringLiteral("810777888"),
                               .vatNumber = QStringLiteral("330777888"),
                               .city = QStringLiteral("Prishtinë"),
                               .country = QStringLiteral("Kosovë")};
  draft.date = first;
  draft.dueDate = first.addDays(15);
  draft.number = QStringLiteral("DE-%1-4471").arg(first.toString(QStringLiteral("yyyyMM")));
  draft.lines = {DraftLine{.description = QStringLiteral("Energji elektrike"),
                           .quantity = 1240,
                           .unit = QStringLiteral("kWh"),
                           .unitPrice = 0.0675,
                           .vatRate = VatRate::reduced},
                 DraftLine{.description = QStringLiteral("Taksa e rrjetit"),
                           .quantity = 1,
                           .unitPrice = 12.40,
                           .vatRate = VatRate::reduced}};
  // The totals are literals and must follow the lines by hand: 1240 × 0.0675 = 83.70, plus 12.40
  // is 96.10, and with 7.69 VAT 103.79.
  draft.netTotal = 96.10;
  draft.vatTotal = 7.69;
  draft.grossTotal = 103.79;
  draft.note = QStringLiteral("Shifra e konsumatorit 1002-4471");
  draft.used = 3;
  draft.limit = 20;
  return draft;
}

Future<InvoiceDraft> LocalInvoiceReader::read(QString, QString, InvoiceKind, QString, QByteArray) {
  Future<void> pause = delay(std::chrono::milliseconds(600));
  co_await pause;
  co_return sample(QDate::currentDate());
}

const Provider<std::shared_ptr<InvoiceReader>> invoiceReaderProvider =
    backendRepositoryProvider<InvoiceReader, LocalInvoiceReader, SupabaseInvoiceReader>("invoiceReaderProvider");

}  // namespace vt
