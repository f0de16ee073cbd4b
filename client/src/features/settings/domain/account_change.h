#pragma once

#include <QString>
#include <optional>

namespace vt {

class AppL10n;

// What saving the sign-in account sends: the e-mail trimmed, none when it is
// exactly the current one; the password as typed, none when empty.
struct CredentialsChange {
  std::optional<QString> email;
  std::optional<QString> password;

  static CredentialsChange of(const QString& typedEmail, const QString& currentEmail, const QString& typedPassword);
  bool operator==(const CredentialsChange&) const = default;
};

// The choices of the inactivity sign-out, in minutes (0: never).
inline constexpr int kAutoLogoutChoices[] = {0, 15, 30, 60, 240};
// "Never", "15 min", "1 h" / "4 orë".
QString autoLogoutLabel(int minutes, const AppL10n& l10n);

}  // namespace vt
