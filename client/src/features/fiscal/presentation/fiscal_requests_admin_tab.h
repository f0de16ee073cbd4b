#pragma once

#include <QList>
#include <QWidget>

#include "features/fiscal/domain/fiscal_request.h"
#include "platform/async/future.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"
#include "ui/read_card_list.h"


namespace vt {

class AppRouter;

// The platform staff's list of every company's fiscalisation requests, with
// approval (handing over the fiscalisation number for a unit request) and
// rejection of the pending ones. Read once when opened and again after each
// review; a failed read says why and offers to read again.
class FiscalRequestsAdminTab : public QWidget {
  Q_OBJECT

 public:
  explicit FiscalRequestsAdminTab(ProviderContainer& container, AppRouter* router = nullptr,
                                  QWidget* parent = nullptr);

  // The muted line under a card's title: kind, NUI, filer, filing day.
  static QString subtitleOf(const FiscalRequest& request, const AppL10n& l10n);
  // What was asked: the fiscalisation number of a unit request, or the
  // till's name, number, place, e-mail and whether the company has a till.
  static QString askedOf(const FiscalRequest& request, const AppL10n& l10n);

  Future<void> reload();
  // Asks for confirmation (with the number for a unit approval and a note),
  // then sends the review and reads the list again.
  Future<void> review(FiscalRequest request, bool approve);

 private:
  QWidget* card(const FiscalRequest& request, const AppL10n& l10n);
  void setBusy(bool busy);

  Watcher watcher_;
  AppRouter* router_;
  bool busy_ = false;
  ReadCardList<FiscalRequest>* list_ = nullptr;
};

}  // namespace vt
