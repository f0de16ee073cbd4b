/*
 * Supplies one fiscal device and one fiscalized coupon for the trade company. The coupon points to
 * the device through the same composed id and to invoice s4 of the demonstration invoices, whose
 * amounts it repeats. Both lists are built once and do not follow the demonstration day.
 */
#include "features/demo/domain/demo_seed.h"

namespace vt {

const QList<FiscalDevice>& DemoSeed::fiscalDevices() {
  static const QList<FiscalDevice> list{FiscalDevice{
      .id = QStringLiteral("fd-") + demoTradeId,
      .companyId = demoTradeId,
      .environment = QStringLiteral("test"),
      .businessId = 811234567,
      .branchId = 1,
      .posId = 1,
      .applicationId = 1234,
      .operatorId = QStringLiteral("Arben"),
      .location = QStringLiteral("Prishtinë"),
      .fiscalizationNo = QStringLiteral("FK-2026-000123"),
      .certificatePem = QStringLiteral("demo"),
      .status = QStringLiteral("active"),
      .lastCouponId = 0}};
  return list;
}

// Totals are in cents and unit prices in ten-thousandths: 60 sacks at 15.12 give 907.20, stored as
// 90720, and transport adds 2950, together 93670. The tax groups must add up too: 84000 + 2500 =
// 86500 net and 6720 + 450 = 7170 tax. A change to the lines of s4 has to be carried over here by
// hand.
const QList<FiscalCoupon>& DemoSeed::fiscalCoupons() {
  static const QList<FiscalCoupon> list{FiscalCoupon{
      .id = QStringLiteral("fc-demo-1"),
      .companyId = demoTradeId,
      .deviceId = QStringLiteral("fd-") + demoTradeId,
      .invoiceId = QStringLiteral("s4"),
      .couponId = 1000,
      .dailyNo = 1,
      .type = QStringLiteral("sale"),
      .referenceNo = 0,
      .verificationNo = QStringLiteral("DEMO4K7Q2M9XR3TB"),
      .issuedAt = QDateTime(QDate(2026, 9, 22), QTime(11, 42)),
      .total = 93670,
      .totalTax = 7170,
      .totalNoTax = 86500,
      .totalDiscount = 0,
      .taxGroups = {{QStringLiteral("D"), 84000, 6720}, {QStringLiteral("E"), 2500, 450}},
      .items = {{QString::fromUtf8("Miell 25 kg"), 151200, QStringLiteral("thes"), 60, 90720, QStringLiteral("D"),
                 QStringLiteral("TT")},
                {QStringLiteral("Transport"), 295000, QString::fromUtf8("rrugë"), 1, 2950, QStringLiteral("E"),
                 QStringLiteral("TT")}},
      .payments = {{2, 93670}},
      .qrCode = QStringLiteral("ZGVtby0yMDI2LTA0NC05MzY3MA==|REVNTy1GSVNLQUwtUVI="),
      .transactionNo = QStringLiteral("100001000"),
      .status = QStringLiteral("fiscalized")}};
  return list;
}

}  // namespace vt
