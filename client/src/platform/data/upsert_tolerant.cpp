/*
 * Writes a row, and after a refusal over an unknown column takes that column out and writes again.
 * missingColumnOf finds the name in the error's message, so the retry depends on that wording as
 * well as on the code.
 */
#include "platform/data/upsert_tolerant.h"

#include <QRegularExpression>

#include "platform/data/data_log.h"
#include "platform/data/rest_error.h"

namespace vt {

std::optional<QString> missingColumnOf(const QString& message) {
  static const QRegularExpression pattern(QStringLiteral("Could not find the '([^']+)' column"));
  const auto match = pattern.match(message);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1);
}

Future<void> upsertTolerant(std::shared_ptr<HostedData> client, QString table, Json row) {
  // `row` is this coroutine's own copy; the caller's map is never changed.
  for (int attempt = 1;; ++attempt) {
    std::optional<RestError> failure;
    try {
      Future<void> written = client->upsert(table, row);
      co_await written;
      co_return;
    } catch (const RestError& error) {
      failure = error;
    }
    const auto column = failure->code() == QLatin1String("PGRST204") ? missingColumnOf(failure->message())
                                                                      : std::nullopt;
    // Erasing a column the row does not hold would change nothing, and the next request would be
    // the same. The last attempt throws before another column is dropped.
    if (!column || !row.contains(column->toStdString()) || attempt == upsertTolerantAttempts) throw *failure;
    qCWarning(dataLog).noquote()
        << QStringLiteral("Table \"%1\" has no column \"%2\"; the row is written without it").arg(table, *column);
    row.erase(column->toStdString());
  }
}

}  // namespace vt
