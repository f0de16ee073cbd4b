#pragma once

#include <QString>
#include <optional>

#include "features/auth/domain/app_user.h"
#include "navigation/route_table.h"

namespace vt {

// The user's company applications as the redirect rule sees them.
struct ApplicationsSeen {
  int count = 0;
  bool anyPending = false;
};

// Everything the redirect rule reads, taken at the moment it runs. "None"
// stands for an asynchronous value that has no value (yet).
struct RedirectInput {
  // The navigation target's path, without its query, and what its route
  // needs (RouteTable::needsAt).
  QString location;
  RouteNeeds needs{};
  // The authentication state is loading and has no value yet.
  bool authLoading = false;
  std::optional<AppUser> user{};
  // Signed in through a password-recovery link, no new password set yet.
  bool recovering = false;
  // This user's sign-up runs, or its onboarding has not ended.
  bool freshSignUp = false;
  // The staff flag is loading, also while it reloads a previous value.
  bool staffLoading = false;
  std::optional<bool> isStaff{};
  std::optional<int> companyCount{};
  std::optional<ApplicationsSeen> applications{};
  // New companies come only through approved applications.
  bool applyMode = false;
  std::optional<bool> firmIsOffice{};
  // A staff user has already been sent to the staff console since signing in.
  bool staffSent = false;
};

struct RedirectOutcome {
  // Where to go instead; none lets the navigation proceed.
  std::optional<QString> location;
  // The staff-sent flag to keep for the next run.
  bool staffSent = false;

  bool operator==(const RedirectOutcome&) const = default;
};

// Decides whether the user may see the location or must be sent elsewhere.
RedirectOutcome redirectRule(const RedirectInput& input);

}  // namespace vt
