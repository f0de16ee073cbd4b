#include "app/external_link.h"

#include <QUrl>

#include "features/onboarding/onboarding_module.h"
#include "features/settings/settings_module.h"
#include "navigation/route_table.h"

namespace vt {
namespace {

// "/ftesa/" of "/ftesa/:token".
QString linkPrefix(const RouteName& route) { return route.pathText().section(QLatin1Char(':'), 0, 0); }

}  // namespace

std::optional<QString> externalLinkLocation(const QString& argument) {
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

std::optional<QString> externalLinkFromArguments(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (auto location = externalLinkLocation(arguments[i])) return location;
  }
  return std::nullopt;
}

}  // namespace vt
