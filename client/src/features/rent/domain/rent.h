#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "features/ledger/domain/account_codes.h"

namespace vt {

// A lease the company pays for premises or a vehicle, posted month by month.
// A private landlord's rent carries 9 % withholding tax, which the company
// keeps back and pays to the tax administration.
struct RentContract {
  QString id{};
  // The company that pays the rent.
  QString companyId{};
  // The landlord's partner record; empty when none.
  QString partnerId{};
  QString partnerName{};
  // Agreed monthly rent before withholding.
  double monthlyRent = 0;
  QDate startsOn{};
  // None for an open-ended lease.
  std::optional<QDate> endsOn{};
  // The premises or object rented.
  QString description{};
  // 9 % withholding applies (a private landlord); false for a business that
  // invoices.
  bool withholds = true;
  // Debited with the rent.
  QString account = accounts::kRent;
  // First day of the last posted month; none before the first posting.
  std::optional<QDate> postedThrough{};
  // Only active leases are listed, posted and counted.
  bool isActive = true;

  // monthlyRent × 0.09 in cents when withholding, else 0.
  double withholding() const;
  // The month lies within the months of startsOn and endsOn; a lease covers
  // its first and last month whatever day it starts or ends on. Callers pass
  // a month's first day.
  bool covers(const QDate& month) const;
  // Active, covering the month, and the month is later than the last posted
  // one. A skipped month before postedThrough never becomes due.
  bool isDue(const QDate& month) const;
  // What the hosted table refuses in the lease, as "<column> <what>" (a rent
  // below 0 or past 2^53 cents, a day outside the years 1900 to 9999, an end
  // before the start); none for a lease it takes.
  std::optional<QString> fault() const;

  bool operator==(const RentContract&) const = default;
};

}  // namespace vt
