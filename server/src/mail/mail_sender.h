#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "mail/smtp_client.h"

namespace vts {

// Delivers the outbox through SMTP on a thread of its own: woken by each
// committed mail (LISTEN vantorel_mail) and looking for due retries every
// second. A mail is claimed by pushing its next attempt forward (so that
// several servers never send one mail twice at once), then marked sent, or
// left with its error for the next attempt; the delay doubles from
// `retrySeconds` up to an hour.
class MailSender {
 public:
  MailSender(std::string conninfo, SmtpSettings smtp, int retrySeconds)
      : conninfo_(std::move(conninfo)), smtp_(std::move(smtp)), retrySeconds_(retrySeconds) {}
  ~MailSender() { stop(); }

  void start();
  void stop();

 private:
  void run();

  std::string conninfo_;
  SmtpSettings smtp_;
  int retrySeconds_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace vts
