/*
 * Keeps the program's hosted client in a function-local static that initialize() fills, instance()
 * hands out and reset() empties. Reading it too early, directly or through supabaseClientProvider,
 * throws std::logic_error.
 */
#include "core/data/hosted_client.h"

#include <QNetworkAccessManager>
#include <stdexcept>

namespace vt {
namespace {

std::shared_ptr<HostedClient>& theInstance() {
  static std::shared_ptr<HostedClient> instance;
  return instance;
}

}  // namespace

HostedClient::HostedClient(QString baseUrl, QString publishableKey)
    : baseUrl_(std::move(baseUrl)), publishableKey_(std::move(publishableKey)) {}

// Defined here because unique_ptr needs the complete QNetworkAccessManager to delete it, and the
// header only forward-declares that class.
HostedClient::~HostedClient() = default;

QNetworkAccessManager& HostedClient::network() {
  if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
  return *network_;
}

void HostedClient::initialize(const QString& baseUrl, const QString& publishableKey) {
  // A second call changes nothing, even with another address or key.
  if (theInstance()) return;
  theInstance() = std::make_shared<HostedClient>(baseUrl, publishableKey);
}

bool HostedClient::isInitialized() { return theInstance() != nullptr; }

std::shared_ptr<HostedClient> HostedClient::instance() {
  if (!theInstance()) throw std::logic_error("the hosted client was not initialised");
  return theInstance();
}

// Code that still holds the shared_ptr keeps the old client alive.
void HostedClient::reset() { theInstance().reset(); }

const Provider<std::shared_ptr<HostedClient>> supabaseClientProvider(
    [](Ref&) { return HostedClient::instance(); }, {.name = "supabaseClientProvider", .keepAlive = true});

}  // namespace vt
