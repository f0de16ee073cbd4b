/*
 * Answers questions about a user from his fields alone and makes changed copies; the user himself
 * is never altered.
 */
#include "features/auth/domain/app_user.h"

#include <QRegularExpression>

namespace vt {

bool AppUser::isOwner() const {
  return (role == QStringLiteral("owner") || role == QStringLiteral("agent")) && companyId.has_value();
}

QString AppUser::initials() const {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const QStringList words = name.trimmed().split(blanks);
  // Splitting a blank name still gives one empty word, so first() is valid and the e-mail takes
  // over.
  if (!words.first().isEmpty()) {
    QString letters;
    // The name "ada king byron" gives "AK", a single word just one letter.
    for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i) letters += words[i].left(1).toUpper();
    return letters;
  }
  return email.left(1).toUpper();
}

AppUser AppUser::copyWith(std::optional<QString> newName, std::optional<bool> newReminderEmail,
                          std::optional<int> newReminderDays) const {
  AppUser copy = *this;
  if (newName) copy.name = std::move(*newName);
  if (newReminderEmail) copy.reminderEmail = *newReminderEmail;
  if (newReminderDays) copy.reminderDays = *newReminderDays;
  return copy;
}

}  // namespace vt
