#pragma once

#include "platform/state/notifier_provider.h"

namespace vt {

// Whether the user has just registered: the redirect rule then leads him to
// the welcome page rather than the home page. Set by the sign-up commands
// and cleared by the screens that finish onboarding.
class FreshSignUp : public Notifier<bool> {
 public:
  bool build() override { return false; }
  void set(bool value) { setState(value); }
};

extern const NotifierProvider<FreshSignUp> freshSignUpProvider;

}  // namespace vt
