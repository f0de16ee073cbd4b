#pragma once

#include <string>

#include "mail/mail.h"

namespace vts {

// The mails of sign-up and account care. The server does not know the
// reader's language, so each says its piece in Albanian, English and Serbian.

Mail signupCodeMail(const std::string& to, const std::string& code, const std::string& userId);
Mail recoveryMail(const std::string& to, const std::string& link, const std::string& userId);
Mail emailChangeMail(const std::string& to, const std::string& link, const std::string& userId);
// To the old address: the account's address is changing to `newEmail`;
// `undoLink` restores the old one and signs everybody out.
Mail emailChangeNoticeMail(const std::string& to, const std::string& newEmail, const std::string& undoLink,
                           const std::string& userId);
Mail welcomeMail(const std::string& to, const std::string& name, const std::string& userId);

}  // namespace vts
