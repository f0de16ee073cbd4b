#pragma once

#include <QString>

#include "platform/async/future.h"
#include "platform/state/notifier_provider.h"

namespace vt {

// The interface language as a language code: the stored choice, else
// Albanian. The device's own language is never consulted.
class LocaleController : public Notifier<QString> {
 public:
  QString build() override;
  // Switches at once, then stores the choice; a failed save reaches the
  // caller while the new language stays for this run.
  Future<void> set(QString languageCode);
};

extern const NotifierProvider<LocaleController> localeControllerProvider;

}  // namespace vt
