/*
 * Carries what was read from a document into the invoice form and words the messages around it.
 * matchPartner looks for a known partner and newPartnerOf makes one from the draft; either result
 * can be passed to apply, which writes partner, numbers, dates and lines into the form. The
 * functions share no changing state, and apply alters nothing but the form it is given.
 */
#include "features/invoices/presentation/editor/draft_fill.h"

#include <QRegularExpression>

#include "features/invoices/invoices_texts.h"
#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"
#include "platform/utils/money_format.h"
#include "platform/utils/id.h"

namespace vt::draft_fill {
namespace {

// Blanks go everywhere, not just at the ends, so "AB 12 3" and "ab123" compare equal.
QString folded(const QString& text) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return QString(text).remove(blanks).toLower();
}

}  // namespace

// The first group goes with one, the second with many; the single last text is the Serbian form
// for few, which the other two languages do not need.
QString linesCountText(const AppL10n& l10n, int count) {
  static constexpr CountedText lines{{"%n line", "%n rresht", "%n stavka"}, {"%n lines", "%n rreshta", "%n stavki"},
                                     "%n stavke"};
  return lines.of(l10n, count);
}

QString quotaText(const AppL10n& l10n, int limit) { return invoices_texts::readQuota.of(l10n, limit); }

// Only words the difference; whether the two amounts differ enough to tell is for the caller to
// decide.
QString mismatchText(const AppL10n& l10n, double total, double gross) {
  const QString t = formatMoney(total);
  const QString g = formatMoney(gross);
  return tr3(l10n, "The lines add up to " + t + "; the document says " + g + ". Check the lines.",
             "Rreshtat bëjnë " + t + "; dokumenti thotë " + g + ". Kontrolloji rreshtat.",
             "Stavke daju " + t + "; dokument kaže " + g + ". Proveri stavke.");
}

QString readsText(const AppL10n& l10n, int used, int limit) {
  const QString u = QString::number(used);
  const QString l = QString::number(limit);
  return tr3(l10n, "Document reads this month: " + u + " of " + l, "Lexime dokumentesh këtë muaj: " + u + " nga " + l,
             "Čitanja dokumenata ovog meseca: " + u + " od " + l);
}

// Both numbers are tried on each partner in turn, so list order decides: an earlier partner with
// the same NUI wins over a later one with the same VAT number. Names wait for a second pass, so a
// namesake early in the list cannot beat a number match further down.
std::optional<Partner> matchPartner(const std::optional<DraftPartner>& draft, const QList<Partner>& partners) {
  if (!draft) return std::nullopt;
  const QString vat = folded(draft->vatNumber);
  const QString nui = folded(draft->nui);
  for (const Partner& partner : partners) {
    if (partner.isArchived) continue;
    // Without the empty check, a draft that lacks the number would match the first partner that
    // lacks it too.
    if (!vat.isEmpty() && vat == folded(partner.vatNumber)) return partner;
    if (!nui.isEmpty() && nui == folded(partner.nui)) return partner;
  }
  const QString name = folded(draft->name);
  if (name.isEmpty()) return std::nullopt;
  for (const Partner& partner : partners)
    if (!partner.isArchived && folded(partner.name) == name) return partner;
  return std::nullopt;
}

// Returns a partner with a fresh id and stores it nowhere. A term of 0 days is kept; 30 stands in
// only when there is no term.
Partner newPartnerOf(const DraftPartner& draft, const QString& companyId, InvoiceKind kind,
                     std::optional<int> termDays) {
  return Partner{.id = newId(),
                 .companyId = companyId,
                 .name = draft.name,
                 .kind = kind == InvoiceKind::sale ? PartnerKind::customer : PartnerKind::supplier,
                 .nui = draft.nui,
                 .fiscalNumber = draft.fiscalNumber,
                 .vatNumber = draft.vatNumber,
                 .address = draft.address,
                 .city = draft.city,
                 .country = draft.country.isEmpty() ? QStringLiteral("Kosovë") : draft.country,
                 .email = draft.email,
                 .phone = draft.phone,
                 .paymentTermDays = termDays.value_or(30)};
}

// Mostly, what the draft lacks leaves the form as it was. The exceptions are a purchase's supplier
// number, which is overwritten even by an empty one, and the reverse charge flag.
void apply(InvoiceForm& form, const InvoiceDraft& draft, const std::vector<InvoiceLine>& lines,
           const std::optional<Partner>& partner) {
  if (partner) form.partner = partner;
  if (form.kind == InvoiceKind::sale) {
    if (!draft.number.isEmpty()) form.number = draft.number;
  } else {
    form.supplierNumber = draft.number;
  }
  if (draft.date) form.date = *draft.date;
  // The document's own term comes first: with 15 days in the draft and 30 on the partner, the form
  // gets 15. With neither, the form keeps its term.
  if (const std::optional<int> term = draft.termDays())
    form.termDays = *term;
  else if (partner)
    form.termDays = partner->paymentTermDays;
  // Set in every case, so a flag left from before is cleared, and a sale ends without it.
  form.reverseCharge = form.kind == InvoiceKind::purchase && draft.reverseCharge;
  if (!lines.empty()) form.lines = lines;
  if (!draft.note.isEmpty()) form.note = draft.note;
}

}  // namespace vt::draft_fill
