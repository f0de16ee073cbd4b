/*
 * Builds the texts for the current language code and again when that code changes, checking it
 * first because lookupAppL10n throws for an unknown one.
 */
#include "platform/l10n/app_l10n_provider.h"

#include "platform/l10n/locale_controller.h"

namespace vt {

const Provider<std::shared_ptr<const AppL10n>> appL10nProvider(
    [](Ref& ref) {
      const QString& code = ref.watch(localeControllerProvider);
      const bool supported = code == u"en" || code == u"sq" || code == u"sr";
      return lookupAppL10n(supported ? code : QStringLiteral("sq"));
    },
    {.name = "appL10nProvider", .keepAlive = true});

}  // namespace vt
