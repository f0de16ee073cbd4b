#include "platform/tables/imported_values.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <cmath>

#include "platform/utils/xlsx.h"

namespace vt {
namespace {

bool isSign(QChar c) { return c == u'-' || c == u'+'; }

// The text without "€" and blanks, a negative written as banks write it,
// "(1.200,00)" or "1.200,00-", with its minus in front.
QString withoutBlanks(const QString& text) {
  QString s;
  s.reserve(text.size());
  for (const QChar c : text)
    if (c != u'€' && !c.isSpace()) s.append(c);
  if (s.size() > 2 && s.front() == u'(' && s.back() == u')' && !isSign(s[1])) {
    s.front() = u'-';
    s.chop(1);
  } else if (s.size() > 1 && s.back() == u'-' && !isSign(s.front())) {
    s.chop(1);
    s.prepend(u'-');
  }
  return s;
}

// One point (or one comma), exactly three digits after it, no separator of
// the other kind, and a digit other than zero before it: "1.500" and
// "1,500" are 1500 to some and 1.5 to others.
bool separatorMayGroup(const QString& s, QChar separator, QChar other) {
  if (s.contains(other) || s.count(separator) != 1) return false;
  const qsizetype at = s.indexOf(separator);
  if (s.size() - at - 1 != 3) return false;
  for (qsizetype i = at + 1; i < s.size(); ++i)
    if (!s[i].isDigit()) return false;
  bool nonZero = false;
  for (qsizetype i = 0; i < at; ++i) {
    if (s[i].isDigit()) {
      nonZero = nonZero || s[i] != u'0';
    } else if (i != 0 || !isSign(s[i])) {
      return false;
    }
  }
  return nonZero;
}

bool mayGroup(const QString& s) {
  return separatorMayGroup(s, u'.', u',') || separatorMayGroup(s, u',', u'.');
}

}  // namespace

LeftOutRow LeftOutRow::unreadableNumber(int row, const QString& header, const QString& text) {
  const Reason reason = isAmbiguousNumber(text)            ? Reason::ambiguousNumber
                        : parseImportedNumber(text).has_value() ? Reason::tooManyDecimals
                                                                : Reason::notANumber;
  return {.row = row, .reason = reason, .header = header, .text = text};
}

bool isAmbiguousNumber(const QString& text) { return mayGroup(withoutBlanks(text)); }

namespace {

// The number as the C locale writes it, its separators read by the rule of
// parseImportedNumber; nothing for text that is no number.
std::optional<QString> cNumber(const QString& text) {
  QString s = withoutBlanks(text);
  if (s.isEmpty() || mayGroup(s)) return std::nullopt;
  const qsizetype lastPoint = s.lastIndexOf(QLatin1Char('.'));
  const qsizetype lastComma = s.lastIndexOf(QLatin1Char(','));
  if (lastComma >= 0 && lastPoint < lastComma) {
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
  } else {
    s.remove(QLatin1Char(','));
  }
  return s;
}

std::optional<double> valueOf(const QString& number) {
  bool ok = false;
  const double value = QLocale::c().toDouble(number, &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The digits after the point of a number as cNumber writes it.
qsizetype decimalsOf(const QString& number) {
  const qsizetype point = number.indexOf(u'.');
  if (point < 0) return 0;
  qsizetype end = point + 1;
  while (end < number.size() && number[end].isDigit()) ++end;
  return end - point - 1;
}

// More decimals than anyone writes by hand: such a number is a computed
// value at the precision of its binary form (1.1016949152542375, as a
// program or a workbook's General format gives a quotient), which a field
// rounds to what it keeps rather than refuse.
constexpr qsizetype kComputedDecimals = 9;

// The number of `text` when it is a whole number of 1/`parts`, or a
// computed value rounded to one.
std::optional<double> inWholeParts(const QString& text, double parts) {
  const std::optional<QString> number = cNumber(text);
  if (!number) return std::nullopt;
  const std::optional<double> value = valueOf(*number);
  if (!value) return std::nullopt;
  const double scaled = *value * parts;
  const double whole = std::round(scaled);
  if (std::abs(scaled - whole) > 1e-6 * std::max(1.0, std::abs(whole)) && decimalsOf(*number) < kComputedDecimals)
    return std::nullopt;
  return whole / parts;
}

}  // namespace

std::optional<double> parseImportedNumber(const QString& text) {
  const std::optional<QString> number = cNumber(text);
  if (!number) return std::nullopt;
  return valueOf(*number);
}

std::optional<double> parseImportedAmount(const QString& text) { return inWholeParts(text, 100.0); }

std::optional<double> parseImportedPrice(const QString& text) { return inWholeParts(text, 10000.0); }

std::optional<QDate> parseImportedDate(const QString& text) {
  const QString s = text.trimmed();
  if (s.isEmpty()) return std::nullopt;
  static const QRegularExpression dayFirst(QStringLiteral(R"(^(\d{1,2})[./](\d{1,2})[./](\d{2,4})$)"));
  if (const QRegularExpressionMatch m = dayFirst.match(s); m.hasMatch()) {
    int year = m.captured(3).toInt();
    if (year < 100) year += 2000;
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
  }
  // The day as written; a time, when there is one, must be a time of day.
  static const QRegularExpression iso(QStringLiteral(
      R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,]\d+)?)?(?:Z|[+-]\d{2}(?::?\d{2})?)?)?$)"));
  if (const QRegularExpressionMatch m = iso.match(s); m.hasMatch()) {
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return std::nullopt;
    if (m.hasCaptured(4) && !QTime::isValid(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()))
      return std::nullopt;
    return date;
  }
  return xlsxSerialDate(s);
}

}  // namespace vt
