#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vt {

// The location of a link from outside the program (an invitation "/ftesa/"
// or a phone capture "/capture/" followed by its token), given as a path or
// as a "vantorel:" address ("vantorel:/ftesa/t", "vantorel://ftesa/t").
// Anything else is no such link: none.
std::optional<QString> externalLinkLocation(const QString& argument);

// The first argument that is such a link (the program's own name first, as
// QCoreApplication::arguments gives it).
std::optional<QString> externalLinkFromArguments(const QStringList& arguments);

// A password-recovery or e-mail-change link that the server has spent and
// sent back to the program with the session in the fragment
// ("vantorel://auth/callback#access_token=...&refresh_token=...&type=recovery"),
// or with the reason it refused the link ("...#error=access_denied&error_code=otp_expired").
struct AuthLink {
  QString type;          // "recovery" or "email_change"; empty when refused
  QString refreshToken;  // what buys the session; empty when refused
  QString errorCode;     // the server's code when refused ("otp_expired"), else empty

  bool refused() const { return !errorCode.isEmpty(); }
  bool operator==(const AuthLink&) const = default;
};

// Longer text is no link of ours.
inline constexpr qsizetype kMaxLinkLength = 4096;

// The argument as such a link; anything else (another address, another type,
// a token of other characters) is none.
std::optional<AuthLink> authLinkOf(const QString& argument);

// Whether the program takes the argument: a location link or an auth link.
bool isExternalLink(const QString& argument);

// The first argument that the program takes, as given.
std::optional<QString> externalLinkArgument(const QStringList& arguments);

}  // namespace vt
