#include "functions/invoice_reading_functions.h"

#include <chrono>

#include "functions/read_slots.h"
#include "reading/document_reader.h"
#include "reading/read_process.h"
#include "util/crypto.h"
#include "util/json_input.h"

namespace vts {

namespace {

// The largest file read, and its length as base64.
constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
constexpr std::size_t kMaxFileBase64 = (kMaxFileBytes + 2) / 3 * 4;

// The month whose reads count: Kosovo's calendar month.
constexpr const char* kMonth = "date_trunc('month', now() at time zone 'Europe/Belgrade')::date";

std::string boundedField(const FunctionContext& context, const char* key, std::size_t limit) {
  std::string value = context.textField(key);
  if (value.size() > limit) throw FunctionError(400, std::string("The field \"") + key + "\" is too long");
  return value;
}

const std::string& fileField(const FunctionContext& context) {
  context.textField("pdf_base64");  // present and a text, or a 400 failure
  return context.body().at("pdf_base64").get_ref<const std::string&>();
}

ReadSlots slots;

FunctionError quotaSpent(int used, int limit) { return FunctionError(429, "quota", Json{{"used", used}, {"limit", limit}}); }

Json readInvoice(FunctionContext& context) {
  context.requireUser();
  const std::string companyId = boundedField(context, "company_id", 200);
  const std::string kind = boundedField(context, "kind", 20);
  if (kind != "sale" && kind != "purchase") throw FunctionError(400, "The kind must be \"sale\" or \"purchase\"");
  // The name is only checked: the file is read in memory and never stored.
  boundedField(context, "file_name", 1000);
  reading::MediaType type{};
  if (!reading::mediaTypeOf(boundedField(context, "media_type", 100), type)) {
    throw FunctionError(415, "Only PDF documents and JPEG, PNG or WEBP photos can be read");
  }
  const std::string& encoded = fileField(context);
  if (encoded.size() > kMaxFileBase64) throw FunctionError(413, "The file is larger than 4 MB");
  const std::optional<std::string> bytes = base64Decode(encoded);
  if (!bytes || bytes->empty()) throw FunctionError(400, "The file is not valid base64");
  if (bytes->size() > kMaxFileBytes) throw FunctionError(413, "The file is larger than 4 MB");

  if (!context.query("select public.company_access($1)", {companyId}).flag(0, 0)) {
    throw FunctionError(403, "You do not work on this company");
  }
  const int limit = context.settings().readInvoiceQuota;
  const int used = context.asServer([&](db::Connection& connection) {
    const db::Result row = connection.exec(
        std::string("select used from documents.read_counts where company_id = $1 and month = ") + kMonth,
        {companyId});
    return row.rows() ? std::stoi(row.text(0, 0)) : 0;
  });
  if (used >= limit) throw quotaSpent(used, limit);

  // Places are shared by firms: a member reads on his own firm's share,
  // whichever company he reads for, and anyone else on the share of the
  // firm whose company he reads for.
  const std::string reader = context.callerFirm(companyId);

  // The read holds no database connection: it may take its whole time.
  Json draft;
  context.outsideTransaction([&] {
    const ReadSlots::Slot slot(slots, reader, companyId, context.settings().readInvoiceSlots);
    if (slot.refusal() == ReadSlots::Refusal::company) {
      throw FunctionError(503, "A document of this company is being read; try again when it is done");
    }
    if (slot.refusal() == ReadSlots::Refusal::firm) {
      throw FunctionError(
          503, "Your firm's documents have their share of the reading service; try again when one is done");
    }
    if (slot.refusal() == ReadSlots::Refusal::full) {
      throw FunctionError(503, "The reading service is busy; try again in a moment");
    }
    const Settings& settings = context.settings();
    const reading::ChildLimits limits{
        .wallClock = std::chrono::seconds(settings.readInvoiceSeconds),
        .addressSpaceBytes = static_cast<long long>(settings.readInvoiceMemoryMb) << 20,
        // A backstop beside the wall clock: OCR may keep a few cores busy.
        .cpuSeconds = 4 * settings.readInvoiceSeconds};
    try {
      draft = reading::readInChild(*bytes, type,
                                   kind == "sale" ? reading::PartnerSide::buyer : reading::PartnerSide::seller, limits);
    } catch (const reading::DocumentError& error) {
      throw FunctionError(422, error.what());
    } catch (const reading::ReadingStopped& error) {
      throw FunctionError(503, error.what());
    }
  });

  // Counted only once read; a read that fails rolls its count back with it.
  const std::optional<int> now = context.asServer([&](db::Connection& connection) -> std::optional<int> {
    const db::Result row = connection.exec(
        std::string("insert into documents.read_counts as c (company_id, month, used) values ($1, ") + kMonth +
            ", 1) on conflict (company_id, month) do update set used = c.used + 1 where c.used < $2 returning used",
        {companyId, std::to_string(limit)});
    if (row.rows() == 0) return std::nullopt;
    return std::stoi(row.text(0, 0));
  });
  if (!now) throw quotaSpent(limit, limit);
  return Json{{"draft", std::move(draft)}, {"used", *now}, {"limit", limit}};
}

}  // namespace

void registerInvoiceReadingFunctions(FunctionRegistry& registry) { registry.add("read-invoice", readInvoice); }

}  // namespace vts
