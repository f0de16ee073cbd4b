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
  // The service's mailbox that users write to about their applications.
  static QString supportEmail();
  // Where the password-reset mail's link leads back to once the server has
  // spent it: this program, through its "vantorel:" link scheme.
  static QString authCallbackUrl();
  // The local backend's demonstration user and its fixed sign-up code.
  static QString demoEmail();
  static QString demoPassword();
  static QString demoSignUpCode();

  // The product site's terms and privacy pages: English for "en", the
  // Albanian pages for every other language code.
  static QString termsUrl(const QString& languageCode);
  static QString privacyUrl(const QString& languageCode);

  // The desktop programs on the product site, and the site's host name.
  static QString windowsDownloadUrl();
  static QString macDownloadUrl();
  static QString siteHost();

  // The program's version ("1.4.0") and the build's number ("27").
  static QString version();
  static QString buildNumber();

  // The messaging service's click-to-chat address, ending with a slash:
  // VANTOREL_CHAT_LINK_BASE, else the service's public one.
  static QString chatLinkBase();

  // The tax administration's e-filing portal.
  static QString taxPortalUrl();
};

}  // namespace vt
