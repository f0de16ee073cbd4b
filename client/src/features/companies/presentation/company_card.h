#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "features/companies/domain/company.h"
#include "platform/l10n/app_l10n.h"
#include "ui/app_card.h"

namespace vt {

// The chooser tile of one company: initials, name, a detail line (legal
// form, city, NUI, VAT status), the "Invited" pill when the company belongs
// to another firm than the user's, and a pill per module. A tap opens it.
class CompanyCard : public AppCard {
  Q_OBJECT

 public:
  CompanyCard(const Company& company, const std::optional<QString>& userFirmId, const AppL10n& l10n,
              std::function<void()> onOpen, QWidget* parent = nullptr);

  // The detail line: legal form, city, "NUI …" and the VAT status, the
  // empty parts left out.
  static QString detailLine(const Company& company, const AppL10n& l10n);
};

// The panel of a user without a company: what the first step is and the
// button that starts it.
class FirstCompany : public AppCard {
  Q_OBJECT

 public:
  FirstCompany(const AppL10n& l10n, std::function<void()> onStart, QWidget* parent = nullptr);
};

}  // namespace vt
