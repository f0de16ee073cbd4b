#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

#include "platform/l10n/app_l10n.h"

namespace vt {

// An amount as a user types it: German ("1.250,75") or English ("1,250.75")
// separators, spaces and the euro sign anywhere. A single comma is always the
// decimal separator; a single point is a thousands separator only when exactly
// three characters follow it ("1.250" is 1250, "12.50" is 12.5). Empty text,
// or text that is not a number, gives none.
std::optional<double> parseAmountOrNull(const QString& text);
// parseAmountOrNull, or 0 when the text is not a number.
double parseAmount(const QString& text);

// The form-field validators. Each takes the field's text (a null QString
// counts as empty) and gives none when the value is acceptable, else the
// message to show under the field in the language of the held localisation.
class Validators {
 public:
  // l10n must not be null.
  explicit Validators(std::shared_ptr<const AppL10n> l10n) : l10n_(std::move(l10n)) {}

  std::optional<QString> required(const QString& value) const;
  std::optional<QString> email(const QString& value) const;
  // Whitespace counts: eight spaces are a password.
  std::optional<QString> password(const QString& value) const;
  // At least 8 digits, whatever else is written around them.
  std::optional<QString> phone(const QString& value) const;
  // Optional: blank is accepted, else 8 to 10 digits.
  std::optional<QString> businessNumber(const QString& value) const;
  std::optional<QString> amount(const QString& value) const;
  // An amount of 0 or more (a price, a rent, a charge).
  std::optional<QString> nonNegativeAmount(const QString& value) const;
  // A percentage from 0 to 100.
  std::optional<QString> percent(const QString& value) const;
  // The end of a span comes after its start; `sameAllowed`: or at it.
  std::optional<QString> endAfterStart(const QDateTime& start, const QDateTime& end, bool sameAllowed = false) const;

 private:
  QString missing() const;
  QString notANumber() const;

  std::shared_ptr<const AppL10n> l10n_;
};

}  // namespace vt
