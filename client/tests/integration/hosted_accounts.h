#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/async/future.h"
#include "platform/data/hosted_client.h"
#include "platform/data/supabase_watch.h"
#include "platform/preferences/preferences_store.h"
#include "platform/state/state.h"
#include "support/test_backend.h"

// Texts as texts in the messages of failed assertions.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace vt::test {

using vts::test::Member;
using vts::test::TestBackend;

inline QString q(const std::string& text) { return QString::fromStdString(text); }

// The accounts the tests share, made on first use. An account costs a
// password hash and a sign-in, so they are few and made side by side. Firm A
// has its owner and a colleague, firm B one owner; each owns one company. A
// test that needs a company nobody else writes to makes one (newCompany); one
// that needs a firm of its own moves ownerC into a new one (the admin command
// "create-firm").
struct SharedAccounts {
  Member ownerA;
  Member colleagueA;
  Member ownerB;
  Member ownerC;
};
const SharedAccounts& accounts();

// A hosted client of the test server with a session file of its own, signed
// in with the session the member got when the account was made, as a later
// run of the program finds it.
std::shared_ptr<HostedClient> signedIn(const Member& member);
// The overrides of a program the member runs on the test server through
// `client`, with preferences of its own: the hosted backend, the client,
// the preferences and the member as the signed-in user.
std::vector<Override> memberOverrides(const Member& member, std::shared_ptr<HostedClient> client,
                                      std::shared_ptr<PreferencesStore> preferences);
// Makes the program ready to save and post a sale of `companyId`: the
// company's invoices, journal, partners, items, account mapping and the
// invoices controller listened to, the company selected once the list of
// companies is read, and its lists read. What it returns keeps them live.
std::vector<Subscription> readyToSell(ProviderContainer& container, const QString& companyId);
// The base address and key of the test server, for clients made by hand.
QString serverUrl();
QString serverKey();

// A new company of the client's firm, written through the client.
QString newCompany(HostedClient& client, const std::string& firmId);

// How late a change may reach a live list of another client: the debounce of
// live queries and room for a machine busy with other work. Nothing but the
// realtime channel brings a change, so a longer wait shows no more.
inline constexpr std::chrono::milliseconds liveListDeadline = watchDebounce + std::chrono::seconds(15);
// How long a test waits for a change that must not come before it looks.
inline constexpr std::chrono::milliseconds liveListQuiet = watchDebounce + std::chrono::seconds(1);

// Repeats `write` until `heard` holds; false when it still does not after a
// minute. A live list joins its realtime channel some time after its first
// read, and a change made before the join is not announced to it.
bool writeUntilHeard(const std::function<Future<void>()>& write, const std::function<bool()>& heard);

}  // namespace vt::test
