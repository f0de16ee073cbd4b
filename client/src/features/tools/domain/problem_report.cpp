/*
 * Supplies the translated kinds of problem and packs a chosen kind, the description and the user
 * into the body that is sent.
 */
#include "features/tools/domain/problem_report.h"

#include "features/auth/domain/app_user.h"
#include "platform/l10n/inline_text.h"

namespace vt {

QStringList problemKinds(const AppL10n& l10n) {
  return {
      tr3(l10n, QStringLiteral("Defect / error"), QStringLiteral("Defekt / gabim"), QStringLiteral("Greška")),
      tr3(l10n, QStringLiteral("Wrong data"), QStringLiteral("Të dhëna të gabuara"), QStringLiteral("Pogrešni podaci")),
      tr3(l10n, QStringLiteral("Stuck / slow"), QStringLiteral("Ngec / ngadalë"),
          QStringLiteral("Zaglavljeno / sporo")),
      tr3(l10n, QStringLiteral("Suggestion"), QStringLiteral("Sugjerim"), QStringLiteral("Predlog")),
      tr3(l10n, QStringLiteral("Other"), QStringLiteral("Tjetër"), QStringLiteral("Ostalo")),
  };
}

std::optional<Json> problemReportBody(const std::optional<AppUser>& user, const QString& kind,
                                      const QString& description) {
  const QString message = description.trimmed();
  // The length is taken after trimming, so "  a  " counts as one character and gives no body,
  // while "ok" passes.
  if (message.size() < 2 || !user) return std::nullopt;
  const QString name = user->name.isEmpty() ? user->email : user->name;
  // The body has no field for the kind, so it travels in "office" behind a fixed prefix. The
  // trimmed message is sent, not the text as typed.
  return Json{{"name", name.toStdString()},
              {"email", user->email.toStdString()},
              {"office", (QStringLiteral("Vantorel · ") + kind).toStdString()},
              {"message", message.toStdString()}};
}

}  // namespace vt
