#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vts {

// Server settings, read from the environment.
struct Settings {
  std::string listenAddress = "127.0.0.1";
  std::uint16_t listenPort = 54321;
  int threads = 2;
  // Time a connection has to send a request's header, when it opens and
  // between requests.
  int headerTimeoutSeconds = 10;
  // Open connections allowed from one client address (as the socket sees it), and in all.
  int connectionsPerAddress = 256;
  int maxConnections = 10000;
  // MiB of request bodies read or held at once; past it requests with a body get 503.
  int bodyBudgetMiB = 256;
  // Requests answered at once for one client address (IPv6: its /64) and for
  // one signed-in user; further ones get 429.
  int requestsPerAddress = 64;
  int requestsPerUser = 32;
  std::string database;  // libpq conninfo; empty uses libpq's PG* variables
  int databasePool = 4;
  std::string logLevel = "info";  // error, warn, info or debug
  int workers = 2;  // threads for blocking work: auth, server functions, storage
  std::string dataDir;
  std::string jwtSecretFile;
  // The secret that seals the fiscal tills' private keys (made on first use,
  // mode 0600), and the tax office's gateway ("simulator").
  std::string fiscalKeyFile;
  std::string fiscalGateway = "simulator";
  std::string publishableKey;
  int accessTokenSeconds = 3600;
  // Failed sign-ins of one client address on one account before it waits,
  // first signInDelaySeconds, doubled per further failure up to the window.
  int signInAttempts = 5;
  int signInDelaySeconds = 2;
  int signInWindowSeconds = 900;
  // Failed sign-ins and code checks allowed from one client address per window.
  int addressAttempts = 100;
  int signUpsPerAddress = 10;       // sign-ups from one client address per hour
  int mailRequestsPerAddress = 30;  // code and link requests from one client address per hour
  int mailsPerRecipient = 5;        // codes and links mailed to one address per hour
  int invitationsPerRecipient = 5;  // invitations mailed to one address per hour, from all firms
  int captureUploadsPerMinute = 20;  // phone photos sent from one client address per minute
  int readInvoiceQuota = 20;        // invoice documents read per company and calendar month
  // Each document is read in a child process, killed past these bounds; at
  // most readInvoiceSlots at once, one per company, each firm within its
  // share (functions/read_slots).
  int readInvoiceSeconds = 60;
  int readInvoiceMemoryMb = 1024;
  int readInvoiceSlots = 2;
  // The "assistant" function: "scripted" answers without a model; "model"
  // asks the chat-completions endpoint at assistantModelUrl.
  std::string assistantMode = "scripted";
  int assistantQuota = 300;  // answers per user and calendar month
  std::string assistantModelUrl;
  std::string assistantModelKeyFile;  // holds the endpoint's bearer key
  std::string assistantModel;
  int assistantModelSeconds = 60;
  int assistantModelSlots = 4;  // model requests running at once
  // Take the client address from this header (set by a proxy in front), else the peer.
  std::string clientAddressHeader;
  int passwordMinLength = 8;
  int codeSeconds = 3600;      // life of a mailed code or link
  int resendSeconds = 30;      // least time between two mails of one kind to one address
  // The web application's address (origin, no path): mailed links lead there
  // when it is set and authRedirectUrl is not.
  std::string siteUrl = "http://localhost:3000";
  bool siteUrlSet = false;
  // Where a mailed recovery or e-mail-change link leads once the server has
  // spent it: the desktop program's link scheme unless set.
  std::string authRedirectUrl = "vantorel://auth/callback";
  bool authRedirectUrlSet = false;
  // The address a spent link leads to when the request named none it may
  // lead to.
  std::string linkTarget() const;
  // The addresses a recovery request's "redirect_to" may lie under.
  std::vector<std::string> linkTargets() const;
  // Where a mailed invitation link leads, followed by "/<token>": the desktop
  // program's "vantorel://ftesa" unless only siteUrl is set.
  std::string invitationTarget() const;
  // This server's address as a mail's reader reaches it (the links' target).
  std::string publicUrl;

  // Mail delivery; mails only wait in the outbox while smtpHost is empty.
  std::string smtpHost;
  std::uint16_t smtpPort = 587;
  std::string smtpUser;
  std::string smtpPassword;
  std::string smtpFrom;
  // The hour of the day in Kosovo from which the daily deadline reminders go
  // out; negative: never.
  int reminderHour = 7;
  // The operator's mailbox that problem reports go to; reports are only kept
  // while it is empty.
  std::string supportEmail;
  std::string smtpTls = "starttls";  // "starttls", "tls" (implicit) or "none"
  int smtpRetrySeconds = 60;         // first retry delay, doubled per attempt up to an hour
  // Development only: every mail is written to mailFile() instead of being
  // sent. Never on unless asked for.
  bool mailToFile = false;
  std::string mailFile() const { return dataDir + "/mails.txt"; }

  static Settings fromEnvironment();
};

// Text printed by `vantorel-server --help`.
std::string helpText();

}  // namespace vts
