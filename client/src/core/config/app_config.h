#pragma once

#include <QString>

namespace vt {

// Settings compiled into the program (CMake cache values), not user choices.
struct AppConfig {
  static QString hostedUrl();
  static QString hostedPublishableKey();
  static QString siteUrl();
  // The service's mailbox that invoice e-mails are sent from.
  static QString senderEmail();

  // The product site's terms and privacy pages: English for "en", the
  // Albanian pages for every other language code.
  static QString termsUrl(const QString& languageCode);
  static QString privacyUrl(const QString& languageCode);
};

}  // namespace vt
