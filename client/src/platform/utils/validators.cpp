/*
 * Reads amounts typed with German or English separators and checks the fields of forms.
 * parseAmountOrNull drops spaces and euro signs, settles which separator is the decimal one, and
 * only then checks the form and converts. The amount validators rest on it, so they accept just
 * what it can read. The validators change no state and can be called in any order.
 */
#include "platform/utils/validators.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/l10n/inline_text.h"

namespace vt {

namespace {

// Only ASCII digits count; QChar::isDigit would also take those of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Sign, digits with an optional fraction (".5" and "5." included) and an
// optional exponent; nothing else, so "inf", "nan" and hexadecimal are refused.
bool isDecimalNumber(const QString& text) {
  // \A and \z tie the pattern to the whole text; unlike $, \z does not match before a final line
  // break.
  static const QRegularExpression pattern(
      QStringLiteral(R"(\A[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?\z)"));
  return pattern.match(text).hasMatch();
}

}  // namespace

std::optional<double> parseAmountOrNull(const QString& text) {
  QString s;
  for (const QChar c : text.trimmed()) {
    // isSpace includes the no-break space, so text from formatMoney reads back: "1.250,50" with
    // its space and euro sign becomes 1250.5.
    if (c != QChar(0x20AC) && !c.isSpace()) s += c;
  }
  if (s.isEmpty()) return std::nullopt;

  const qsizetype lastPoint = s.lastIndexOf(u'.');
  const qsizetype lastComma = s.lastIndexOf(u',');
  if (lastPoint >= 0 && lastComma >= 0) {
    // With both kinds present, the later one is the decimal separator and the other only groups:
    // "1,250.75" and "1.250,75" both give 1250.75.
    if (lastPoint > lastComma) {
      s.remove(u',');
    } else {
      s.remove(u'.');
      // Every comma becomes a point, so "1.2,3,4" turns into "12.3.4", which the pattern check
      // then refuses.
      s.replace(u',', u'.');
    }
  } else if (lastComma >= 0) {
    // One comma is a decimal separator even before three digits, so "1,234" is 1.234; several can
    // only group, so "1,234,567" is 1234567.
    if (s.count(u',') == 1) {
      s.replace(u',', u'.');
    } else {
      s.remove(u',');
    }
  } else if (lastPoint >= 0) {
    // One point before three digits groups thousands ("1.234"), except after
    // a zero or empty integer part: "0.125" and ".125" are decimals.
    qsizetype start = s.startsWith(u'-') || s.startsWith(u'+') ? 1 : 0;
    bool zeroInteger = true;
    // Skips a leading sign, and stays true when no digit precedes the point, so "-0.125" and
    // ".125" both keep their point.
    for (qsizetype i = start; i < lastPoint; ++i) zeroInteger = zeroInteger && s[i] == u'0';
    // "1.234.567" loses both points and is 1234567, while "1.2345" has four digits after its point
    // and stays a decimal.
    if (s.count(u'.') > 1 || (s.size() - lastPoint - 1 == 3 && !zeroInteger)) s.remove(u'.');
  }

  if (!isDecimalNumber(s)) return std::nullopt;
  bool ok = false;
  const double value = s.toDouble(&ok);
  // An exponent too large for a double is not an amount.
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A typed zero and unreadable text both give 0; where the difference matters, call
// parseAmountOrNull.
double parseAmount(const QString& text) { return parseAmountOrNull(text).value_or(0.0); }

QString Validators::missing() const {
  // The texts go in the order English, Albanian, Serbian, here and in each tr3 call below.
  return tr3(*l10n_, QStringLiteral("Required"), QStringLiteral("E detyrueshme"), QStringLiteral("Obavezno"));
}

QString Validators::notANumber() const {
  return tr3(*l10n_, QStringLiteral("Not a valid number"), QStringLiteral("Numër jo i saktë"),
             QStringLiteral("Neispravan broj"));
}

std::optional<QString> Validators::required(const QString& value) const {
  if (value.trimmed().isEmpty()) return missing();
  return std::nullopt;
}

std::optional<QString> Validators::email(const QString& value) const {
  const QString text = value.trimmed();
  if (text.isEmpty()) return missing();
  static const QRegularExpression pattern(QStringLiteral(R"(\A[^@\s]+@[^@\s]+\.[^@\s]+\z)"),
                                          QRegularExpression::UseUnicodePropertiesOption);
  if (!pattern.match(text).hasMatch()) {
    return tr3(*l10n_, QStringLiteral("Enter a valid email"), QStringLiteral("Shkruaj një email të saktë"),
               QStringLiteral("Unesi ispravan email"));
  }
  return std::nullopt;
}

std::optional<QString> Validators::password(const QString& value) const {
  if (value.isEmpty()) return missing();
  // size() counts UTF-16 units, so a character outside the basic plane, such as most emoji, counts
  // as two.
  if (value.size() < 8) {
    return tr3(*l10n_, QStringLiteral("At least 8 characters"), QStringLiteral("Së paku 8 karaktere"),
               QStringLiteral("Najmanje 8 znakova"));
  }
  return std::nullopt;
}

std::optional<QString> Validators::phone(const QString& value) const {
  const QString text = value.trimmed();
  if (text.isEmpty()) return missing();
  // Counts digits and ignores the rest: "(049) 123-456" has nine and passes.
  if (std::count_if(text.cbegin(), text.cend(), isDigit) < 8) {
    return tr3(*l10n_, QStringLiteral("Enter a valid phone number (at least 8 digits)."),
               QStringLiteral("Shkruaj një numër telefoni të vlefshëm (së paku 8 shifra)."),
               QStringLiteral("Unesite važeći broj telefona (najmanje 8 cifara)."));
  }
  return std::nullopt;
}

std::optional<QString> Validators::businessNumber(const QString& value) const {
  const QString text = value.trimmed();
  if (text.isEmpty()) return std::nullopt;
  // Inner separators are refused, unlike in phone: "1234-5678" fails at the hyphen.
  const bool valid = text.size() >= 8 && text.size() <= 10 && std::all_of(text.cbegin(), text.cend(), isDigit);
  if (!valid) return notANumber();
  return std::nullopt;
}

std::optional<QString> Validators::amount(const QString& value) const {
  const QString text = value.trimmed();
  if (text.isEmpty()) return missing();
  // Tests whether a number was read, not its value, so "0" passes.
  if (!parseAmountOrNull(text)) return notANumber();
  return std::nullopt;
}

std::optional<QString> Validators::nonNegativeAmount(const QString& value) const {
  if (const std::optional<QString> problem = amount(value)) return problem;
  // Dereferencing is sound because amount has just read the same text; the parser trims for
  // itself, so the untrimmed value gives the same result.
  if (*parseAmountOrNull(value) < 0) {
    return tr3(*l10n_, QStringLiteral("Cannot be negative"), QStringLiteral("Nuk mund të jetë negative"),
               QStringLiteral("Ne može biti negativno"));
  }
  return std::nullopt;
}

std::optional<QString> Validators::percent(const QString& value) const {
  if (const std::optional<QString> problem = amount(value)) return problem;
  const double share = *parseAmountOrNull(value);
  // Both ends are accepted. The parser's separator rules hold here too: "12,500" is 12.5 and
  // passes, but "12.500" is 12500 and is refused.
  if (share < 0 || share > 100) {
    return tr3(*l10n_, QStringLiteral("Enter a percentage from 0 to 100"),
               QStringLiteral("Shkruaj një përqindje nga 0 deri në 100"),
               QStringLiteral("Unesite procenat od 0 do 100"));
  }
  return std::nullopt;
}

std::optional<QString> Validators::endAfterStart(const QDateTime& start, const QDateTime& end,
                                                 bool sameAllowed) const {
  // QDateTime compares instants, so start and end may be in different time zones. Equal times pass
  // only with sameAllowed, which also picks the message below.
  if (end > start || (sameAllowed && end == start)) return std::nullopt;
  if (sameAllowed) {
    return tr3(*l10n_, QStringLiteral("The end cannot be before the start"),
               QStringLiteral("Mbarimi nuk mund të jetë para fillimit"),
               QStringLiteral("Kraj ne može biti pre početka"));
  }
  return tr3(*l10n_, QStringLiteral("The end must be after the start"),
             QStringLiteral("Mbarimi duhet të jetë pas fillimit"), QStringLiteral("Kraj mora biti posle početka"));
}

}  // namespace vt
