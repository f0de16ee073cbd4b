#pragma once

#include <QWidget>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/fiscal/domain/fiscal_coupon.h"
#include "platform/async/future.h"
#include "platform/data/json.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"

class QVBoxLayout;

namespace vt {

// One coupon of an invoice: its standing at the tax office, its facts and QR
// code, and print (with a till), verify (test till, fiscalised coupon) and
// resend (not fiscalised; disabled while a fiscal command runs). Follows the
// company's till and the fiscal controller's state.
class FiscalCouponCard : public QWidget {
  Q_OBJECT

 public:
  FiscalCouponCard(ProviderContainer& container, FiscalCoupon coupon, Company company,
                   std::optional<FiscalCoupon> referenced, QWidget* parent = nullptr);

  // Asks the tax office about the coupon and shows its answer in a dialog.
  Future<void> verify();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();

  Watcher watcher_;
  FiscalCoupon coupon_;
  Company company_;
  std::optional<FiscalCoupon> referenced_;
  QString shownKey_;
  QVBoxLayout* column_ = nullptr;
};

// An amount in cents of the tax office's answer: euros with two decimals, a
// decimal comma and " €", no grouping; "–" when it is not a number.
QString dialogMoney(const Json& value);

// The reply's facts as the verification dialog lists them, in order (label
// and value), in the language of `l10n`.
QList<std::pair<QString, QString>> verificationFacts(const Json& reply, const AppL10n& l10n);

}  // namespace vt
