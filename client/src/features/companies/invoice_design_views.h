#pragma once

#include <QWidget>
#include <functional>

#include "features/companies/domain/company.h"
#include "platform/async/future.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/provider_container.h"

namespace vt {

// The company's invoice design views for the screens of other features,
// which may not include the companies' screens.

// The logo and name card with its logo commands.
QWidget* makeLetterheadCard(ProviderContainer& container, const Company& company, QWidget* parent = nullptr);
// The design panel; it saves nothing, each change goes to `onChanged`.
QWidget* makeInvoiceDesignPanel(const InvoiceDesign& design, std::function<void(InvoiceDesign)> onChanged,
                                bool hasLogo, const AppL10n& l10n, QWidget* parent = nullptr);
// Stores the company through the companies controller; false when it failed.
Future<bool> saveCompanyDesign(ProviderContainer& container, Company company);

}  // namespace vt
