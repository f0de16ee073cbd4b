#include "mail/mail.h"

#include <algorithm>
#include <stdexcept>

namespace vts {

namespace {

bool plainAddress(const std::string& address) {
  const auto at = address.find('@');
  if (at == std::string::npos || at == 0 || at + 1 == address.size() || address.size() > 254) return false;
  return std::none_of(address.begin(), address.end(), [](unsigned char c) {
    return c <= ' ' || c == 0x7f || c == '<' || c == '>' || c == ',' || c == ';' || c == '"' || c == '(' ||
           c == ')' || c == '\\';
  });
}

}  // namespace

void queueMail(db::Connection& connection, const Mail& mail) {
  if (!plainAddress(mail.to)) throw std::invalid_argument("'" + mail.to + "' is not an e-mail address");
  if (mail.subject.find_first_of("\r\n") != std::string::npos) {
    throw std::invalid_argument("a mail subject is one line");
  }
  db::Param name, type, content;
  if (mail.attachment) {
    name = mail.attachment->name;
    type = mail.attachment->contentType;
    content = mail.attachment->base64;
  }
  connection.exec(
      "insert into public.mail_outbox (kind, recipient, subject, body, user_id, attachment_name, attachment_type,"
      " attachment_base64) values ($1, $2, $3, $4, $5, $6, $7, $8)",
      {mail.kind, mail.to, mail.subject, mail.text, mail.userId, name, type, content});
}

}  // namespace vts
