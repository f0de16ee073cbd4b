#pragma once

#include <QList>

#include "platform/l10n/app_l10n.h"
#include "ui/app_card.h"

class QLabel;

namespace vt {

class AppPill;

// "What the law asks": the legal references of letting cars, in the
// window's language, under every tab of the desk.
class RentLawCard : public AppCard {
  Q_OBJECT

 public:
  explicit RentLawCard(const AppL10n& l10n, QWidget* parent = nullptr);

  void setLanguage(const AppL10n& l10n);

 private:
  QLabel* title_ = nullptr;
  AppPill* pill_ = nullptr;
  QList<QLabel*> paragraphs_;
};

}  // namespace vt
