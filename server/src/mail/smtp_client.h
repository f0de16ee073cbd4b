#pragma once

#include <optional>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vts {

struct SmtpSettings {
  std::string host;
  std::uint16_t port = 587;
  std::string tls = "starttls";  // "starttls", "tls" (implicit) or "none"
  std::string user;              // empty: no AUTH
  std::string password;
  std::string from;
  std::chrono::seconds timeout{30};
};

struct OutgoingAttachment {
  std::string name;
  std::string contentType;
  // The file in standard base64.
  std::string base64;
};

struct OutgoingMail {
  std::string to;
  std::string subject;
  std::string text;
  std::optional<OutgoingAttachment> attachment;
};

// The mail server refused, broke off or did not answer; the message holds
// the server's own answer (never what we sent to sign in).
class SmtpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Delivers one mail over a new SMTP connection (with STARTTLS or implicit TLS,
// the server's certificate checked against the system's authorities and the
// host name). Throws SmtpError.
void sendMail(const SmtpSettings& settings, const OutgoingMail& mail);

// The message as sent after DATA: headers and a base64 body, CR LF lines,
// without the final dot. With an attachment the message is multipart/mixed
// and the file's name is carried percent-encoded (RFC 2231), so no name can
// end a header or add one.
std::string composeMessage(const std::string& from, const OutgoingMail& mail);

}  // namespace vts
