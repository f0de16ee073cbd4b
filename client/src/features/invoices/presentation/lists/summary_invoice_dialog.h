#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <optional>
#include <vector>

#include "features/invoices/domain/invoice.h"
#include "features/partners/domain/partner.h"
#include "features/partners/partner_picker.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QDateEdit;
class QLabel;
class QPushButton;

namespace vt {

class AppRouter;

// Gathers a customer's till sales of a period into one summary invoice: the
// customer, the period, how many sales qualify and their total, and Create.
class SummaryInvoiceDialog : public QDialog {
  Q_OBJECT

 public:
  SummaryInvoiceDialog(ProviderContainer& container, QWidget* parent = nullptr);

  void setCustomer(const Partner& customer);
  void setPeriod(const QDate& from, const QDate& to);
  // The qualifying sales among the company's invoices as now loaded.
  std::vector<Invoice> candidates() const;
  // "" before a customer is chosen.
  QString candidateLine() const;
  bool canCreate() const;
  // Runs the creation; a second press while one runs starts nothing.
  Future<void> create();
  const std::optional<Invoice>& created() const { return created_; }

 private:
  void refresh();

  mutable Watcher watcher_;
  std::optional<Partner> customer_;
  QDate from_;
  QDate to_;
  bool creating_ = false;
  std::optional<Invoice> created_;
  PartnerPickerHandle picker_;
  QDateEdit* fromField_ = nullptr;
  QDateEdit* toField_ = nullptr;
  QLabel* line_ = nullptr;
  QPushButton* createButton_ = nullptr;
};

// Opens the dialog for the selected company (without one, nothing); a
// created invoice is announced and opened.
Future<void> showSummaryInvoiceDialog(QWidget* context, ProviderContainer& container, AppRouter& router);

}  // namespace vt
