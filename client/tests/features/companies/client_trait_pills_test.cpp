/*
 * Checks how a client's traits become pills: first the static mapping from trait to tone and icon,
 * then a live widget that is given one profile after another. The widget test reads the pill texts
 * back through a helper that first clears out replaced pills, so each comparison sees the latest
 * profile alone.
 */
#include "features/companies/client_trait_pills.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_sq.h"

namespace vt {
namespace {

// The pills shown once replaced ones are gone.
QStringList labels(const ClientTraitPills& pills) {
  // Pills removed with deleteLater remain children until their deferred delete runs, and
  // processEvents does not run those outside an event loop. Sending them explicitly keeps the
  // previous profile's pills out of the search below.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QStringList texts;
  for (AppPill* pill : pills.findChildren<AppPill*>(QStringLiteral("traitPill"))) texts << pill->text();
  return texts;
}

TEST(ClientTraitPills, EachTraitHasItsToneAndIcon) {
  const struct {
    ClientTrait trait;
    PillTone tone;
    bool icon;
  } cases[] = {
      {ClientTrait::pharmacy, PillTone::success, true}, {ClientTrait::weapons, PillTone::warning, true},
      {ClientTrait::rentACar, PillTone::accent, true},  {ClientTrait::sefOnly, PillTone::accent, true},
      {ClientTrait::sefTill, PillTone::accent, true},   {ClientTrait::vat, PillTone::neutral, false},
      {ClientTrait::noVat, PillTone::neutral, false},   {ClientTrait::employees, PillTone::neutral, true},
      {ClientTrait::rent, PillTone::neutral, true},     {ClientTrait::empty, PillTone::neutral, false},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(ClientTraitPills::toneOf(each.trait), each.tone) << static_cast<int>(each.trait);
    EXPECT_EQ(!ClientTraitPills::iconOf(each.trait).isNull(), each.icon) << static_cast<int>(each.trait);
  }
}

TEST(ClientTraitPills, ShowsTheProfileInOrderAndNothingForNoTraits) {
  ClientTraitPills pills(true);
  // Shown first, so that the last check proves an empty profile hides the widget rather than
  // finding one that was never visible.
  pills.show();
  pills.setProfile(ClientProfile{.traits = {ClientTrait::noVat, ClientTrait::employees}, .employeeCount = 1},
                   AppL10nEn());
  EXPECT_EQ(labels(pills), (QStringList{"No VAT", "1 staff"}));
  pills.setProfile(ClientProfile{.traits = {ClientTrait::sefOnly}}, AppL10nSq());
  EXPECT_EQ(labels(pills), QStringList{"Vetëm SEF"});
  EXPECT_FALSE(pills.findChildren<AppPill*>(QStringLiteral("traitPill")).last()->toolTip().isEmpty());
  pills.setProfile(ClientProfile{}, AppL10nEn());
  EXPECT_FALSE(pills.isVisible());
}

}  // namespace
}  // namespace vt
