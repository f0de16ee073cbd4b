/*
 * Sends a report through the client of the hosted backend and turns a failing status into an
 * exception.
 */
#include "features/tools/data/problem_reports.h"

#include <stdexcept>

#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"
#include "platform/data/rest_error.h"

namespace vt {

Future<void> ProblemReports::send(Json body) {
  if (!client_) co_return;
  // This copy keeps the client alive while the call is awaited, even if the ProblemReports object
  // goes away.
  std::shared_ptr<HostedData> client = client_;
  int status = 0;
  try {
    Future<Json> answer = client->invokeFunction(QStringLiteral("contact"), body);
    co_await answer;
  } catch (const FunctionError& error) {
    // Only function errors are weighed by status; other exceptions pass on to the caller.
    status = error.status();
  }
  if (status >= 400) throw std::runtime_error("HTTP " + std::to_string(status));
}

const Provider<std::shared_ptr<ProblemReports>> problemReportsProvider(
    [](Ref& ref) {
      if (ref.watch(backendProvider) != Backend::supabase) return std::make_shared<ProblemReports>(nullptr);
      return std::make_shared<ProblemReports>(ref.watch(supabaseClientProvider));
    },
    {.name = "problemReportsProvider"});

}  // namespace vt
