#pragma once

#include <optional>

#include "features/auth/domain/app_user.h"
#include "platform/state/notifier_provider.h"

namespace vt::test {

// Who is signed in, set by the test; override currentUserProvider with
// `ref.watch(testUserProvider)`.
class TestUser : public Notifier<std::optional<AppUser>> {
 public:
  std::optional<AppUser> build() override { return std::nullopt; }
  void set(std::optional<AppUser> user) { setState(std::move(user)); }
};

inline const NotifierProvider<TestUser> testUserProvider({.keepAlive = true});

}  // namespace vt::test
