#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "mail/smtp_client.h"

namespace vts {

// Delivers the outbox (through SMTP, or to a file in development) on a thread of its own: woken by each
// committed mail (LISTEN vantorel_mail) and looking for due retries every
// second. A mail is claimed by pushing its next attempt forward (so that
// several servers never send one mail twice at once), then marked sent, or
// left with its error for the next attempt; the delay doubles from
// `retrySeconds` up to an hour.
class MailSender {
 public:
  // Delivers one mail or throws SmtpError.
  using Deliver = std::function<void(const OutgoingMail&)>;

  MailSender(std::string conninfo, Deliver deliver, int retrySeconds)
      : conninfo_(std::move(conninfo)), deliver_(std::move(deliver)), retrySeconds_(retrySeconds) {}
  ~MailSender() { stop(); }

  void start();
  void stop();

 private:
  void run();

  std::string conninfo_;
  Deliver deliver_;
  int retrySeconds_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// Appends each mail, readable, to `path` (made owner-only): the development
// mail catcher.
MailSender::Deliver mailToFile(std::string path);

}  // namespace vts
