#include "mail/mail_sender.h"

#include <poll.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "db/connection.h"
#include "util/log.h"

namespace vts {

namespace {

// Sends every mail that is due; stops at the first that the database cannot record.
void deliverDue(db::Connection& connection, const MailSender::Deliver& deliver, int retrySeconds,
                const std::atomic<bool>& stopping) {
  while (!stopping) {
    auto claimed = connection.exec(
        "update public.mail_outbox"
        "   set attempts = attempts + 1,"
        "       next_attempt_at = now() + make_interval(secs => least($1::float8 * power(2, least(attempts, 20)), 3600))"
        " where id = (select id from public.mail_outbox"
        "              where sent_at is null and next_attempt_at <= now()"
        "              order by id limit 1 for update skip locked)"
        " returning id, recipient, subject, body, attachment_name, attachment_type, attachment_base64",
        {std::to_string(retrySeconds)});
    if (claimed.rows() == 0) return;
    const std::string id = claimed.text(0, 0);
    try {
      OutgoingMail mail{.to = claimed.text(0, 1), .subject = claimed.text(0, 2), .text = claimed.text(0, 3)};
      if (!claimed.isNull(0, 6))
        mail.attachment = OutgoingAttachment{claimed.text(0, 4), claimed.text(0, 5), claimed.text(0, 6)};
      deliver(mail);
      connection.exec("update public.mail_outbox set sent_at = now(), last_error = null where id = $1", {id});
    } catch (const SmtpError& error) {
      log::warn("mail " + id + " not sent: " + error.what());
      connection.exec("update public.mail_outbox set last_error = $2 where id = $1", {id, std::string(error.what())});
    }
  }
}

}  // namespace

MailSender::Deliver mailToFile(std::string path) {
  return [path = std::move(path)](const OutgoingMail& mail) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (file < 0) throw SmtpError("cannot open " + path);
    std::string text = "To: " + mail.to + "\nSubject: " + mail.subject + "\n";
    if (mail.attachment)
      text += "Attachment: " + mail.attachment->name + " (" + mail.attachment->contentType + ", " +
              std::to_string(mail.attachment->base64.size()) + " base64 characters)\n";
    text += "\n" + mail.text + "\n\n" + std::string(72, '-') + "\n";
    const bool written = ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(file);
    if (!written) throw SmtpError("cannot write " + path);
  };
}

void MailSender::start() {
  thread_ = std::thread([this] { run(); });
}

void MailSender::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void MailSender::run() {
  std::unique_ptr<db::Connection> connection;
  while (!stopping_) {
    try {
      if (!connection || !connection->healthy()) {
        connection = std::make_unique<db::Connection>(conninfo_);
        connection->execScript("LISTEN vantorel_mail");
      }
      deliverDue(*connection, deliver_, retrySeconds_, stopping_);
      pollfd descriptor{PQsocket(connection->raw()), POLLIN, 0};
      poll(&descriptor, 1, 1000);
      PQconsumeInput(connection->raw());
      while (PGnotify* notice = PQnotifies(connection->raw())) PQfreemem(notice);
    } catch (const std::exception& error) {
      log::error(std::string("the mail sender: ") + error.what());
      connection.reset();
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  }
}

}  // namespace vts
