#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/invoices/domain/invoice.h"
#include "platform/l10n/app_l10n.h"

namespace vt {

// One line of VAT advice from a company's invoices: this month's VAT
// position for a VAT-registered company, else the year's sales turnover
// against the registration threshold.
namespace InvoiceAlerts {

inline constexpr double kThreshold = 30000.0;

// Gross of the year's issued sales (credit notes lower it), rounded once.
double yearTurnover(const QList<Invoice>& invoices, int year);
// A company outside VAT whose turnover of the year of `at` reached the
// threshold.
bool isWarning(const Company& company, const QList<Invoice>& invoices, const QDate& at);
// None when there is nothing to say (a VAT company with no issued document
// in the month).
std::optional<QString> text(const AppL10n& l10n, const Company& company, const QList<Invoice>& invoices,
                            const QDate& at);

}  // namespace InvoiceAlerts

// The alert as a tinted box; an empty, zero-size widget when there is no
// text.
class InvoiceAlertCard : public QWidget {
  Q_OBJECT

 public:
  InvoiceAlertCard(const Company& company, const QList<Invoice>& invoices, const AppL10n& l10n,
                   QWidget* parent = nullptr);
};

}  // namespace vt
