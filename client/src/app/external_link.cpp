/*
 * Turns text from outside, such as a command-line argument, into a location inside the program or
 * an auth link, and gives none for everything else. externalLinkLocation and authLinkOf parse by
 * separate rules, and isExternalLink accepts what either one takes. The two list functions try the
 * arguments in order and stop at the first match: externalLinkArgument returns it unchanged, while
 * externalLinkFromArguments returns the parsed location and so passes over auth links.
 */
#include "app/external_link.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "features/onboarding/onboarding_module.h"
#include "features/settings/settings_module.h"
#include "navigation/route_table.h"

namespace vt {
namespace {

// "/ftesa/" of "/ftesa/:token".
QString linkPrefix(const RouteName& route) { return route.pathText().section(QLatin1Char(':'), 0, 0); }

}  // namespace

std::optional<QString> externalLinkLocation(const QString& argument) {
  // Measured before trimming, so blanks around the link count towards the limit.
  if (argument.size() > kMaxLinkLength) return std::nullopt;
  const QString text = argument.trimmed();
  QString path = text;
  QString query;
  if (text.startsWith(QLatin1String("vantorel:"), Qt::CaseInsensitive)) {
    const QUrl url(text);
    if (!url.isValid()) return std::nullopt;
    // "vantorel://ftesa/t" reads "ftesa" as the host.
    path = url.host().isEmpty() ? url.path(QUrl::FullyEncoded)
                                : QLatin1Char('/') + url.host() + url.path(QUrl::FullyEncoded);
    query = url.query(QUrl::FullyEncoded);
  } else if (!text.startsWith(QLatin1Char('/'))) {
    return std::nullopt;
  }
  const Location location = Location::parse(query.isEmpty() ? path : path + QLatin1Char('?') + query);
  const QStringList segments = location.segments();
  if (segments.size() != 2 || segments[1].isEmpty()) return std::nullopt;
  const QString prefix = QLatin1Char('/') + segments[0] + QLatin1Char('/');
  if (prefix != linkPrefix(routes::invitation) && prefix != linkPrefix(routes::capture))
    return std::nullopt;
  return location.toString();
}

std::optional<AuthLink> authLinkOf(const QString& argument) {
  if (argument.size() > kMaxLinkLength) return std::nullopt;
  const QUrl url(argument.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.scheme().compare(QLatin1String("vantorel"), Qt::CaseInsensitive) != 0 ||
      url.host() != u"auth" || url.path() != u"/callback" || !url.userInfo().isEmpty() || url.port() != -1) {
    return std::nullopt;
  }
  // Taken still encoded, so that an escaped "&" or "=" inside a value does not split it; value()
  // decodes after the split.
  const QUrlQuery fragment(url.fragment(QUrl::FullyEncoded));
  const auto value = [&](const char* key) {
    return fragment.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
  };
  // \A and \z tie the match to the whole text, where "$" would also let a trailing line break
  // through.
  static const QRegularExpression code(QStringLiteral("\\A[a-z_]{1,64}\\z"));
  static const QRegularExpression token(QStringLiteral("\\A[A-Za-z0-9_=-]{16,512}\\z"));
  if (fragment.hasQueryItem(QStringLiteral("error")) || fragment.hasQueryItem(QStringLiteral("error_code"))) {
    // The server's description is not shown: the program has its own texts.
    const QString reason = value("error_code");
    // The code must not be empty, because refused() tests just that: a link with "error" but no
    // "error_code" gives "unknown".
    return AuthLink{.errorCode = code.match(reason).hasMatch() ? reason : QStringLiteral("unknown")};
  }
  const QString type = value("type");
  const QString refreshToken = value("refresh_token");
  if ((type != u"recovery" && type != u"email_change") || !token.match(refreshToken).hasMatch()) return std::nullopt;
  return AuthLink{.type = type, .refreshToken = refreshToken};
}

bool isExternalLink(const QString& argument) {
  return externalLinkLocation(argument).has_value() || authLinkOf(argument).has_value();
}

std::optional<QString> externalLinkArgument(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (isExternalLink(arguments[i])) return arguments[i];
  }
  return std::nullopt;
}

std::optional<QString> externalLinkFromArguments(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (auto location = externalLinkLocation(arguments[i])) return location;
  }
  return std::nullopt;
}

}  // namespace vt
