/*
 * Tells whether the current user is staff: false when nobody is signed in, true on the local
 * backend, and otherwise whatever the server's is_staff call answers.
 */
#include "routing/staff_flag.h"

#include "core/data/backend.h"
#include "core/data/hosted_client.h"
#include "features/auth/domain/current_user.h"

namespace vt {

// The client is taken by value, so the suspended coroutine keeps it alive until the answer
// arrives.
Future<bool> askIsStaff(std::shared_ptr<HostedData> client) {
  Future<Json> answering = client->rpc(QStringLiteral("is_staff"));
  const Json answer = co_await answering;
  // An answer that is not a boolean, null for example, counts as no.
  co_return answer.is_boolean() && answer.get<bool>();
}

const FutureProvider<bool> isStaffProvider(
    [](Ref& ref) -> Future<bool> {
      if (!ref.watch(currentUserProvider)) return Future<bool>::value(false);
      if (ref.watch(backendProvider) == Backend::local) return Future<bool>::value(true);
      return askIsStaff(ref.watch(supabaseClientProvider));
    },
    {.name = "isStaffProvider"});

}  // namespace vt
