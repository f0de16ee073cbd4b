#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/invoices/domain/invoice.h"
#include "features/pos/domain/pos_checkout.h"
#include "features/pos/domain/return_choice.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

class QWidget;

// What other features' screens open of the point of sale: the return dialog
// and the till's cashiers.
namespace vt {

// Carries out a confirmed return; answers why it failed, or nothing.
using ReturnSubmit = std::function<Future<std::optional<QString>>(ReturnChoice choice)>;

// The return dialog of `sale`, offering each line's `returnable` quantity.
// On confirm it runs `submit` while open: a failure is shown in the dialog,
// which keeps the chosen quantities and refund method. Answers the choice
// once `submit` succeeded, or nothing when closed without it.
Future<std::optional<ReturnChoice>> showReturnDialog(QWidget* context, ProviderContainer& container, Invoice sale,
                                                     pos_checkout::Quantities returnable, ReturnSubmit submit);

// The cashiers of the selected company: listed live, switched on and off,
// added and edited (`company` owns the cashiers saved here). Completes when
// the dialog closes.
Future<void> showCashiersDialog(QWidget* context, ProviderContainer& container, Company company);

}  // namespace vt
