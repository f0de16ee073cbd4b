#pragma once

#include <QWidget>

#include "features/items/domain/expiry.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"
#include "ui/app_pill.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vt {

class AppCard;
class AppRouter;
class SectionTitle;

// The text and tone of a batch's days-left pill: expired, today, within 30
// days (warning) or later (neutral).
std::pair<QString, PillTone> expiryPill(int daysLeft, const AppL10n& l10n);

// The dashboard card of a pharmacy: the batches bought that expire within 90
// days or have expired, soonest first, at most 30 rows. The user ticks a
// batch once its shelf is checked; the ticks are kept on the device per
// company. A tap on a row opens the purchase.
class ExpiryCard : public QWidget {
  Q_OBJECT

 public:
  ExpiryCard(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

  // Ticks or unticks a batch, as its checkbox does.
  Future<void> setChecked(const QString& key, bool checked);

 private:
  void refresh();

  Watcher watcher_;
  AppRouter& router_;
  bool showChecked_ = false;
  QString shownKey_;
  SectionTitle* title_ = nullptr;
  QPushButton* toggle_ = nullptr;
  QLabel* hint_ = nullptr;
  QWidget* nothing_ = nullptr;
  QLabel* nothingText_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  AppCard* card_ = nullptr;
};

// A page holding the expiry card, until the dashboard shows it.
class ExpiryWatchScreen : public QWidget {
  Q_OBJECT

 public:
  ExpiryWatchScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);
};

}  // namespace vt
