#include "app/link_opener.h"

#include <QWidget>

#include "app/external_link.h"
#include "features/auth/auth_module.h"
#include "features/auth/domain/auth_failure.h"
#include "features/auth/presentation/auth_error_message.h"
#include "navigation/app_router.h"
#include "platform/data/backend.h"
#include "platform/data/data_log.h"
#include "platform/data/hosted_client.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "ui/snack_bar.h"

namespace vt {
namespace {

// The server's reason for refusing a link, as the program tells it.
AuthFailure failureOfRefusal(const QString& errorCode) {
  if (errorCode == u"otp_expired") return AuthFailure::expiredCode;
  if (errorCode == u"email_exists") return AuthFailure::emailAlreadyUsed;
  return AuthFailure::unknown;
}

}  // namespace

LinkOpener::LinkOpener(ProviderContainer& container, AppRouter& router, QWidget& window)
    : QObject(&window), container_(container), router_(router), window_(window) {}

Future<void> LinkOpener::open(QString link) {
  if (const std::optional<QString> location = externalLinkLocation(link)) {
    raiseWindow();
    router_.go(*location);
    co_return;
  }
  const std::optional<AuthLink> auth = authLinkOf(link);
  if (!auth) co_return;
  raiseWindow();
  if (auth->refused()) {
    tell(std::make_exception_ptr(AuthException(failureOfRefusal(auth->errorCode))));
    co_return;
  }
  if (container_.read(backendProvider) != Backend::supabase) {
    qCWarning(dataLog) << "A sign-in link reached a program built for the local backend; it is ignored";
    co_return;
  }
  try {
    std::shared_ptr<HostedClient> client = container_.read(supabaseClientProvider);
    Future<Session> signing = client->signInWithLinkSession(auth->type, auth->refreshToken);
    co_await signing;
  } catch (const TransportError&) {
    tell(std::make_exception_ptr(AuthException(AuthFailure::network)));
    co_return;
  } catch (const AuthError&) {
    // Spent, forged or of an ended session: the link is no good any more.
    tell(std::make_exception_ptr(AuthException(AuthFailure::expiredCode)));
    co_return;
  }
  // The redirect rule decides once the user is announced; going there now
  // also serves a user who was signed in as this account already.
  if (auth->type == u"recovery") router_.go(routes::newPassword.pathText());
}

void LinkOpener::raiseWindow() {
  window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
  window_.show();
  window_.raise();
  window_.activateWindow();
}

void LinkOpener::tell(const std::exception_ptr& error) {
  showSnackBar(&window_, authErrorMessage(*container_.read(appL10nProvider), error));
}

}  // namespace vt
