/*
 * Defines the sign-up flag's provider, kept alive so that the flag outlasts its listeners.
 */
#include "features/auth/data/fresh_sign_up.h"

namespace vt {

const NotifierProvider<FreshSignUp> freshSignUpProvider({.name = "freshSignUpProvider", .keepAlive = true});

}  // namespace vt
