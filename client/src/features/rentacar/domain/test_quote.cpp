/*
 * Builds an in-memory rental from a quote, so the trial total comes from the same VehicleRental
 * arithmetic as a contract.
 */
#include "features/rentacar/domain/test_quote.h"

#include "features/rentacar/domain/rent_pricing.h"

namespace vt {

TestQuote TestQuote::of(const FixedAsset& car, const QDateTime& handover, const QDateTime& agreedReturn,
                        const RentSettings& settings) {
  // The rental below has no return, so its days() gives this same count.
  const int days = VehicleRental::daysBetween(handover, agreedReturn);
  const RentQuote quote = RentPricing::quote(car, days, handover, settings);
  VehicleRental rental{.pickedAt = handover, .dueAt = agreedReturn, .dailyRate = quote.dailyRate,
                       .status = RentalStatus::open, .discountPercent = quote.discountPercent,
                       .discountNote = quote.discountNote};
  return {std::move(rental), quote.rateNote};
}

}  // namespace vt
