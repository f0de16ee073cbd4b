/*
 * Decides whether the user counts as staff. Watching the user and the backend makes the answer be
 * worked out anew when either changes; only a signed-in user on the hosted backend costs a remote
 * call.
 */
#include "features/auth/data/staff_flag.h"

#include "features/auth/domain/current_user.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"

namespace vt {

Future<bool> askIsStaff(std::shared_ptr<HostedData> client) {
  Future<Json> answering = client->rpc(QStringLiteral("is_staff"));
  const Json answer = co_await answering;
  // The type is tested first, since reading a bool from another JSON type throws.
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
