/*
 * Builds the server's Settings from environment variables and holds the help text that describes
 * them. fromEnvironment reads the variables one after another, replaces defaults with the values
 * given and throws std::runtime_error at the first one it cannot accept. Some defaults are derived
 * from settings read earlier, so the order of the reads matters. The link functions work on the
 * finished object and depend on the flags and the trimmed addresses that fromEnvironment leaves in
 * it.
 */
#include "config/settings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "util/log.h"

namespace vts {
namespace {

// A variable set to an empty string counts as unset, so callers need only test for null and a
// blank value falls back to the default.
const char* env(const char* name) {
  const char* value = std::getenv(name);
  return (value && *value) ? value : nullptr;
}

// Accepts text only if the number takes up all of it: for "12x" stoi reads 2 of 3 characters, so
// it is refused. The limits themselves are allowed values. The name serves only the error message,
// which is why a caller can pass "VANTOREL_LISTEN port".
int wholeNumber(const char* name, const std::string& text, int minimum, int maximum) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    // stoi throws when there are no digits or the number does not fit an int. Setting used to 0
    // sends both cases to the one error message below.
    used = 0;
  }
  if (used == 0 || used != text.size() || value < minimum || value > maximum) {
    throw std::runtime_error(std::string(name) + " must be a whole number from " + std::to_string(minimum) + " to " +
                             std::to_string(maximum) + ", not '" + text + "'");
  }
  return value;
}

// Only text from the environment is checked against the range; the fallback is returned as it is,
// so each caller has to pass one that suits the setting.
int numberSetting(const char* name, int fallback, int minimum, int maximum) {
  const char* text = env(name);
  return text ? wholeNumber(name, text, minimum, maximum) : fallback;
}

// Strips line ends only, since an editor tends to add one; spaces at the end are kept because they
// may belong to the secret.
std::string readSecretFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable file stops the start instead of passing for an empty secret.
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  std::string secret((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) secret.pop_back();
  return secret;
}

// Tries the XDG folder, then the home folder. With neither set the result is a relative path, so
// the files then depend on the directory the server is started from.
std::string defaultDataDir() {
  if (const char* xdg = env("XDG_DATA_HOME")) return std::string(xdg) + "/vantorel-server";
  if (const char* home = env("HOME")) return std::string(home) + "/.local/share/vantorel-server";
  return "vantorel-server-data";
}

}  // namespace

// A redirect address given in the environment wins, then a given site address, then the default
// redirect address. The flags are needed because the strings alone do not tell a given value from
// a default.
std::string Settings::linkTarget() const {
  if (authRedirectUrlSet || !siteUrlSet) return authRedirectUrl;
  return siteUrl;
}

// The redirect address is listed even when it is only the default, so the list is never empty.
// With just the site address set it holds both, although linkTarget then picks the site.
std::vector<std::string> Settings::linkTargets() const {
  std::vector<std::string> targets{authRedirectUrl};
  if (siteUrlSet) targets.push_back(siteUrl);
  return targets;
}

// Makes the same choice as linkTarget but not the same address: a given redirect address leads to
// the program's own scheme here, not to that address. Adding "/ftesa" gives a single slash because
// fromEnvironment has removed those at the end of siteUrl.
std::string Settings::invitationTarget() const {
  if (authRedirectUrlSet || !siteUrlSet) return "vantorel://ftesa";
  return siteUrl + "/ftesa";
}

// Keep the order when adding settings: the listen address comes before publicUrl, threads before
// databasePool, dataDir before the key files, and smtpHost before the checks on the mail settings.
// A caller gets either a complete object or an exception.
Settings Settings::fromEnvironment() {
  Settings settings;
  if (const char* listen = env("VANTOREL_LISTEN")) {
    std::string text = listen;
    // The last colon separates the port, since an IPv6 host has colons of its own: "[::1]:8080"
    // splits into "[::1]" and "8080".
    auto colon = text.rfind(':');
    if (colon == std::string::npos) throw std::runtime_error("VANTOREL_LISTEN must be host:port");
    settings.listenAddress = text.substr(0, colon);
    // Takes the brackets off an IPv6 host, so "[::1]" is stored as "::1". The size test makes sure
    // that something is left between them.
    if (settings.listenAddress.size() > 2 && settings.listenAddress.front() == '[')
      settings.listenAddress = settings.listenAddress.substr(1, settings.listenAddress.size() - 2);
    // The upper limit of 65535 is what makes the cast to 16 bits lossless. 0 is allowed and asks
    // for a free port.
    settings.listenPort = static_cast<std::uint16_t>(wholeNumber("VANTOREL_LISTEN port", text.substr(colon + 1), 0, 65535));
  }
  // hardware_concurrency may return 0 when the number of cores is unknown; the floor of 2 covers
  // that and single-core machines.
  const int cores = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  settings.threads = numberSetting("VANTOREL_THREADS", cores, 1, 1024);
  // The default follows the thread count actually chosen: with VANTOREL_THREADS at 8 it is 10.
  settings.databasePool = numberSetting("VANTOREL_DB_POOL", settings.threads + 2, 1, 1024);
  settings.workers = numberSetting("VANTOREL_WORKERS", cores, 1, 1024);
  if (const char* level = env("VANTOREL_LOG_LEVEL")) settings.logLevel = level;
  // Runs whether or not the variable was given, so the default level has to be a known name as
  // well.
  if (!log::levelNamed(settings.logLevel)) throw std::runtime_error("VANTOREL_LOG_LEVEL must be error, warn, info or debug");
  settings.headerTimeoutSeconds = numberSetting("VANTOREL_HEADER_TIMEOUT_SECONDS", 10, 1, 3600);
  // The minimum of 1 here and in the limits that follow means that 0 is refused and cannot stand
  // for "no limit".
  settings.connectionsPerAddress = numberSetting("VANTOREL_CONNECTIONS_PER_ADDRESS", 256, 1, 1000000);
  settings.maxConnections = numberSetting("VANTOREL_MAX_CONNECTIONS", 10000, 1, 10000000);
  settings.bodyBudgetMiB = numberSetting("VANTOREL_BODY_BUDGET_MIB", 256, 1, 1000000);
  settings.requestsPerAddress = numberSetting("VANTOREL_REQUESTS_PER_ADDRESS", 64, 1, 1000000);
  settings.requestsPerUser = numberSetting("VANTOREL_REQUESTS_PER_USER", 32, 1, 1000000);
  if (const char* database = env("VANTOREL_DB")) settings.database = database;
  settings.dataDir = env("VANTOREL_DATA_DIR") ? env("VANTOREL_DATA_DIR") : defaultDataDir();
  // Needs dataDir to be settled, as the default lies inside it. Only the path is stored; the file
  // is not opened here.
  settings.jwtSecretFile =
      env("VANTOREL_JWT_SECRET_FILE") ? env("VANTOREL_JWT_SECRET_FILE") : settings.dataDir + "/jwt_secret";
  settings.fiscalKeyFile =
      env("VANTOREL_FISCAL_KEY_FILE") ? env("VANTOREL_FISCAL_KEY_FILE") : settings.dataDir + "/fiscal_key";
  if (const char* gateway = env("VANTOREL_FISCAL_GATEWAY")) settings.fiscalGateway = gateway;
  // "simulator" is the one value accepted, so a new gateway has to be admitted here before it can
  // be chosen.
  if (settings.fiscalGateway != "simulator") throw std::runtime_error("VANTOREL_FISCAL_GATEWAY must be simulator");
  // Leaving the key out raises no error here; the help text calls it required only for serving.
  if (const char* key = env("VANTOREL_PUBLISHABLE_KEY")) settings.publishableKey = key;
  settings.accessTokenSeconds = numberSetting("VANTOREL_ACCESS_TOKEN_SECONDS", 3600, 1, 7 * 24 * 3600);
  // The defaults of this and the next three settings equal those in SignInLimits (5, 2, 900 and
  // 100); a change to one set should be carried over to the other.
  settings.signInAttempts = numberSetting("VANTOREL_SIGN_IN_ATTEMPTS", 5, 1, 1000000);
  settings.signInDelaySeconds = numberSetting("VANTOREL_SIGN_IN_DELAY_SECONDS", 2, 1, 7 * 24 * 3600);
  settings.signInWindowSeconds = numberSetting("VANTOREL_SIGN_IN_WINDOW_SECONDS", 900, 1, 7 * 24 * 3600);
  settings.addressAttempts = numberSetting("VANTOREL_ADDRESS_ATTEMPTS", 100, 1, 1000000);
  settings.signUpsPerAddress = numberSetting("VANTOREL_SIGN_UPS_PER_ADDRESS", 10, 1, 1000000);
  settings.mailRequestsPerAddress = numberSetting("VANTOREL_MAIL_REQUESTS_PER_ADDRESS", 30, 1, 1000000);
  settings.mailsPerRecipient = numberSetting("VANTOREL_MAILS_PER_RECIPIENT", 5, 1, 1000000);
  settings.invitationsPerRecipient = numberSetting("VANTOREL_INVITATIONS_PER_RECIPIENT", 5, 1, 1000000);
  settings.captureUploadsPerMinute = numberSetting("VANTOREL_CAPTURE_UPLOADS_PER_MINUTE", 20, 1, 1000000);
  // Unlike the limits above, this one may be 0, which the help text gives as the way to turn
  // reading off.
  settings.readInvoiceQuota = numberSetting("VANTOREL_READ_INVOICE_QUOTA", 20, 0, 1000000);
  settings.readInvoiceSeconds = numberSetting("VANTOREL_READ_INVOICE_SECONDS", 60, 1, 3600);
  // The range runs from 256 to 1048576.
  settings.readInvoiceMemoryMb = numberSetting("VANTOREL_READ_INVOICE_MEMORY_MB", 1024, 256, 1 << 20);
  settings.readInvoiceSlots = numberSetting("VANTOREL_READ_INVOICE_SLOTS", 2, 1, 1024);
  if (const char* mode = env("VANTOREL_ASSISTANT")) settings.assistantMode = mode;
  // Checks the default too, so later code can count on one of the two names.
  if (settings.assistantMode != "scripted" && settings.assistantMode != "model")
    throw std::runtime_error("VANTOREL_ASSISTANT must be scripted or model");
  settings.assistantQuota = numberSetting("VANTOREL_ASSISTANT_QUOTA", 300, 0, 1000000);
  if (const char* url = env("VANTOREL_ASSISTANT_MODEL_URL")) settings.assistantModelUrl = url;
  // Keeps the path only, unlike the SMTP password file below, whose content is read at once; a
  // wrong path is therefore not noticed here.
  if (const char* file = env("VANTOREL_ASSISTANT_MODEL_KEY_FILE")) settings.assistantModelKeyFile = file;
  if (const char* model = env("VANTOREL_ASSISTANT_MODEL")) settings.assistantModel = model;
  settings.assistantModelSeconds = numberSetting("VANTOREL_ASSISTANT_MODEL_SECONDS", 60, 1, 3600);
  settings.assistantModelSlots = numberSetting("VANTOREL_ASSISTANT_MODEL_SLOTS", 4, 1, 1024);
  if (const char* header = env("VANTOREL_CLIENT_ADDRESS_HEADER")) settings.clientAddressHeader = header;
  settings.passwordMinLength = numberSetting("VANTOREL_PASSWORD_MIN_LENGTH", 8, 1, 1024);
  settings.codeSeconds = numberSetting("VANTOREL_CODE_SECONDS", 3600, 1, 7 * 24 * 3600);
  // 0 is allowed and means that no time has to pass between two mails.
  settings.resendSeconds = numberSetting("VANTOREL_RESEND_SECONDS", 30, 0, 24 * 3600);
  if (const char* site = env("VANTOREL_SITE_URL")) {
    settings.siteUrl = site;
    // Records that the address came from the environment, which linkTarget, linkTargets and
    // invitationTarget go by. The slashes are stripped below for a given address and a default
    // alike.
    settings.siteUrlSet = true;
  }
  while (!settings.siteUrl.empty() && settings.siteUrl.back() == '/') settings.siteUrl.pop_back();
  if (const char* target = env("VANTOREL_AUTH_REDIRECT_URL")) {
    settings.authRedirectUrl = target;
    settings.authRedirectUrlSet = true;
    // Has to come before the checks below: a value made only of slashes becomes empty here and is
    // then refused. One such as "app/callback" is refused for having no colon.
    while (!settings.authRedirectUrl.empty() && settings.authRedirectUrl.back() == '/')
      settings.authRedirectUrl.pop_back();
    // The session travels in the fragment: the address must have none of its own.
    if (settings.authRedirectUrl.empty() || settings.authRedirectUrl.find('#') != std::string::npos ||
        settings.authRedirectUrl.find(':') == std::string::npos) {
      throw std::runtime_error("VANTOREL_AUTH_REDIRECT_URL must be an absolute address without a fragment");
    }
  }
  // The default is put together from the listen address and port, so both must have been read by
  // now. Slashes at the end are then removed, so that a path can be appended with its own.
  settings.publicUrl = env("VANTOREL_PUBLIC_URL")
                           ? env("VANTOREL_PUBLIC_URL")
                           : "http://" + settings.listenAddress + ":" + std::to_string(settings.listenPort);
  while (!settings.publicUrl.empty() && settings.publicUrl.back() == '/') settings.publicUrl.pop_back();

  if (const char* host = env("VANTOREL_SMTP_HOST")) settings.smtpHost = host;
  // As with the listen port, the upper limit keeps the cast lossless; here 0 is refused, since a
  // mail server needs a definite port.
  settings.smtpPort = static_cast<std::uint16_t>(numberSetting("VANTOREL_SMTP_PORT", 587, 1, 65535));
  if (const char* user = env("VANTOREL_SMTP_USER")) settings.smtpUser = user;
  if (const char* password = env("VANTOREL_SMTP_PASSWORD")) settings.smtpPassword = password;
  // Read after VANTOREL_SMTP_PASSWORD, so the file wins when both are set. A file that cannot be
  // read stops the start even if the other variable holds a password.
  if (const char* file = env("VANTOREL_SMTP_PASSWORD_FILE")) settings.smtpPassword = readSecretFile(file);
  if (const char* from = env("VANTOREL_SMTP_FROM")) settings.smtpFrom = from;
  if (const char* tls = env("VANTOREL_SMTP_TLS")) settings.smtpTls = tls;
  if (const char* support = env("VANTOREL_SUPPORT_EMAIL")) settings.supportEmail = support;
  // The range starts at -1, not 0, because -1 is the value that turns the reminders off.
  settings.reminderHour = numberSetting("VANTOREL_REMINDER_HOUR", 7, -1, 23);
  if (settings.smtpTls != "starttls" && settings.smtpTls != "tls" && settings.smtpTls != "none") {
    throw std::runtime_error("VANTOREL_SMTP_TLS must be starttls, tls or none");
  }
  // The sender is demanded only along with a mail server, as a server without one leaves its mails
  // waiting in the outbox and can start without a sender.
  if (!settings.smtpHost.empty() && settings.smtpFrom.empty()) {
    throw std::runtime_error("VANTOREL_SMTP_FROM (the sender address) is needed with VANTOREL_SMTP_HOST");
  }
  settings.smtpRetrySeconds = numberSetting("VANTOREL_SMTP_RETRY_SECONDS", 60, 1, 24 * 3600);
  // Only 0 and 1 are accepted; words such as "true" or "yes" are refused by wholeNumber and stop
  // the start.
  settings.mailToFile = numberSetting("VANTOREL_MAIL_TO_FILE", 0, 0, 1) == 1;
  // A mail goes either to the file or to the mail server, so setting both is refused instead of
  // one silently taking precedence.
  if (settings.mailToFile && !settings.smtpHost.empty()) {
    throw std::runtime_error("VANTOREL_MAIL_TO_FILE and VANTOREL_SMTP_HOST exclude each other");
  }
  return settings;
}

// The text is fixed and does not look at the current settings. Its defaults are typed by hand,
// such as 3600 for VANTOREL_ACCESS_TOKEN_SECONDS, so a changed fallback or a new variable in
// fromEnvironment needs the same change here.
std::string helpText() {
  // In this raw string line breaks and spaces are printed exactly as they stand and backslashes
  // have no special meaning. A closing parenthesis directly followed by a double quote would end
  // it early, so the text must not contain that pair.
  return R"(vantorel-server: the hosted backend of Vantorel

Usage:
  vantorel-server                 start serving (applies pending migrations first)
  vantorel-server migrate         apply pending migrations and exit
  vantorel-server create-user <email> <password> [<name>]
                                  add a sign-in account with its profile; prints its id
  vantorel-server make-staff <email>
                                  mark the account as platform staff
  vantorel-server create-firm <owner email> <firm name> [--office] [<company name>...]
  vantorel-server send-reminders [<day YYYY-MM-DD>]   the deadline reminder pass of
                                  a day (default today in Kosovo)
                                  add a firm, make the account its member and add
                                  the named companies; prints the new ids
  vantorel-server --help          this text

Settings (environment):
  VANTOREL_DB                     libpq connection string of the database (default:
                                  libpq's PG* variables). Its role owns the schema and
                                  must be a superuser or have BYPASSRLS and CREATEROLE.
  VANTOREL_LISTEN                 host:port to listen on (default 127.0.0.1:54321;
                                  port 0 picks a free one)
  VANTOREL_PUBLISHABLE_KEY        the application's public key; every request must
                                  carry it (header apikey). Required to serve.
  VANTOREL_DATA_DIR               the server's own files (default
                                  $XDG_DATA_HOME/vantorel-server or
                                  ~/.local/share/vantorel-server)
  VANTOREL_JWT_SECRET_FILE        the access-token signing secret (default
                                  <data dir>/jwt_secret; made with mode 0600 on
                                  first start when missing)
  VANTOREL_ACCESS_TOKEN_SECONDS   life of an access token (default 3600)
  VANTOREL_SIGN_IN_ATTEMPTS       failed sign-ins from one client address on one
                                  account before that address has to wait (default 5)
  VANTOREL_SIGN_IN_DELAY_SECONDS  that first wait, doubled with every further
                                  failure (default 2)
  VANTOREL_SIGN_IN_WINDOW_SECONDS the longest wait, and how long failures are
                                  remembered (default 900)
  VANTOREL_ADDRESS_ATTEMPTS       failed sign-ins and code checks from one client
                                  address per window (default 100); past them, its
                                  first failure on an account makes it wait the
                                  whole window there, and wrong codes are refused
  VANTOREL_SIGN_UPS_PER_ADDRESS   sign-ups from one client address per hour (default 10)
  VANTOREL_MAIL_REQUESTS_PER_ADDRESS
                                  code and link requests (resend, recover) from one
                                  client address per hour (default 30)
  VANTOREL_MAILS_PER_RECIPIENT    codes and links mailed to one address per hour
                                  (default 5)
  VANTOREL_INVITATIONS_PER_RECIPIENT
                                  accountant invitations mailed to one address per
                                  hour, from all firms together (default 5)
  VANTOREL_READ_INVOICE_QUOTA     invoice PDFs and photos read ("read-invoice")
                                  per company and calendar month (default 20;
                                  0 turns reading off)
  VANTOREL_READ_INVOICE_SECONDS   longest time one document is read; its reading
                                  process is killed then and the read answered 422
                                  (default 60)
  VANTOREL_READ_INVOICE_MEMORY_MB address space of one reading process (default 1024)
  VANTOREL_READ_INVOICE_SLOTS     documents read at once, at most one per company
                                  and a share per firm (default 2)
  VANTOREL_ASSISTANT              how the "assistant" function answers: scripted
                                  (default; no model) or model
  VANTOREL_ASSISTANT_QUOTA        assistant answers per user and calendar month
                                  (default 300)
  VANTOREL_ASSISTANT_MODEL_URL    the model server's chat-completions address
                                  (http or https, e.g. .../v1/chat/completions)
  VANTOREL_ASSISTANT_MODEL_KEY_FILE
                                  file holding the model server's bearer key
  VANTOREL_ASSISTANT_MODEL        the model's name sent with each request
  VANTOREL_ASSISTANT_MODEL_SECONDS
                                  longest wait for one model answer (default 60)
  VANTOREL_ASSISTANT_MODEL_SLOTS  model requests running at once (default 4)
  VANTOREL_CLIENT_ADDRESS_HEADER  header holding the client's address when a proxy
                                  is in front (its last entry counts); default: the peer
  VANTOREL_PASSWORD_MIN_LENGTH    shortest password accepted (default 8)
  VANTOREL_CODE_SECONDS           life of a mailed code or link (default 3600)
  VANTOREL_RESEND_SECONDS         least time between two code or link mails of one
                                  kind to one address (default 30, the sign-up
                                  screen's resend wait)
  VANTOREL_SITE_URL               the web application's address; mailed links
                                  (recovery, e-mail change, invitations) lead there
                                  when it is set and VANTOREL_AUTH_REDIRECT_URL is
                                  not
  VANTOREL_AUTH_REDIRECT_URL      where a mailed recovery or e-mail-change link
                                  leads once this server has spent it, with the
                                  session in the fragment (default
                                  vantorel://auth/callback: the desktop program,
                                  which also gets invitations as
                                  vantorel://ftesa/<token>); a request's
                                  redirect_to is honoured under this address or
                                  under a set VANTOREL_SITE_URL
  VANTOREL_PUBLIC_URL             this server's address as seen from a mail's
                                  reader (default http://<listen address>)
  VANTOREL_SMTP_HOST              mail server; without it mails wait in mail_outbox
  VANTOREL_SMTP_PORT              its port (default 587)
  VANTOREL_SMTP_TLS               starttls (default), tls (implicit TLS) or none
  VANTOREL_SMTP_USER              sign-in name at the mail server, if it wants one
  VANTOREL_SMTP_PASSWORD          its password (or VANTOREL_SMTP_PASSWORD_FILE: a
                                  file holding it); never logged
  VANTOREL_SMTP_FROM              the sender address of every mail
  VANTOREL_REMINDER_HOUR          the hour in Kosovo (0-23) from which the daily
                                  deadline reminder mails go out (default 7; -1:
                                  never)
  VANTOREL_SUPPORT_EMAIL          the operator's mailbox that problem reports are
                                  mailed to (without it they are only kept in
                                  contact_reports)
  VANTOREL_SMTP_RETRY_SECONDS     first delay before a failed mail is tried again,
                                  doubled per attempt up to an hour (default 60)
  VANTOREL_MAIL_TO_FILE           1: for development, write every mail (codes and
                                  links included) to <data dir>/mails.txt instead
                                  of sending it (default 0; never in production)
  VANTOREL_THREADS                I/O threads (default: the number of cores);
                                  each has one database connection for table
                                  and procedure requests and never blocks
  VANTOREL_LOG_LEVEL              error, warn, info (default) or debug (also a line
                                  per request: method, path without its query,
                                  status, time); request query strings, headers
                                  and bodies are never logged
  VANTOREL_WORKERS                threads for blocking work: password hashing
                                  and the rest of auth, server functions,
                                  storage (default: the number of cores)
  VANTOREL_DB_POOL                further database connections, for auth, server
                                  functions, storage and realtime checks
                                  (default: threads + 2)
  VANTOREL_HEADER_TIMEOUT_SECONDS time a connection has to send a request's header,
                                  when it opens and between requests (default 10)
  VANTOREL_CONNECTIONS_PER_ADDRESS
                                  open connections allowed from one client address;
                                  further ones are closed at once (default 256).
                                  Behind a proxy all come from the proxy's address.
  VANTOREL_MAX_CONNECTIONS        open connections allowed in all (default 10000;
                                  lowered to what the process's descriptor limit
                                  leaves after the database connections and files)
  VANTOREL_BODY_BUDGET_MIB        MiB of request bodies read at once, in all; a
                                  request whose body does not fit is answered 503
                                  before it is read (default 256)
  VANTOREL_REQUESTS_PER_ADDRESS   requests answered at once for one client address
                                  (an IPv6 client: its /64); further ones get 429
                                  (default 64)
  VANTOREL_REQUESTS_PER_USER      requests answered at once for one signed-in user
                                  (default 32)

Once listening, the server prints 'listening on <host>:<port>' on standard output.
GET /health answers {"status":"ok"}.
)";
}

}  // namespace vts
