#pragma once

#include <string>

#include "mail/mail.h"

namespace vts {

// The mails of company applications and invitations, each in Albanian,
// English and Serbian (the server does not know the reader's language).

Mail invitationMail(const std::string& to, const std::string& companyName, const std::string& inviter,
                    const std::string& link);
Mail applicationSubmittedMail(const std::string& to, const std::string& companyName,
                              const std::string& applicantEmail);
Mail applicationReviewedMail(const std::string& to, const std::string& companyName, bool approved,
                             const std::string& note, const std::string& userId);

// A company filed a fiscalisation request ("unit" or "pos"): to each member of staff.
Mail fiscalRequestSubmittedMail(const std::string& to, const std::string& companyName, const std::string& kind);
// Staff decided on a company's fiscalisation request: to whoever filed it.
Mail fiscalRequestReviewedMail(const std::string& to, const std::string& companyName, bool approved,
                               const std::string& note, const std::string& fiscalizationCode);

}  // namespace vts
