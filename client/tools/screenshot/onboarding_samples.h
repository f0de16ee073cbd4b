#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace vt {

class AppRouter;
class ProviderContainer;

// Files company applications for the demonstration firm: "pending" (one
// under review and an older refused one) or "refused" (only the refused one).
void addSampleApplications(ProviderContainer& container, const QString& which);

// The window with a dialog over it: "wizard:STEP" (the new-client wizard at
// that step), "access" (the client access dialog of the first company) or
// "invite" (the invite dialog after an approval). A null image for another
// name.
QImage dialogPicture(QWidget& window, ProviderContainer& container, AppRouter& router, const QString& which);

}  // namespace vt
