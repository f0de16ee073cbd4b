#pragma once

#include <QDialog>
#include <QString>

#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;
class QPushButton;

namespace vt {

class FormField;

// Whether `text` as typed is an address an invitation can go to: something
// before one "@", a full stop after it with something on both sides, no
// white space anywhere.
bool isInvitableEmail(const QString& text);

// Sends an accountant an invitation to work inside one company. Right after
// a staff approval it asks who keeps the company's books, and may be put off.
class InviteAccountantDialog : public QDialog {
  Q_OBJECT

 public:
  InviteAccountantDialog(ProviderContainer& container, QString companyId, QString companyName, bool afterApproval,
                         QWidget* parent = nullptr);

  Future<void> send();

 private:
  void refresh();

  Watcher watcher_;
  QString companyId_;
  QString companyName_;
  bool afterApproval_;
  bool busy_ = false;
  QLabel* title_ = nullptr;
  QLabel* explanation_ = nullptr;
  FormField* email_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* send_ = nullptr;
};

// True when an invitation was sent; false when the dialog was put off.
Future<bool> showInviteAccountantDialog(QWidget* context, ProviderContainer& container, const QString& companyId,
                                        const QString& companyName, bool afterApproval = false);

}  // namespace vt
