#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "features/deadlines/domain/tax_agreement.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

class QWidget;

namespace vt {

// The day of `signedOn` in the following month, a day that month lacks
// running over into the next (31 January gives 3 March, 2 March in a leap
// year): the first due day a new agreement proposes.
QDate proposedFirstDue(const QDate& signedOn);

// Creates (no agreement) or edits an agreement of the selected company in a
// form sheet; nothing opens without a selected company. Editing keeps the
// stored down payment percentage unless it is changed, carries a payment
// only onto an instalment of the same number and amount, and names the
// payments that would be unticked before saving. A failed save keeps the
// sheet open with its text.
Future<void> showAgreementDialog(QWidget* context, ProviderContainer& container,
                                 std::optional<TaxAgreement> agreement = std::nullopt);

}  // namespace vt
