/*
 * Supplies the program's fixed addresses, keys and version strings. Most come from build macros,
 * which must be string literals because QStringLiteral accepts nothing else. Page and download
 * addresses are made by appending a relative path to the site address, which therefore has to end
 * with a slash.
 */
#include "platform/config/app_config.h"

#include <QUrl>

#include "platform/config/build_config.h"

namespace vt {

QString AppConfig::hostedUrl() { return QStringLiteral(VANTOREL_HOSTED_URL); }

QString AppConfig::hostedPublishableKey() { return QStringLiteral(VANTOREL_HOSTED_KEY); }

QString AppConfig::siteUrl() { return QStringLiteral(VANTOREL_SITE_URL); }

QString AppConfig::chatLinkBase() {
  // Read from the environment on each call; the default applies only when the variable is not set.
  // A value without a final slash gains one, so callers can append directly.
  QString base = qEnvironmentVariable("VANTOREL_CHAT_LINK_BASE", QStringLiteral("https://wa.me/"));
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  return base;
}

QString AppConfig::taxPortalUrl() { return QStringLiteral("https://edi.atk-ks.org/"); }

QString AppConfig::senderEmail() { return QStringLiteral(VANTOREL_SENDER_EMAIL); }

QString AppConfig::supportEmail() { return QStringLiteral(VANTOREL_SUPPORT_EMAIL); }

QString AppConfig::authCallbackUrl() { return QStringLiteral("vantorel://auth/callback"); }

QString AppConfig::demoEmail() { return QStringLiteral(VANTOREL_DEMO_EMAIL); }

QString AppConfig::demoPassword() { return QStringLiteral(VANTOREL_DEMO_PASSWORD); }

QString AppConfig::demoSignUpCode() { return QStringLiteral(VANTOREL_DEMO_SIGNUP_CODE); }

QString AppConfig::termsUrl(const QString& languageCode) {
  // The match is exact: "en" gives the English page, while "en-US" or "EN" gives the Albanian one.
  return siteUrl() + (languageCode == u"en" ? QStringLiteral("terms/") : QStringLiteral("kushtet/"));
}

QString AppConfig::privacyUrl(const QString& languageCode) {
  return siteUrl() + (languageCode == u"en" ? QStringLiteral("privacy/") : QStringLiteral("privatesia/"));
}

QString AppConfig::windowsDownloadUrl() { return siteUrl() + QStringLiteral("shkarko/Vantorel-Setup.exe"); }

QString AppConfig::macDownloadUrl() { return siteUrl() + QStringLiteral("shkarko/Vantorel.dmg"); }

QString AppConfig::siteHost() { return QUrl(siteUrl()).host(); }

QString AppConfig::version() { return QStringLiteral(VANTOREL_VERSION); }

QString AppConfig::buildNumber() { return QStringLiteral(VANTOREL_BUILD_NUMBER); }

}  // namespace vt
