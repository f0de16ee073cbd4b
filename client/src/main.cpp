#include <QApplication>
#include <QTimer>
#include <cstring>

#include "app/app.h"
#include "app/external_link.h"
#include "app/first_frame_exit.h"
#include "app/go_router.h"
#include "app/link_channel.h"
#include "app/link_opener.h"
#include "app/link_scheme.h"
#include "app/startup.h"
#include "platform/theme/theme_palette.h"
#include "platform/utils/local_time_zone.h"

int main(int argc, char** argv) {
  // Start-up, each step before the next: the toolkit, the preferences, the
  // backend, then the one provider container with the root window.
  vt::pinLocalTimeZone();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vantorel"));

  // A link for a program that is running already goes there; this start ends.
  const std::optional<QString> link = vt::externalLinkArgument(QApplication::arguments());
  // A sign-in link's tokens would stay readable in the process list, by every
  // user of the machine, for as long as the program runs.
  for (int i = 1; i < argc; ++i) {
    if (vt::authLinkOf(QString::fromLocal8Bit(argv[i]))) std::memset(argv[i], 0, std::strlen(argv[i]));
  }
  vt::LinkChannel links;
  if (link && vt::LinkChannel::handOver(links.serverName(), *link)) return 0;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  vt::LinkSchemeRegistration(vt::LinkSchemeRegistration::defaultApplicationsFolder(),
                             QApplication::applicationFilePath())
      .ensureRegistered();
#endif

  vt::desktopPrefersDark();  // read the desktop's look before our palette replaces it
  auto preferences = vt::PreferencesStore::openDefault();
  vt::initializeBackend(vt::backend());
  // An invitation or phone-capture link given as the argument opens first.
  auto container = vt::createAppContainer(std::move(preferences), link ? vt::externalLinkLocation(*link) : std::nullopt);

  vt::MirovaldApp window(*container);
  auto* opener = new vt::LinkOpener(*container, *container->read(vt::goRouterProvider), window);
  links.listen([opener](const QString& received) { opener->open(received); });
  // A recovery or e-mail-change link signs in once the window is up.
  if (link && vt::authLinkOf(*link)) QTimer::singleShot(0, opener, [opener, received = *link] { opener->open(received); });
  vt::exitAfterFirstFrameIfAsked(window);
  window.show();
  return application.exec();
}
