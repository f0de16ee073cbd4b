#pragma once

#include "platform/l10n/app_l10n.h"
#include "ui/app_card.h"

class QLabel;

namespace vt {

// "What the law asks": the legal references of letting cars, in Albanian
// whatever the language, under every tab of the desk.
class RentLawCard : public AppCard {
  Q_OBJECT

 public:
  explicit RentLawCard(const AppL10n& l10n, QWidget* parent = nullptr);

  void setLanguage(const AppL10n& l10n);

 private:
  QLabel* title_ = nullptr;
};

}  // namespace vt
