#include <QApplication>

#include "app/app.h"
#include "app/external_link.h"
#include "app/first_frame_exit.h"
#include "app/startup.h"
#include "platform/theme/theme_palette.h"

int main(int argc, char** argv) {
  // Start-up, each step before the next: the toolkit, the preferences, the
  // backend, then the one provider container with the root window.
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vantorel"));
  vt::desktopPrefersDark();  // read the desktop's look before our palette replaces it

  auto preferences = vt::PreferencesStore::openDefault();
  vt::initializeBackend(vt::backend());
  // An invitation or phone-capture link given as the argument opens first.
  auto container =
      vt::createAppContainer(std::move(preferences), vt::externalLinkFromArguments(QApplication::arguments()));

  vt::MirovaldApp window(*container);
  vt::exitAfterFirstFrameIfAsked(window);
  window.show();
  return application.exec();
}
