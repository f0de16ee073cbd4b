#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "features/companies/domain/company_application.h"
#include "platform/async/future.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"
#include "ui/read_card_list.h"

class QLabel;

namespace vt {


// The platform staff's list of every company application, with approval and
// rejection of the pending ones. Read once when opened and again after each
// review it carries out.
class ApplicationsAdminTab : public QWidget {
  Q_OBJECT

 public:
  explicit ApplicationsAdminTab(ProviderContainer& container, QWidget* parent = nullptr);

  // The muted line under a card's title: the applicant, NUI, city, VAT
  // status and filing date, the empty ones left out.
  static QString detailLine(const CompanyApplication& application, const AppL10n& l10n);
  // One line per business unit of the draft.
  static QStringList unitLines(const CompanyApplication& application, const AppL10n& l10n);

  // Asks for confirmation and a note, then approves or rejects; after an
  // approval the named accountant is invited, or the staff are asked for one.
  Future<void> review(CompanyApplication application, bool approve);
  Future<void> reload();

 private:
  QWidget* card(const CompanyApplication& application, const AppL10n& l10n);
  void setBusy(bool busy);
  Future<void> openCertificate(CompanyApplication application);

  Watcher watcher_;
  bool busy_ = false;
  ReadCardList<CompanyApplication>* list_ = nullptr;
};

}  // namespace vt
