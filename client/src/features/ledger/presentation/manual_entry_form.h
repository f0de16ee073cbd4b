#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "features/ledger/domain/manual_entry.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"
#include "ui/form_sheet.h"

class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vt {

// The form of a manual journal entry: description, day, rows of account,
// debit and credit, the totals, and Save once they balance. It posts through
// the ledger controller and closes with true only when the entry was
// written; a refused or failed post keeps the form open with what was typed
// and says why.
class ManualEntryForm : public QWidget {
  Q_OBJECT

 public:
  ManualEntryForm(ProviderContainer& container, QString companyId, CloseForm<bool> close, QWidget* parent = nullptr);

  // What is typed now.
  ManualEntryDraft draft() const;
  // Posts the entry when it may be saved.
  Future<void> save();

 private:
  struct RowFields {
    QLineEdit* account;
    QLineEdit* debit;
    QLineEdit* credit;
  };

  void addRow();
  void refresh();
  void showFailure(const QString& text);

  Watcher watcher_;
  QString companyId_;
  CloseForm<bool> close_;
  QLabel* title_ = nullptr;
  QLabel* descriptionCaption_ = nullptr;
  QLabel* dateCaption_ = nullptr;
  QLabel* accountCaption_ = nullptr;
  QLabel* debitCaption_ = nullptr;
  QLabel* creditCaption_ = nullptr;
  QLineEdit* description_ = nullptr;
  QDateEdit* date_ = nullptr;
  QGridLayout* rowsGrid_ = nullptr;
  QList<RowFields> rows_;
  QPushButton* addLine_ = nullptr;
  QLabel* totals_ = nullptr;
  QLabel* warning_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* save_ = nullptr;
  bool saving_ = false;
};

}  // namespace vt
