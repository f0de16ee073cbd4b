#pragma once

#include <QString>
#include <optional>

namespace vt {

// The signed-in user. The defaults are what a user reads as when his profile
// says nothing.
struct AppUser {
  QString id{};
  QString name{};
  QString email{};
  // The user's firm; every firm-wide stream is keyed by it.
  std::optional<QString> teamId{};
  bool reminderEmail = true;
  // Days before a filing deadline that the reminder mail goes out.
  int reminderDays = 3;
  // "accountant", "owner" or "agent".
  QString role = QStringLiteral("accountant");
  // The one company an owner or agent is bound to.
  std::optional<QString> companyId{};
  QString agentCode{};

  // An owner or agent bound to a company works inside that company only;
  // everybody else is an office user.
  bool isOwner() const;

  // The first letters of the first two words of the name, upper-cased; the
  // first letter of the e-mail when the name is blank.
  QString initials() const;

  // Only the name and the reminder settings change; the rest is the user's
  // identity and his place in a firm.
  AppUser copyWith(std::optional<QString> newName = std::nullopt, std::optional<bool> newReminderEmail = std::nullopt,
                   std::optional<int> newReminderDays = std::nullopt) const;

  bool operator==(const AppUser&) const = default;
};

}  // namespace vt
