#pragma once

#include <QString>
#include <memory>

#include "core/state/provider.h"

class QNetworkAccessManager;

namespace vt {

// The client of the hosted backend: its address, the application's public
// key and the network access every hosted repository goes through. Created
// once at start-up when the build uses the hosted backend; never on the local
// backend.
class HostedClient {
 public:
  HostedClient(QString baseUrl, QString publishableKey);
  ~HostedClient();

  const QString& baseUrl() const { return baseUrl_; }
  const QString& publishableKey() const { return publishableKey_; }
  QNetworkAccessManager& network();

  // The one instance of the program, made by initialize().
  static void initialize(const QString& baseUrl, const QString& publishableKey);
  static bool isInitialized();
  static std::shared_ptr<HostedClient> instance();
  // Forgets the instance (tests only).
  static void reset();

 private:
  QString baseUrl_;
  QString publishableKey_;
  std::unique_ptr<QNetworkAccessManager> network_;
};

// The hosted client made at start-up; reading it on the local backend, or
// before start-up made it, is an error.
extern const Provider<std::shared_ptr<HostedClient>> supabaseClientProvider;

}  // namespace vt
