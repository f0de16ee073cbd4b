#include "mail/smtp_client.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <ctime>
#include <istream>

#include "util/crypto.h"

namespace vts {

namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

using Clock = std::chrono::steady_clock;

struct Reply {
  int code = 0;
  std::string text;  // the reply's lines, without codes, joined by spaces
};

bool asciiOnly(const std::string& text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

std::string rfc5322Date() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S +0000", &utc);
  return text;
}

std::string domainOf(const std::string& address) {
  const auto at = address.rfind('@');
  return at == std::string::npos ? "localhost" : address.substr(at + 1);
}

// One SMTP conversation. Every network step is asynchronous and bounded by
// the conversation's deadline.
class SmtpConversation {
 public:
  explicit SmtpConversation(const SmtpSettings& settings)
      : settings_(settings), tlsContext_(net::ssl::context::tls_client), stream_(io_, tlsContext_),
        deadline_(Clock::now() + settings.timeout) {
    tlsContext_.set_default_verify_paths();
    stream_.set_verify_mode(net::ssl::verify_peer);
    stream_.set_verify_callback(net::ssl::host_name_verification(settings.host));
  }

  void deliver(const OutgoingMail& mail) {
    connect();
    if (settings_.tls == "tls") handshake();
    expect(read(), 220, "greeting");
    hello();
    if (settings_.tls == "starttls") {
      expect(command("STARTTLS"), 220, "STARTTLS");
      handshake();
      hello();
    }
    if (!settings_.user.empty()) {
      const std::string credentials = std::string(1, '\0') + settings_.user + std::string(1, '\0') + settings_.password;
      expect(command("AUTH PLAIN " + base64Encode(credentials)), 235, "AUTH");
    }
    expect(command("MAIL FROM:<" + settings_.from + ">"), 250, "MAIL FROM");
    const Reply recipient = command("RCPT TO:<" + mail.to + ">");
    if (recipient.code != 250 && recipient.code != 251) fail("RCPT TO", recipient);
    expect(command("DATA"), 354, "DATA");
    expect(command(composeMessage(settings_.from, mail) + "\r\n."), 250, "the message");
    command("QUIT");
  }

 private:
  template <class Start>
  void await(Start start) {
    boost::system::error_code result = net::error::would_block;
    start([&result](boost::system::error_code error, auto&&...) { result = error; });
    io_.restart();
    io_.run_until(deadline_);
    if (result == net::error::would_block) {
      boost::system::error_code ignored;
      stream_.next_layer().close(ignored);
      io_.restart();
      io_.run();
      throw SmtpError("the mail server did not answer in time");
    }
    if (result) throw SmtpError("the connection to the mail server failed: " + result.message());
  }

  void connect() {
    tcp::resolver resolver(io_);
    tcp::resolver::results_type endpoints;
    await([&](auto handler) {
      resolver.async_resolve(settings_.host, std::to_string(settings_.port),
                             [&endpoints, handler](boost::system::error_code error, tcp::resolver::results_type found) {
                               endpoints = std::move(found);
                               handler(error);
                             });
    });
    await([&](auto handler) { net::async_connect(stream_.next_layer(), endpoints, handler); });
  }

  void handshake() {
    if (!SSL_set_tlsext_host_name(stream_.native_handle(), settings_.host.c_str())) {
      throw SmtpError("cannot name the mail server for TLS");
    }
    await([&](auto handler) { stream_.async_handshake(net::ssl::stream_base::client, handler); });
    secure_ = true;
  }

  void hello() { expect(command("EHLO " + domainOf(settings_.from)), 250, "EHLO"); }

  Reply command(const std::string& line) {
    const std::string out = line + "\r\n";
    if (secure_) await([&](auto handler) { net::async_write(stream_, net::buffer(out), handler); });
    else await([&](auto handler) { net::async_write(stream_.next_layer(), net::buffer(out), handler); });
    return read();
  }

  Reply read() {
    Reply reply;
    for (;;) {
      if (secure_) await([&](auto handler) { net::async_read_until(stream_, buffer_, "\r\n", handler); });
      else await([&](auto handler) { net::async_read_until(stream_.next_layer(), buffer_, "\r\n", handler); });
      std::istream in(&buffer_);
      std::string line;
      std::getline(in, line);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() < 3 || !std::isdigit(static_cast<unsigned char>(line[0]))) {
        throw SmtpError("the mail server answered something that is not SMTP");
      }
      reply.code = std::stoi(line.substr(0, 3));
      if (!reply.text.empty()) reply.text += ' ';
      reply.text += line.size() > 4 ? line.substr(4) : "";
      if (line.size() < 4 || line[3] != '-') return reply;
    }
  }

  [[noreturn]] static void fail(const std::string& step, const Reply& reply) {
    throw SmtpError("the mail server refused " + step + ": " + std::to_string(reply.code) + " " + reply.text);
  }

  static void expect(const Reply& reply, int code, const std::string& step) {
    if (reply.code != code) fail(step, reply);
  }

  const SmtpSettings& settings_;
  net::io_context io_;
  net::ssl::context tlsContext_;
  net::ssl::stream<tcp::socket> stream_;
  Clock::time_point deadline_;
  net::streambuf buffer_;
  bool secure_ = false;
};

}  // namespace

namespace {

// Base64 in lines of 76 characters, each ended by CR LF.
std::string base64Lines(const std::string& encoded) {
  std::string lines;
  for (std::size_t i = 0; i < encoded.size(); i += 76) lines += encoded.substr(i, 76) + "\r\n";
  return lines.empty() ? "\r\n" : lines;
}

// An RFC 2231 extended value: UTF-8, every byte but the attribute characters
// percent-encoded.
std::string extendedValue(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string value = "UTF-8''";
  for (unsigned char c : text) {
    if (std::isalnum(c) || std::strchr("!#$&+-.^_`|~", c) != nullptr) {
      value += static_cast<char>(c);
    } else {
      value += '%';
      value += hex[c >> 4];
      value += hex[c & 15];
    }
  }
  return value;
}

// A content type made only of token characters, or the generic one.
std::string safeContentType(const std::string& type) {
  const bool plain = !type.empty() && std::all_of(type.begin(), type.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '+';
  });
  return plain ? type : "application/octet-stream";
}

}  // namespace

std::string composeMessage(const std::string& from, const OutgoingMail& mail) {
  const std::string subject =
      asciiOnly(mail.subject) ? mail.subject : "=?UTF-8?B?" + base64Encode(mail.subject) + "?=";
  std::string message = "Date: " + rfc5322Date() + "\r\n" + "From: " + from + "\r\n" + "To: " + mail.to + "\r\n" +
                        "Subject: " + subject + "\r\n" + "Message-ID: <" +
                        base64UrlEncode(randomBytes(18)) + "@" + domainOf(from) + ">\r\n" + "MIME-Version: 1.0\r\n";
  const std::string textHeaders = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
  if (!mail.attachment) {
    message += textHeaders + base64Lines(base64Encode(mail.text));
  } else {
    const std::string boundary = "=_" + base64UrlEncode(randomBytes(18));
    message += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    message += "--" + boundary + "\r\n" + textHeaders + base64Lines(base64Encode(mail.text));
    const std::string name = extendedValue(mail.attachment->name);
    message += "--" + boundary + "\r\n" + "Content-Type: " + safeContentType(mail.attachment->contentType) +
               "; name*=" + name + "\r\n" + "Content-Disposition: attachment; filename*=" + name + "\r\n" +
               "Content-Transfer-Encoding: base64\r\n\r\n" + base64Lines(mail.attachment->base64);
    message += "--" + boundary + "--\r\n";
  }
  message.erase(message.size() - 2);
  return message;
}

void sendMail(const SmtpSettings& settings, const OutgoingMail& mail) {
  if (mail.to.find_first_of("\r\n<>") != std::string::npos || mail.subject.find_first_of("\r\n") != std::string::npos) {
    throw SmtpError("the recipient or subject holds a line break");
  }
  SmtpConversation(settings).deliver(mail);
}

}  // namespace vts
