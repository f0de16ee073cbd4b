#pragma once

#include <string>

#include "support/test_backend.h"

namespace vts::test {

// The token of the last invitation mailed to `address`, taken as the program
// gets it: the mailed link is opened on the server, which leads it on to
// "vantorel://ftesa/<token>".
std::string invitationToken(const std::string& address);

// `inviter` invites `invited` to `company` and `invited` accepts, as the
// program does it.
void inviteAndAccept(const Member& inviter, const std::string& company, const Member& invited);

}  // namespace vts::test
