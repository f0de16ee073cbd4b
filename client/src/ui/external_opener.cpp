/*
 * Provides the function that opens addresses, by default through Qt's desktop services.
 */
#include "ui/external_opener.h"

#include <QDesktopServices>

namespace vt {

const Provider<ExternalOpener> externalOpenerProvider(
    [](Ref&) -> ExternalOpener { return [](const QUrl& url) { return QDesktopServices::openUrl(url); }; },
    {.name = "externalOpenerProvider", .keepAlive = true});

}  // namespace vt
