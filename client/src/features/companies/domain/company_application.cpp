/*
 * Carries a company application between its database row and its struct, keeping the company
 * applied for as a JSON draft. draftOf builds the draft from a company, toRow embeds it and
 * fromRow takes it back. The name, number, city and units are read out of the draft at each call,
 * so no second copy has to be kept in step. Reading is strict about the two ids and lenient about
 * the draft and the times.
 */
#include "features/companies/domain/company_application.h"

#include <stdexcept>

#include "platform/data/column_values.h"
#include "platform/data/row_reader.h"

namespace vt {
namespace {

// The draft is free-form JSON, so its type, the key and the value's type are checked in turn;
// {"nui": 811} holds a number and reads as "".
QString draftText(const Json& draft, const char* key) {
  if (!draft.is_object()) return {};
  auto found = draft.find(key);
  return found != draft.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

// A time the server wrote; anything unreadable counts as none.
std::optional<QDateTime> timeOf(const Json& value) {
  // An unreadable time costs the application that one value instead of making fromRow throw, which
  // would fail the whole list being read. Exceptions of other types still pass through.
  try {
    return dateOf(value);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

std::string trimmed(const QString& text) { return text.trimmed().toStdString(); }

}  // namespace

QString CompanyApplication::name() const { return draftText(company, "name"); }
QString CompanyApplication::nui() const { return draftText(company, "nui"); }
QString CompanyApplication::city() const { return draftText(company, "city"); }

std::vector<BusinessUnit> CompanyApplication::units() const {
  // The key is tested first because operator[] on a const JSON object must not be used with a
  // missing key. The null value used otherwise is not an array, so listFrom gives no units.
  return BusinessUnit::listFrom(company.is_object() && company.contains("units") ? company["units"] : Json());
}

CompanyApplication CompanyApplication::copyWith(std::optional<QString> newStatus,
                                                std::optional<QString> newCertificatePath,
                                                std::optional<QString> newReviewNote) const {
  // A value left out keeps the current one, so a certificate path can be replaced here but not
  // taken away.
  CompanyApplication copy = *this;
  if (newStatus) copy.status = std::move(*newStatus);
  if (newCertificatePath) copy.certificatePath = std::move(newCertificatePath);
  if (newReviewNote) copy.reviewNote = std::move(*newReviewNote);
  // A copy always has a creation time: if the original has none, it gets the current one. Such a
  // copy differs from its original even when no change is given.
  if (!copy.createdAt) copy.createdAt = QDateTime::currentDateTime();
  return copy;
}

// The review's note, reviewer and time, the company id and the creation time are read by fromRow
// but left out here, so a row written from this does not carry them.
Json CompanyApplication::toRow() const {
  return Json{{"id", toJson(id)},
              {"firm_id", toJson(firmId)},
              {"applicant_id", toJson(applicantId)},
              {"applicant_email", toJson(applicantEmail)},
              {"kind", toJson(kind)},
              {"status", toJson(status)},
              {"company", company},
              {"certificate_path", textOrNull(certificatePath)},
              {"note", toJson(note)}};
}

CompanyApplication CompanyApplication::fromRow(const Json& row) {
  const RowReader reader(row, "company_applications");
  CompanyApplication application;
  // The two ids have no fallback, unlike the texts below: a row without a kind reads as "client",
  // and one without a status as "pending".
  application.id = reader.requiredText("id");
  application.firmId = reader.requiredText("firm_id");
  application.applicantId = reader.textOr("applicant_id");
  application.applicantEmail = reader.textOr("applicant_email");
  application.kind = reader.textOr("kind", QStringLiteral("client"));
  application.status = reader.textOr("status", QStringLiteral("pending"));
  const Json& draft = reader.column("company");
  // Anything but an object becomes {}, so the draft's readers and toRow have an object to work
  // with.
  application.company = draft.is_object() ? draft : Json::object();
  application.certificatePath = reader.optionalText("certificate_path");
  application.note = reader.textOr("note");
  application.reviewNote = reader.textOr("review_note");
  application.reviewedBy = reader.optionalText("reviewed_by");
  application.reviewedAt = timeOf(reader.column("reviewed_at"));
  application.companyId = reader.optionalText("company_id");
  application.createdAt = timeOf(reader.column("created_at"));
  return application;
}

// Holds a selection of the company: its ids, images, invoice settings and archive flag stay out.
// Typed texts are trimmed, so " Agro " becomes "Agro", while legal form and sector go in
// unchanged. The regime is written with toName, so auto appears as "auto". Blank units are dropped
// by listTo.
Json CompanyApplication::draftOf(const Company& company) {
  return Json{{"name", trimmed(company.name)},
              {"nui", trimmed(company.nui)},
              {"fiscal_number", trimmed(company.fiscalNumber)},
              {"vat_number", trimmed(company.vatNumber)},
              {"is_vat_registered", company.isVatRegistered},
              {"address", trimmed(company.address)},
              {"city", trimmed(company.city)},
              {"email", trimmed(company.email)},
              {"phone", trimmed(company.phone)},
              {"bank_name", trimmed(company.bankName)},
              {"iban", trimmed(company.iban)},
              {"legal_form", toJson(company.legalForm)},
              {"sector", toJson(company.sector)},
              {"trade_name", trimmed(company.tradeName)},
              {"tax_regime", toJson(toName(company.taxRegime))},
              {"modules", company.modules.toJson()},
              {"units", BusinessUnit::listTo(company.units)}};
}

}  // namespace vt
