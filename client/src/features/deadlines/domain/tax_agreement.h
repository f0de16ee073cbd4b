#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "features/deadlines/domain/deadline.h"
#include "platform/l10n/app_l10n.h"

namespace vt {

// Stored by name: being paid, every instalment paid, voided by the tax office.
enum class AgreementStatus { active, done, broken };

QString toName(AgreementStatus status);
// The value of exactly this name; active for anything else or none.
AgreementStatus parseAgreementStatus(const std::optional<QString>& name);

// One payment of an agreement: 0 is the down payment, 1… the monthly ones.
struct Instalment {
  int n = 0;
  QDate due{};
  double amount = 0;
  std::optional<QDate> paidOn{};

  bool operator==(const Instalment&) const = default;
};

struct TaxAgreement;

// The name of an instalment standing alone, in the language of `l10n`:
// "Instalment 3/12 · agreement with ATK (TVSH)".
QString instalmentTitle(const Instalment& instalment, const TaxAgreement& agreement, const AppL10n& l10n);
// The same without words, to go into a sentence: "3/12 (TVSH)"; the down
// payment is "0/12".
QString instalmentReference(const Instalment& instalment, const TaxAgreement& agreement);

// A debt to the tax office paid in instalments: a down payment on signing,
// then monthly parts.
struct TaxAgreement {
  QString id{};
  QString companyId{};
  QString number{};
  QString taxKind{};
  QDate signedOn{};
  double total = 0;
  double downPercent = 0;
  int months = 12;
  QDate firstDue{};
  QList<Instalment> instalments{};
  AgreementStatus status = AgreementStatus::active;
  QString note{};

  // The unpaid plan: the down payment due on signing when there is one, then
  // `months` parts due monthly from `firstDue`, the last taking the rounding.
  static QList<Instalment> schedule(double total, double downPercent, int months, const QDate& firstDue,
                                    const QDate& signedOn);

  // One "ATK" deadline per unpaid instalment, in plan order, due as stored.
  QList<Deadline> deadlines() const;

  // Instalment `n` paid on `on`, or unpaid with none; the status follows
  // (see statusAfter).
  TaxAgreement markPaid(int n, const std::optional<QDate>& on) const;
  // The unpaid instalments due before `today`, in plan order.
  QList<Instalment> overdue(const QDate& today) const;
  // The paid amounts, in cents.
  double paid() const;
  // The first unpaid instalment in plan order.
  std::optional<Instalment> next() const;

  // done once every instalment is paid; otherwise `status`, with done
  // reopened to active (broken stays broken).
  static AgreementStatus statusAfter(const QList<Instalment>& plan, AgreementStatus status);

  bool operator==(const TaxAgreement&) const = default;
};

// A new plan with the payments of the old one carried over: a payment stays
// only on an instalment of the same number and the same amount; the others
// are listed as unticked so the user can be told before saving.
struct CarriedPlan {
  QList<Instalment> instalments{};
  QList<Instalment> unticked{};
};
CarriedPlan carryPayments(const QList<Instalment>& old, const QList<Instalment>& plan);

// The deadlines of every agreement that is not broken, in list order.
QList<Deadline> agreementDeadlines(const QList<TaxAgreement>& agreements);

}  // namespace vt
