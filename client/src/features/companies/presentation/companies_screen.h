#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "features/companies/data/client_profile.h"
#include "features/companies/domain/company.h"
#include "features/invoices/domain/invoice.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vt {

class AppRouter;
class EmptyState;
class PageHeader;

// The directory's companies in the list's order: every company but the
// office's own, archived ones included, of the chosen legal form, matching
// the search (trimmed and lower-cased) by name or NUI.
QList<Company> directoryCompanies(const QList<Company>& companies, const std::optional<QString>& officeCompanyId,
                                  const std::optional<QString>& legalForm, const QString& search);
// The company's issued or partly paid invoices that still have money
// outstanding.
int openInvoiceCount(const QList<Invoice>& invoices, const QString& companyId);

// The office's directory of its clients: one row per company with its
// numbers, bank, open invoices and status; search, legal-form filter,
// import from a spreadsheet and the new-client wizard.
class CompaniesScreen : public QWidget {
  Q_OBJECT

 public:
  CompaniesScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  QWidget* row(const Company& company, int openInvoices, const ClientProfile& profile, bool selected, bool compact,
               const AppL10n& l10n);
  Future<void> open(QString companyId);
  Future<void> import();
  Future<void> archive(Company company, bool archived);
  Future<void> remove(Company company);

  Watcher watcher_;
  AppRouter& router_;
  PageHeader* header_ = nullptr;
  QPushButton* import_ = nullptr;
  QPushButton* newClient_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLabel* legalFormLabel_ = nullptr;
  QComboBox* legalForm_ = nullptr;
  EmptyState* empty_ = nullptr;
  QPushButton* emptyNewClient_ = nullptr;
  QWidget* captions_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QLabel* count_ = nullptr;
  QString shownKey_;
};

}  // namespace vt
