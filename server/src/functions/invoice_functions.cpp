/*
 * Answers a request to e-mail a sale invoice. sendInvoice checks the body's fields before it
 * touches the database, then looks up the invoice and its company as the caller, and only then
 * counts the send and queues the mail as the server. Both happen in the handler's transaction, so
 * a failure undoes the count together with the mail.
 */
#include "functions/invoice_functions.h"

#include <algorithm>

#include "auth/accounts.h"
#include "auth/rate_limit.h"
#include "util/crypto.h"

namespace vts {

namespace {

// Sends per hour: one user, and one company whoever sends.
constexpr int kUserSendsPerHour = 20;
constexpr int kCompanySendsPerHour = 60;
constexpr int kHour = 3600;
// A PDF of 10 MB as base64.
constexpr std::size_t kMaxPdfBase64 = 14'000'000;

// The body's text field `key`, at most `limit` bytes; a 400 failure otherwise.
std::string boundedField(const FunctionContext& context, const char* key, std::size_t limit) {
  // The limit counts bytes, not letters: a subject of 300 "ë" is 600 bytes in UTF-8 and is refused
  // at 500.
  std::string value = context.textField(key);
  if (value.size() > limit) throw FunctionError(400, std::string("'") + key + "' is too long");
  return value;
}

// Strips spaces and tabs only, so a line break at an end stays for hasControl to find. For "  a b
// " first is 2 and last is 4, which gives the 3 characters "a b".
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t");
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// Taken as unsigned char, because with a signed char the bytes of letters beyond ASCII would be
// negative and pass for control characters.
bool hasControl(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

Json sendInvoice(FunctionContext& context) {
  const std::string userId = context.requireUser();
  const std::string invoiceId = boundedField(context, "invoice_id", 200);
  const std::string to = trimmed(boundedField(context, "to", 254));
  const std::string subject = trimmed(boundedField(context, "subject", 500));
  const std::string message = boundedField(context, "message", 50'000);
  const std::string pdf = boundedField(context, "pdf_base64", kMaxPdfBase64);
  const std::string fileName = boundedField(context, "file_name", 255);

  // Address and subject are mail header values, where a line break would end the header line.
  if (hasControl(to) || !isPlainEmailAddress(to)) throw FunctionError(400, "Enter a valid e-mail address");
  if (subject.empty() || hasControl(subject)) throw FunctionError(400, "The subject must be one line of text");
  if (trimmed(fileName).empty() || hasControl(fileName)) throw FunctionError(400, "The file name is not valid");
  // Looks at the decoded bytes, and only at how they start; the rest of the document is not
  // examined.
  const std::optional<std::string> bytes = base64Decode(pdf);
  if (!bytes || bytes->rfind("%PDF-", 0) != 0) throw FunctionError(400, "The attachment is not a PDF document");

  // As the caller: the row rules show only invoices of companies the caller works on.
  const db::Result invoice =
      context.query("select company_id from public.invoices where id = $1 and kind = 'sale'", {invoiceId});
  // An invoice that does not exist, one hidden from the caller and one that is not a sale get the
  // same answer.
  if (invoice.rows() == 0) throw FunctionError(404, "Invoice not found");
  const std::string companyId = invoice.text(0, 0);
  if (!context.query("select public.company_access($1)", {companyId}).flag(0, 0)) {
    throw FunctionError(403, "You do not work on this company");
  }

  context.asServer([&](db::Connection& connection) {
    // A user over his limit is refused before the company's count is touched. A refusal for the
    // company throws too, which rolls back the hit just taken for the user.
    if (!takeHit(connection, "send-invoice:user:" + userId, kUserSendsPerHour, kHour) ||
        !takeHit(connection, "send-invoice:company:" + companyId, kCompanySendsPerHour, kHour)) {
      throw FunctionError(429, "Too many invoices sent; try again later");
    }
  });
  // The attachment is encoded again from the decoded bytes, so what is sent is what was checked.
  context.queueMail(Mail{.kind = "invoice",
                         .to = to,
                         .subject = subject,
                         .text = message,
                         .userId = userId,
                         .attachment = MailAttachment{fileName, "application/pdf", base64Encode(*bytes)}});
  return Json{{"sent", true}};
}

}  // namespace

void registerInvoiceFunctions(FunctionRegistry& registry) { registry.add("send-invoice", sendInvoice); }

}  // namespace vts
