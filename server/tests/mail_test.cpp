/*
 * Tests the way of a mail from composing to delivery. A small SMTP server on its own thread
 * records each conversation, so the tests can check what was really sent, while the outbox table
 * tells whether and after what error a mail went out. Delivery runs in the background of a started
 * server, so the tests poll with a limit instead of expecting a result at once. The last test
 * covers the setting that writes mails to a file instead.
 */
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "db/connection.h"
#include "mail/smtp_client.h"
#include "support/test_backend.h"
#include "util/crypto.h"

namespace vts::test {

namespace {

namespace net = boost::asio;
using tcp = net::ip::tcp;

// A mail server on 127.0.0.1 that speaks just enough SMTP (no TLS) and keeps
// what it receives. It refuses the first `refusals` recipients with a
// temporary failure.
class FakeSmtpServer {
 public:
  // Port 0 lets the system pick a free port, which port() then reports. The acceptor already
  // listens when the thread starts, so a client may connect as soon as the constructor returns.
  explicit FakeSmtpServer(int refusals = 0)
      : acceptor_(io_, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0)), refusals_(refusals) {
    thread_ = std::thread([this] { serve(); });
  }
  // The order matters: accept() blocks, so the flag is set first and a connection is then made to
  // wake it. Without that connection join() could wait forever. A conversation still in progress
  // is waited for.
  ~FakeSmtpServer() {
    stopping_ = true;
    boost::system::error_code ignored;
    tcp::socket poke(io_);
    poke.connect(acceptor_.local_endpoint(), ignored);
    thread_.join();
  }

  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }
  // Returns a copy made under the lock, since the server's thread may add another transcript while
  // the caller reads.
  std::vector<std::string> transcripts() {
    std::lock_guard lock(mutex_);
    return transcripts_;
  }

 private:
  void serve() {
    // Conversations are handled one after another. An exception, such as that of a client hanging
    // up, ends only the current one, and the loop goes on to the next.
    while (!stopping_) {
      tcp::socket socket(io_);
      boost::system::error_code error;
      acceptor_.accept(socket, error);
      if (error || stopping_) continue;
      try {
        converse(socket);
      } catch (const std::exception&) {
      }
    }
  }

  void converse(tcp::socket& socket) {
    // Shared by all calls of line(): read_until() may take in more than one line, and the surplus
    // has to stay here for the next call.
    net::streambuf buffer;
    std::string transcript;
    auto say = [&](const std::string& line) { net::write(socket, net::buffer(line + "\r\n")); };
    auto line = [&] {
      net::read_until(socket, buffer, "\r\n");
      std::istream in(&buffer);
      std::string text;
      std::getline(in, text);
      if (!text.empty() && text.back() == '\r') text.pop_back();
      return text;
    };
    // Saves the transcript on leaving the function by any path, also when a read throws. It is
    // declared after the transcript and so is destroyed before it, while the text still exists.
    struct Keep {
      FakeSmtpServer& server;
      std::string& transcript;
      ~Keep() {
        std::lock_guard lock(server.mutex_);
        server.transcripts_.push_back(transcript);
      }
    } keep{*this, transcript};
    say("220 fake ready");
    for (;;) {
      const std::string command = line();
      transcript += command + "\n";
      // A multi-line reply: "250-" announces more lines and "250 " is the last. It offers AUTH
      // PLAIN, which the client then uses to log in.
      if (command.rfind("EHLO", 0) == 0) say("250-fake\r\n250 AUTH PLAIN");
      else if (command.rfind("AUTH PLAIN", 0) == 0) say("235 accepted");
      else if (command.rfind("MAIL FROM", 0) == 0) say("250 ok");
      else if (command.rfind("RCPT TO", 0) == 0) say(refusals_-- > 0 ? "451 try again later" : "250 ok");
      else if (command == "DATA") {
        say("354 go on");
        // A line holding just a dot ends the mail and is not recorded.
        for (std::string text = line(); text != "."; text = line()) transcript += text + "\n";
        say("250 queued");
      } else if (command == "QUIT") {
        say("221 bye");
        break;
      } else say("250 ok");
    }
  }

  net::io_context io_;
  tcp::acceptor acceptor_;
  // Lowered at each recipient: with 1, the first finds 1 > 0 and gets the 451, the second finds 0
  // and is accepted, as are those after it, when the count is negative.
  std::atomic<int> refusals_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::string> transcripts_;
  // Declared last, so the other members exist before the thread that uses them can start.
  std::thread thread_;
};

struct OutboxRow {
  int attempts = 0;
  bool sent = false;
  std::string lastError;
};

// Reads the table directly, past the API, and takes the newest mail to the recipient. Without one
// it returns the defaults, so "not queued yet" looks like "not sent yet" and polling simply goes
// on.
OutboxRow outboxRow(const std::string& recipient) {
  db::Connection owner(TestBackend::get().conninfo());
  auto result = owner.exec(
      "select attempts, sent_at is not null, coalesce(last_error, '') from public.mail_outbox"
      " where recipient = $1 order by id desc limit 1",
      {recipient});
  if (result.rows() == 0) return {};
  return {static_cast<int>(result.number(0, 0)), result.flag(0, 1), result.text(0, 2)};
}

// Waits (bounded) until the mail to `recipient` is sent.
OutboxRow waitUntilSent(const std::string& recipient) {
  OutboxRow row;
  // At most 300 pauses of 100 ms, about 30 seconds. The row is assigned in the condition, so after
  // a timeout the caller still gets the last state and can print its error.
  for (int i = 0; i < 300 && !(row = outboxRow(recipient)).sent; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return row;
}

}  // namespace

TEST(Mail, ComposedMessageCarriesUtf8SafelyAndNoBareDots) {
  // The text holds a line with a lone dot, which in SMTP would end the mail early. Base64 has no
  // dot among its characters, so encoding the body rules that out; the subject is encoded because
  // of its ë.
  const std::string message = composeMessage("office@vantorel.test",
                                             {.to = "ana@test.vantorel", .subject = "Fjalëkalimi", .text = "a\n.\nb"});
  EXPECT_NE(message.find("Subject: =?UTF-8?B?" + base64Encode("Fjalëkalimi") + "?=\r\n"), std::string::npos);
  EXPECT_NE(message.find("\r\n\r\n" + base64Encode("a\n.\nb")), std::string::npos);
  EXPECT_EQ(message.find("\r\n.\r\n"), std::string::npos);
  EXPECT_THROW(sendMail({.host = "127.0.0.1", .port = 1, .tls = "none", .from = "a@b.c"},
                        {.to = "x@y.z\r\nRCPT TO:<evil@y.z>", .subject = "s", .text = "t"}),
               SmtpError);
}

TEST(Mail, OutboxIsDeliveredThroughSmtpAndRetriedAfterAFailure) {
  auto& backend = TestBackend::get();
  FakeSmtpServer smtp(/*refusals=*/1);
  // A retry after 1 second lets the refused mail go out well within the time that waitUntilSent()
  // allows.
  ServerProcess server(backend.serverEnvironment({
      {"VANTOREL_SMTP_HOST", "127.0.0.1"},
      {"VANTOREL_SMTP_PORT", std::to_string(smtp.port())},
      {"VANTOREL_SMTP_TLS", "none"},
      {"VANTOREL_SMTP_USER", "mailer"},
      {"VANTOREL_SMTP_PASSWORD", "smtp-secret"},
      {"VANTOREL_SMTP_FROM", "office@vantorel.test"},
      {"VANTOREL_SMTP_RETRY_SECONDS", "1"}}));

  // Mails queued earlier by other tests may go first; the first refusal
  // falls on one of them or on ours, and either way each is retried.
  const Member member = backend.newMember(0);
  const ApiClient api(server.port(), TestBackend::kApiKey, member.accessToken());
  ASSERT_EQ(api.post("/functions/v1/notify-signup", Json::object()).status, 200);
  const OutboxRow row = waitUntilSent(member.email);
  ASSERT_TRUE(row.sent) << row.lastError;
  // An error left by an earlier attempt must be gone once the mail is sent.
  EXPECT_TRUE(row.lastError.empty());

  std::string ours;
  bool refusedOnce = false;
  for (const auto& transcript : smtp.transcripts()) {
    // Both parts are needed: a refused attempt names the recipient too, but never reaches DATA and
    // so has no subject. For the same reason a transcript without a subject counts below as the
    // refusal.
    if (transcript.find("RCPT TO:<" + member.email + ">") != std::string::npos &&
        transcript.find("Subject:") != std::string::npos)
      ours = transcript;
    refusedOnce = refusedOnce || transcript.find("Subject:") == std::string::npos;
  }
  EXPECT_TRUE(refusedOnce);
  ASSERT_FALSE(ours.empty());
  EXPECT_NE(ours.find("MAIL FROM:<office@vantorel.test>"), std::string::npos);
  // AUTH PLAIN sends an empty identity, user and password parted by NUL bytes. The length is given
  // because the text would otherwise end at its first NUL: 1 + 6 + 1 + 11 = 19.
  EXPECT_NE(ours.find("AUTH PLAIN " + base64Encode(std::string("\0mailer\0smtp-secret", 19))), std::string::npos);
}

// The development mail catcher writes mails, codes and all, to a file that
// only the owner reads; without its setting no mail is ever written anywhere.
TEST(Mail, TheMailCatcherWritesMailsToAFileOnlyWhenAskedTo) {
  auto& backend = TestBackend::get();
  const std::string defaultFolder = backend.serverEnvironment().at("VANTOREL_DATA_DIR");
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vantorel-mails-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    // The server gets a data folder of its own, so the file is certain to be its work, but keeps
    // the signing secret of the default folder.
    ServerProcess server(backend.serverEnvironment({{"VANTOREL_MAIL_TO_FILE", "1"},
                                                     {"VANTOREL_DATA_DIR", folder.string()},
                                                     {"VANTOREL_JWT_SECRET_FILE", defaultFolder + "/jwt_secret"}}));
    const std::string email = "catcher-" + std::to_string(::getpid()) + "@example.com";
    const ApiClient visitor(server.port(), TestBackend::kApiKey);
    ASSERT_EQ(visitor.post("/auth/v1/signup", Json{{"email", email}, {"password", "catcher-secret"}}).status, 200);

    const auto file = folder / "mails.txt";
    std::string text;
    // Polls for up to about 10 seconds, as the mail is written after the signup has been answered.
    // A file that does not exist yet reads as empty text.
    for (int i = 0; i < 100 && text.find(email) == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      std::ifstream in(file);
      std::stringstream content;
      content << in.rdbuf();
      text = content.str();
    }
    EXPECT_NE(text.find("To: " + email), std::string::npos) << text;
    // Compares all permission bits, so one bit for group or others is enough to fail.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  std::filesystem::remove_all(folder);
  // The default data folder, whose environment was not given the setting here, must hold no such
  // file.
  EXPECT_FALSE(std::filesystem::exists(defaultFolder + "/mails.txt"));
}

}  // namespace vts::test
