/*
 * Sums up a client as a list of traits, counted from firm-wide lists in one pass over each, and
 * turns a trait into its pill text and tooltip. The traits are appended in a fixed order: sector,
 * tills, VAT, staff, rent, empty. The label of the staff trait needs the profile as well, because
 * the count is kept there.
 */
#include "features/companies/data/client_profile.h"

#include <algorithm>

#include "features/companies/companies_texts.h"
#include "platform/l10n/inline_text.h"

namespace vt {

ClientProfile ClientProfile::of(const Company& company, const QList<FiscalDevice>& devices,
                                const QList<Employee>& employees, const QList<Invoice>& invoices,
                                const QList<RentContract>& rents) {
  int invoiceCount = 0;
  int sales = 0;
  int tillSales = 0;
  for (const Invoice& invoice : invoices) {
    if (invoice.companyId != company.id) continue;
    ++invoiceCount;
    // Purchases and drafts still count in invoiceCount, so they keep a client from being empty,
    // but they say nothing about how it sells.
    if (invoice.kind != InvoiceKind::sale || invoice.status == InvoiceStatus::draft) continue;
    ++sales;
    if (invoice.number.startsWith(u"POS-") || invoice.number.startsWith(u"KTH-")) ++tillSales;
  }
  const int staff = static_cast<int>(std::count_if(employees.begin(), employees.end(), [&](const Employee& e) {
    return e.companyId == company.id && e.isActive;
  }));
  const int tills = static_cast<int>(std::count_if(devices.begin(), devices.end(), [&](const FiscalDevice& d) {
    return d.companyId == company.id && d.isActive();
  }));
  const bool paysRent = std::any_of(rents.begin(), rents.end(), [&](const RentContract& r) {
    return r.companyId == company.id && r.isActive;
  });

  ClientProfile profile{.employeeCount = staff, .deviceCount = tills};
  if (company.sector == u"pharmacy")
    profile.traits << ClientTrait::pharmacy;
  else if (company.sector == u"weapons")
    profile.traits << ClientTrait::weapons;
  else if (company.sector == u"rentacar")
    profile.traits << ClientTrait::rentACar;
  // An active till or one till sale is enough for a till trait. With 3 sales, 3 of them numbered
  // POS- or KTH-, it is sefOnly; with 1 of 3 it is sefTill. An active till and no sales compares 0
  // with 0 and gives sefOnly.
  if (tills > 0 || tillSales > 0) profile.traits << (tillSales == sales ? ClientTrait::sefOnly : ClientTrait::sefTill);
  profile.traits << (company.isVatRegistered ? ClientTrait::vat : ClientTrait::noVat);
  if (staff > 0) profile.traits << ClientTrait::employees;
  if (paysRent) profile.traits << ClientTrait::rent;
  // Only active staff and tills were counted, and rent is not asked about.
  if (invoiceCount == 0 && staff == 0 && tills == 0) profile.traits << ClientTrait::empty;
  return profile;
}

QString traitLabel(ClientTrait trait, const ClientProfile& profile, const AppL10n& l10n) {
  namespace t = companies_texts;
  switch (trait) {
    case ClientTrait::sefTill: return t::traitSefTill.in(l10n);
    case ClientTrait::sefOnly: return t::traitSefOnly.in(l10n);
    case ClientTrait::pharmacy: return t::traitPharmacy.in(l10n);
    case ClientTrait::weapons: return t::traitWeapons.in(l10n);
    case ClientTrait::rentACar: return t::traitRentACar.in(l10n);
    case ClientTrait::vat: return t::traitVat.in(l10n);
    case ClientTrait::noVat: return t::traitNoVat.in(l10n);
    case ClientTrait::employees: return t::traitStaff.of(l10n, profile.employeeCount);
    case ClientTrait::rent: return t::traitRent.in(l10n);
    case ClientTrait::empty: return t::traitEmpty.in(l10n);
  }
  // Reached only by a value outside the enum. Without a default case the compiler can warn when a
  // new trait has no label.
  return {};
}

QString traitTooltip(ClientTrait trait, const AppL10n& l10n) {
  return trait == ClientTrait::sefOnly ? companies_texts::traitSefOnlyTip.in(l10n) : QString();
}

}  // namespace vt
