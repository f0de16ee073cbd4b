#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "features/tax/domain/vat_rate.h"

namespace vt {

// Net and VAT of one VAT letter on a coupon, in cents.
struct FiscalTaxGroup {
  QString taxRate = QStringLiteral("A");
  qint64 totalForTax = 0;
  qint64 totalTax = 0;

  bool operator==(const FiscalTaxGroup&) const = default;
};

// One line of a coupon. `price` is the unit price with VAT in ten-thousandths
// of a euro; `total` is in cents.
struct FiscalItem {
  QString name{};
  qint64 price = 0;
  // The tax office's unit code.
  QString unit{};
  double quantity = 1;
  qint64 total = 0;
  QString taxRate = QStringLiteral("A");
  // The tax office's item category code.
  QString type = QStringLiteral("TT");

  bool operator==(const FiscalItem&) const = default;
};

// How part of a coupon's total was paid: 1 cash, 2 card, 3 voucher, 4 cheque,
// 6 bank transfer or other. `amount` in cents.
struct FiscalPayment {
  int type = 1;
  qint64 amount = 0;

  bool operator==(const FiscalPayment&) const = default;
};

// One fiscal receipt of a till: a sale, the cancellation of a sale or the
// return of goods of a sale. Every amount is in cents.
struct FiscalCoupon {
  QString id{};
  QString companyId{};
  QString deviceId{};
  std::optional<QString> invoiceId{};
  qint64 couponId = 0;
  qint64 dailyNo = 1;
  // "sale", "cancel" or "return".
  QString type = QStringLiteral("sale");
  // The sale coupon's number that a cancel or return coupon refers to.
  qint64 referenceNo = 0;
  QString verificationNo{};
  QDateTime issuedAt{};
  qint64 total = 0;
  qint64 totalTax = 0;
  qint64 totalNoTax = 0;
  qint64 totalDiscount = 0;
  QList<FiscalTaxGroup> taxGroups{};
  QList<FiscalItem> items{};
  QList<FiscalPayment> payments{};
  // The QR code's content exactly as the fiscal system gave it.
  QString qrCode{};
  std::optional<QString> transactionNo{};
  // "fiscalized", "offline" or "failed".
  QString status = QStringLiteral("offline");
  QString error{};
  QString reason{};

  bool isCancel() const { return type == u"cancel"; }
  bool isOffline() const { return status == u"offline"; }
  bool isFiscalized() const { return status == u"fiscalized"; }

  bool operator==(const FiscalCoupon&) const = default;
};

// The letter of a VAT rate on coupons: standard "E", reduced "D", zero "C",
// anything else "A".
QString fiscalTaxLetter(VatRate rate);

// Euros to whole cents, half away from zero.
qint64 centsOf(double euros);

}  // namespace vt
