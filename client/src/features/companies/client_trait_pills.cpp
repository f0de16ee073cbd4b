/*
 * Builds a row of pills from the traits of a client's profile. setProfile empties the flow layout,
 * then makes one pill per trait, taking tone and icon from the two static switches and the words
 * from the text helpers. Both switches end in a plain default, so a trait with no look of its own
 * still gets a pill.
 */
#include "features/companies/client_trait_pills.h"

#include "ui/clear_layout.h"
#include "ui/flow_layout.h"

namespace vt {

ClientTraitPills::ClientTraitPills(bool dense, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("clientTraitPills"));
  flow_ = new FlowLayout(this, dense ? 4 : 8);
  flow_->setContentsMargins(0, 0, 0, 0);
}

PillTone ClientTraitPills::toneOf(ClientTrait trait) {
  switch (trait) {
    case ClientTrait::pharmacy: return PillTone::success;
    case ClientTrait::weapons: return PillTone::warning;
    case ClientTrait::rentACar:
    case ClientTrait::sefOnly:
    case ClientTrait::sefTill: return PillTone::accent;
    case ClientTrait::vat:
    case ClientTrait::noVat:
    case ClientTrait::employees:
    case ClientTrait::rent:
    case ClientTrait::empty: break;
  }
  return PillTone::neutral;
}

// Icon and tone are chosen apart: rent has an icon but the neutral tone, while sefOnly and sefTill
// share both and differ only in their words.
AppIcon ClientTraitPills::iconOf(ClientTrait trait) {
  switch (trait) {
    case ClientTrait::pharmacy: return AppIcon{0xf033};   // medication
    case ClientTrait::weapons: return AppIcon{0xe9e0};    // shield
    case ClientTrait::rentACar: return AppIcon{0xe531};   // car
    case ClientTrait::sefOnly:
    case ClientTrait::sefTill: return AppIcon{0xf17e};    // point of sale
    case ClientTrait::employees: return AppIcon{0xea67};  // badge
    case ClientTrait::rent: return AppIcon{0xea09};       // home with work
    case ClientTrait::vat:
    case ClientTrait::noVat:
    case ClientTrait::empty: break;
  }
  return AppIcon{};
}

void ClientTraitPills::setProfile(const ClientProfile& profile, const AppL10n& l10n) {
  // Without this, a second profile's pills would follow the first's.
  clearLayout(flow_);
  for (ClientTrait trait : profile.traits) {
    auto* pill = new AppPill(traitLabel(trait, profile, l10n), toneOf(trait), iconOf(trait), this);
    pill->setObjectName(QStringLiteral("traitPill"));
    pill->setToolTip(traitTooltip(trait, l10n));
    flow_->addWidget(pill);
  }
  setVisible(!profile.traits.isEmpty());
}

}  // namespace vt
