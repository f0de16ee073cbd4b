#pragma once

#include <QWidget>

#include "features/companies/domain/company_application.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"

class QLabel;
class QVBoxLayout;

namespace vt {

// The firm's company applications that are not approved yet: each with its
// details and status, and a way to withdraw the pending ones. Takes no
// space when there are none.
class ApplicationsCard : public QWidget {
  Q_OBJECT

 public:
  explicit ApplicationsCard(ProviderContainer& container, QWidget* parent = nullptr);

  // "NUI …", the city, the modules' titles and the filing date, the empty
  // parts left out.
  static QString detailLine(const CompanyApplication& application, const AppL10n& l10n);

 private:
  void refresh();

  Watcher watcher_;
  QLabel* title_ = nullptr;
  QLabel* note_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QString shownKey_;
};

}  // namespace vt
