#pragma once

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <optional>

#include "features/fiscal/coupon_dialogs.h"
#include "platform/l10n/app_l10n.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vt {

class ChoiceChipRow;

// Confirms the cancellation of a sale and its coupon with a reason. It
// offers the cancellation only on the invoice's own day (asked anew at every
// redraw and at the confirm); from the next day on it points to a return.
class CancelCouponDialog : public QDialog {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  CancelCouponDialog(QWidget* parent, const AppL10n& l10n, QString userName, std::optional<FiscalCoupon> coupon,
                     Invoice invoice, CancelSubmit submit, Clock now = &QDateTime::currentDateTime);

  // A reason is chosen and, for `other`, the trimmed note is not empty.
  bool ready() const;
  // The answer once confirmed and carried out.
  const std::optional<CancelDecision>& decision() const { return decision_; }
  // Draws what depends on the day, the reason and the note again.
  void redraw();

 private:
  Future<void> confirm();

  const AppL10n& l10n_;
  Invoice invoice_;
  std::optional<FiscalCoupon> coupon_;
  CancelSubmit submit_;
  Clock now_;
  std::optional<CancelReason> reason_;
  std::optional<CancelDecision> decision_;
  bool busy_ = false;

  QWidget* otherDay_ = nullptr;
  ChoiceChipRow* reasons_ = nullptr;
  QLabel* noteCaption_ = nullptr;
  QLineEdit* note_ = nullptr;
  QLabel* error_ = nullptr;
  QPushButton* confirm_ = nullptr;
  QPushButton* returnItems_ = nullptr;
};

// The coupon number as the tax office writes it: ten digits, zero-padded.
QString couponNumberText(qint64 number);

}  // namespace vt
