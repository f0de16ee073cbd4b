/*
 * Declares the Serbian localisation: fixed texts are handed over at construction, and those
 * containing a value are composed on each call.
 */
#pragma once

#include "platform/l10n/app_l10n.h"

namespace vt {

class AppL10nSr : public AppL10n {
 public:
  AppL10nSr();
  // tr3() and CountedText::of() choose Serbian by this value, while plural() goes by the locale
  // name, so the two must agree.
  AppLanguage appLanguage() const override { return AppLanguage::sr; }

  QString minutesShort(int n) const override;
  QString hoursShort(int n) const override;
  QString remindDays(int n) const override;
  QString versionLabel(const QString& version) const override;
  QString minimumWageFrom(const QString& date, const QString& amount) const override;
};

}  // namespace vt
