#pragma once

#include <QList>
#include <QWidget>

#include "features/ledger/domain/account_mapping.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"
#include "ui/async_value_widget.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vt {

class PageHeader;

// The selected company's account mapping: one card per group of posting
// purposes, each purpose with the chart account it posts to, changed by its
// drop-down and saved at once; and the way back to the defaults. While the
// mapping cannot be read the page shows the error, not the defaults, so no
// change is made over a mapping that was never seen.
class AccountMappingScreen : public QWidget {
  Q_OBJECT

 public:
  explicit AccountMappingScreen(ProviderContainer& container, QWidget* parent = nullptr);

  // Stores `mapping` for the selected company; "Mapping saved" once written,
  // the failure otherwise (the drop-downs then show the stored mapping).
  Future<void> save(AccountMapping mapping);

 private:
  struct PurposeRow {
    AccountPurpose purpose;
    QLabel* changed;
    QComboBox* accounts;
  };

  QWidget* buildCards();
  void refresh();
  void showMapping(const AccountMapping& mapping);

  Watcher watcher_;
  PageHeader* header_ = nullptr;
  QPushButton* reset_ = nullptr;
  AsyncValueWidget<AccountMapping>* view_ = nullptr;
  QList<PurposeRow> rows_;
  AccountMapping shown_;
  bool hasCompany_ = false;
};

}  // namespace vt
