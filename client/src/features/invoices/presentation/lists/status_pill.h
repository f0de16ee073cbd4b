#pragma once

#include "features/invoices/domain/invoice.h"
#include "ui/app_pill.h"

namespace vt {

class AppL10n;

// The state of one invoice as a small coloured label.
class StatusPill : public AppPill {
  Q_OBJECT

 public:
  StatusPill(const Invoice& invoice, const AppL10n& l10n, QWidget* parent = nullptr);

  void setInvoice(const Invoice& invoice, const AppL10n& l10n);
};

}  // namespace vt
