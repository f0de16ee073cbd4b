#include <boost/asio/io_context.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/signal_set.hpp>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "admin/admin_commands.h"
#include "assistant/model_connection.h"
#include "auth/auth_service.h"
#include "auth/session_cache.h"
#include "auth/session_listener.h"
#include "auth/token_secret.h"
#include "config/settings.h"
#include "db/catalogue.h"
#include "db/migrations.h"
#include "db/pipelined_connection.h"
#include "db/pool.h"
#include "functions/assistant_functions.h"
#include "functions/function_registry.h"
#include "functions/function_service.h"
#include "functions/read_slots.h"
#include "http/api_router.h"
#include "mail/mail_sender.h"
#include "reminders/deadline_reminders.h"
#include "http/http_server.h"
#include "http/request_limits.h"
#include "realtime/access_checker.h"
#include "realtime/change_feed.h"
#include "realtime/change_records.h"
#include "realtime/realtime_hub.h"
#include "realtime/realtime_session.h"
#include "reading/read_process.h"
#include "reading/read_command.h"
#include "rest/table_service.h"
#include "rpc/rpc_service.h"
#include "util/log.h"
#include "util/memory_trim.h"

namespace {

// Blocking requests waiting for a worker before further ones are refused (503).
constexpr std::size_t kWorkerQueue = 4096;
// Large table reads waiting for a thread before further ones are refused (503).
constexpr std::size_t kStreamedReadQueue = 256;
// Large table writes waiting for a thread before further ones are refused (503).
constexpr std::size_t kLargeWriteQueue = 64;

int serve(const vts::Settings& settings) {
  vts::log::setLevel(*vts::log::levelNamed(settings.logLevel));
  if (settings.publishableKey.empty()) {
    std::cerr << "vantorel-server: set VANTOREL_PUBLISHABLE_KEY to the application's public key\n";
    return 2;
  }
  const std::string secret = vts::loadOrCreateTokenSecret(settings.jwtSecretFile);

  std::shared_ptr<const vts::db::Catalogue> catalogue;
  std::vector<std::string> companyTables;
  vts::ChangeRecords::Omitted omittedColumns;
  {
    vts::db::Connection owner(settings.database);
    vts::db::checkOwnerRole(owner);
    for (const auto& name : vts::db::applyMigrations(owner, vts::embeddedMigrations()))
      vts::log::info("applied migration " + name);
    catalogue = vts::db::Catalogue::load(owner);
    companyTables = vts::ChangeRecords::companyTables(owner, *catalogue);
    omittedColumns = vts::ChangeRecords::omittedColumns(owner);
  }

  vts::db::Pool pool(settings.database, static_cast<std::size_t>(settings.databasePool));
  vts::AuthService auth(pool, secret,
                        {.accessTokenSeconds = settings.accessTokenSeconds,
                         .signIn = {.attempts = settings.signInAttempts,
                                    .firstDelaySeconds = settings.signInDelaySeconds,
                                    .windowSeconds = settings.signInWindowSeconds,
                                    .addressAttempts = settings.addressAttempts},
                         .signUpsPerAddress = settings.signUpsPerAddress,
                         .mailRequestsPerAddress = settings.mailRequestsPerAddress,
                         .mailsPerRecipient = settings.mailsPerRecipient,
                         .codeSeconds = settings.codeSeconds,
                         .resendSeconds = settings.resendSeconds,
                         .passwordMinLength = settings.passwordMinLength,
                         .linkTarget = settings.linkTarget(),
                         .linkTargets = settings.linkTargets(),
                         .invitationTarget = settings.invitationTarget(),
                         .publicUrl = settings.publicUrl});
  // Large table reads: a thread and a connection each, as many at once as
  // there are I/O threads.
  const auto streamedReads = static_cast<std::size_t>(std::max(2, settings.threads));
  vts::StreamedReads streamed(settings.database, streamedReads, kStreamedReadQueue);
  // Large table writes: a thread and a connection each, half as many as I/O threads.
  vts::LargeWrites largeWrites(settings.database, static_cast<std::size_t>(std::max(1, settings.threads / 2)),
                               kLargeWriteQueue);
  vts::TableService tables(catalogue, streamed, largeWrites);
  vts::RpcService rpc(catalogue);
  vts::FunctionRegistry functionRegistry;
  vts::registerServerFunctions(functionRegistry);
  vts::WorkerPool blockingWork(static_cast<std::size_t>(settings.workers), kWorkerQueue);
  // The rest of a function that waited (the model's answer) takes a worker again only once the wait is over.
  vts::FunctionService functions(pool, functionRegistry, settings, [&blockingWork](std::function<void()> task) {
    return blockingWork.post(vts::Work::functions, std::move(task));
  });
  vts::StorageService storage(pool, secret);
  vts::ApiRouter router(settings.publishableKey, settings.clientAddressHeader,
                        {.auth = auth,
                         .tables = tables,
                         .rpc = rpc,
                         .functions = functions,
                         .storage = storage,
                         .workers = blockingWork},
                        {.perAddress = static_cast<std::size_t>(settings.requestsPerAddress),
                         .perUser = static_cast<std::size_t>(settings.requestsPerUser),
                         .tokenSecret = secret});
  vts::AccessChecker checker(pool, catalogue);
  vts::RealtimeHub hub(catalogue, checker, [&auth](const std::string& token) {
    // Answered on an I/O thread, outside any request's error handling.
    try {
      return auth.check(token);
    } catch (const std::exception& error) {
      vts::log::error(std::string("realtime token check failed: ") + error.what());
      return vts::TokenCheck{std::nullopt, "The session could not be checked"};
    }
  });
  vts::ChangeRecords records(settings.database, catalogue, companyTables,
                            [&hub](std::vector<vts::Change> changes) { hub.dispatch(std::move(changes)); },
                            omittedColumns);
  vts::ChangeFeed feed(settings.database, records);
  feed.start();
  vts::SessionListener sessionListener(settings.database, vts::SessionCache::shared());
  sessionListener.start();
  std::unique_ptr<vts::MailSender> mailSender;
  if (!settings.smtpHost.empty()) {
    const vts::SmtpSettings smtp{.host = settings.smtpHost,
                                 .port = settings.smtpPort,
                                 .tls = settings.smtpTls,
                                 .user = settings.smtpUser,
                                 .password = settings.smtpPassword,
                                 .from = settings.smtpFrom};
    mailSender = std::make_unique<vts::MailSender>(
        settings.database, [smtp](const vts::OutgoingMail& mail) { vts::sendMail(smtp, mail); },
        settings.smtpRetrySeconds);
  } else if (settings.mailToFile) {
    vts::log::warn("mails are written to " + settings.mailFile() + ", not sent");
    mailSender = std::make_unique<vts::MailSender>(settings.database, vts::mailToFile(settings.mailFile()),
                                                   settings.smtpRetrySeconds);
  }
  if (mailSender) mailSender->start();
  vts::ReminderClock reminders(settings.database, settings.reminderHour);
  reminders.start();

  std::vector<std::unique_ptr<boost::asio::io_context>> contexts;
  std::vector<boost::asio::io_context*> pointers;
  for (int i = 0; i < settings.threads; ++i) {
    contexts.push_back(std::make_unique<boost::asio::io_context>(1));
    pointers.push_back(contexts.back().get());
  }
  // Each I/O thread has a database connection of its own for the requests
  // it answers (declared after the contexts: it goes first).
  std::vector<std::unique_ptr<vts::db::PipelinedConnection>> pipelines;
  for (auto& context : contexts)
    pipelines.push_back(std::make_unique<vts::db::PipelinedConnection>(*context, settings.database));
  // Descriptors kept for the database connections (the pool, one per thread
  // and a few more) and for files.
  const auto reserve = static_cast<std::size_t>(64 + settings.databasePool + settings.threads + settings.threads / 2 + 1) +
                       streamedReads;
  const auto wanted = static_cast<std::size_t>(settings.maxConnections);
  const std::size_t connections = vts::connectionsWithinDescriptorLimit(wanted, reserve);
  if (connections < wanted) {
    vts::log::warn("at most " + std::to_string(connections) + " connections (the descriptor limit)");
  }
  // A user can never have more documents read at once than his firm may
  // hold of the reader's places: the rest wait, their files not taken in.
  const auto documentReads =
      vts::InFlight::make(static_cast<std::size_t>(vts::ReadSlots::largestShare(settings.readInvoiceSlots)));
  vts::HttpServer server(
      pointers, settings.listenAddress, settings.listenPort,
      {.admit = [key = settings.publishableKey, session = vts::sessionProbe(secret), documentReads](
                    const vts::BeastRequest& header) { return vts::admit(header, key, session, documentReads.get()); },
       .request = [&router](const vts::BeastRequest& request, const std::string& peer, vts::Respond respond) {
         router.handle(request, peer, respond);
       },
       .checkUpgrade = [&router](const vts::BeastRequest& request) { return router.checkUpgrade(request); },
       .startWebSocket =
           [&hub](boost::beast::tcp_stream stream, vts::BeastRequest request, vts::ConnectionCounter::Place place) {
             std::make_shared<vts::RealtimeSession>(std::move(stream), hub, std::move(place))
                 ->start(std::move(request));
           }},
      {.headerTimeout = std::chrono::seconds(settings.headerTimeoutSeconds),
       .perAddress = static_cast<std::size_t>(settings.connectionsPerAddress),
       .total = connections,
       .bodyBudget = static_cast<std::uint64_t>(settings.bodyBudgetMiB) * 1024 * 1024});
  server.start();
  std::cout << "listening on " << settings.listenAddress << ":" << server.port() << std::endl;

  boost::asio::signal_set signals(*contexts[0], SIGINT, SIGTERM);
  signals.async_wait([&contexts](auto, int) {
    // Documents being read would hold their workers, and so the shutdown.
    vts::reading::stopReadingChildren();
    vts::assistant::stopModelCalls();
    for (auto& context : contexts) context->stop();
  });
  std::vector<std::thread> workers;
  for (int i = 1; i < settings.threads; ++i) {
    const auto index = static_cast<std::size_t>(i);
    workers.emplace_back([context = contexts[index].get(), pipeline = pipelines[index].get()] {
      pipeline->attachToThisThread();
      auto work = boost::asio::make_work_guard(*context);
      context->run();
    });
  }
  pipelines[0]->attachToThisThread();
  contexts[0]->run();
  for (auto& worker : workers) worker.join();
  blockingWork.stop();
  vts::giveBackWaitingModelCounts(settings.database);
  feed.stop();
  records.stop();
  sessionListener.stop();
  if (mailSender) mailSender->stop();
  reminders.stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::cout << vts::helpText();
    return 0;
  }
  // A reading child started by the server itself (see reading/read_process).
  if (!arguments.empty() && arguments[0] == vts::reading::kReadDocumentCommand) {
    return vts::reading::runReadDocumentCommand(arguments);
  }
  if (!arguments.empty() && !vts::isAdminCommand(arguments[0])) {
    std::cerr << "vantorel-server: unknown command '" << arguments[0] << "'\n" << vts::helpText();
    return 2;
  }
  vts::keepFreedMemoryForReuse();
  try {
    const auto settings = vts::Settings::fromEnvironment();
    if (!arguments.empty()) return vts::runAdminCommand(arguments, settings, std::cout, std::cerr);
    return serve(settings);
  } catch (const std::exception& error) {
    std::cerr << "vantorel-server: " << error.what() << "\n";
    return 1;
  }
}
