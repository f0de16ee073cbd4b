/*
 * Works out which sign-in fields have to be sent, and words the inactivity choices.
 */
#include "features/settings/domain/account_change.h"

#include "platform/l10n/app_l10n.h"

namespace vt {

CredentialsChange CredentialsChange::of(const QString& typedEmail, const QString& currentEmail,
                                        const QString& typedPassword) {
  CredentialsChange change;
  const QString email = typedEmail.trimmed();
  if (email != currentEmail) change.email = email;
  if (!typedPassword.isEmpty()) change.password = typedPassword;
  return change;
}

QString autoLogoutLabel(int minutes, const AppL10n& l10n) {
  if (minutes <= 0) return l10n.never;
  // Whole hours only, the rest being dropped: 240 gives 4, and 90 would give 1. Zero has already
  // been taken as never.
  if (minutes >= 60) return l10n.hoursShort(minutes / 60);
  return l10n.minutesShort(minutes);
}

}  // namespace vt
