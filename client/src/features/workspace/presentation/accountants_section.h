#pragma once

#include <QWidget>

#include "features/companies/domain/company.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vt {

class ErrorView;

// The accountants invited into one company, each with its state and a way
// to remove the access, and the button that invites another.
class AccountantsSection : public QWidget {
  Q_OBJECT

 public:
  AccountantsSection(ProviderContainer& container, Company company, QWidget* parent = nullptr);

  void setCompany(Company company);
  // Opens the invitation dialog for the company; true when it sent one.
  Future<bool> invite();
  Future<void> removeAccess(QString inviteId);

 private:
  void refresh();

  Watcher watcher_;
  Company company_;
  QString shownKey_;
  QLabel* title_ = nullptr;
  QLabel* note_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QLabel* empty_ = nullptr;
  ErrorView* failure_ = nullptr;
  QPushButton* invite_ = nullptr;
};

}  // namespace vt
