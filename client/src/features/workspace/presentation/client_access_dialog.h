#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/companies/domain/company_access.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;
class QPushButton;

namespace vt {

class FormField;

// A new password for an owner login: 12 characters drawn by the system's
// secure generator from letters and digits that cannot be confused (no I, O,
// i, l, o, 0 or 1).
QString newOwnerPassword();
inline constexpr char kOwnerPasswordAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghjkmnpqrstuvwxyz23456789";

// Shows whether the owner of a client company has a login of his own, and
// creates, changes or removes it. A password it set stays on screen, with a
// way to copy it, until the office closes the dialog: the owner needs it.
class ClientAccessDialog : public QDialog {
  Q_OBJECT

 public:
  ClientAccessDialog(ProviderContainer& container, Company company, QWidget* parent = nullptr);

  Future<void> save();
  Future<void> remove();

 private:
  void refresh();
  void showHandOver(const QString& password);

  Watcher watcher_;
  Company company_;
  bool filled_ = false;
  bool busy_ = false;
  std::optional<QString> error_;
  QLabel* explanation_ = nullptr;
  QLabel* status_ = nullptr;
  FormField* email_ = nullptr;
  FormField* password_ = nullptr;
  QLabel* keepHint_ = nullptr;
  QPushButton* reveal_ = nullptr;
  QPushButton* generate_ = nullptr;
  QLabel* errorLabel_ = nullptr;
  QPushButton* retry_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* save_ = nullptr;
  QWidget* form_ = nullptr;
  QWidget* handOver_ = nullptr;
  QLabel* handOverText_ = nullptr;
  QLabel* handOverPassword_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* done_ = nullptr;
};

void showClientAccessDialog(QWidget* context, ProviderContainer& container, const Company& company);

}  // namespace vt
