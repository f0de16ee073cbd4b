#pragma once

#include <optional>
#include <string>

#include "db/connection.h"

namespace vts {

// A file sent with a mail.
struct MailAttachment {
  // Any text: the message carries it encoded, never as typed.
  std::string name;
  std::string contentType;
  std::string base64;
};

// A plain-text mail to one recipient, with at most one file.
struct Mail {
  std::string kind;  // what it is for: "signup_code", "recovery", "welcome", "invitation", ...
  std::string to;
  std::string subject;
  std::string text;
  std::optional<std::string> userId;  // the account it concerns, when there is one
  std::optional<MailAttachment> attachment;
};

// Writes the mail into the outbox on `connection`, which must act as the
// server's own role (not as a caller). Inside a transaction the mail leaves
// only when that transaction commits; the mail sender then delivers it.
// Throws std::invalid_argument for a recipient that is not one plain address
// or a subject with line breaks.
void queueMail(db::Connection& connection, const Mail& mail);

}  // namespace vts
