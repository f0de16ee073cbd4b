#include "platform/utils/xlsx_names.h"

#include <QSet>

namespace vt {

namespace {

constexpr qsizetype kMaxSheetName = 31;

enum class CharFit { keep, drop, keepPair };

// How the UTF-16 unit at `i` fits into XML 1.0.
CharFit xmlFit(QStringView text, qsizetype i) {
  const char16_t c = text[i].unicode();
  if (c >= 0x20 && c < 0xD800) return CharFit::keep;
  if (c < 0x20) return (c == u'\t' || c == u'\n' || c == u'\r') ? CharFit::keep : CharFit::drop;
  if (c <= 0xDBFF) {
    return (i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? CharFit::keepPair : CharFit::drop;
  }
  if (c <= 0xDFFF) return CharFit::drop;  // a low surrogate without its high half
  return (c == 0xFFFE || c == 0xFFFF) ? CharFit::drop : CharFit::keep;
}

// At most `max` UTF-16 units, never splitting a surrogate pair.
QString cutTo(const QString& text, qsizetype max) {
  if (text.size() <= max) return text;
  qsizetype n = max;
  if (n > 0 && text.at(n - 1).isHighSurrogate()) --n;
  return text.left(n);
}

}  // namespace

QString xlsxColumnLetters(int column) {
  QString letters;
  for (int n = column; n > 0; n = (n - 1) / 26) letters.prepend(QChar(u'A' + (n - 1) % 26));
  return letters;
}

bool hasXmlForbiddenChars(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    switch (xmlFit(text, i)) {
      case CharFit::keep:
        break;
      case CharFit::keepPair:
        ++i;
        break;
      case CharFit::drop:
        return true;
    }
  }
  return false;
}

QString withoutXmlForbiddenChars(QStringView text) {
  QString kept;
  kept.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    switch (xmlFit(text, i)) {
      case CharFit::keep:
        kept.append(text[i]);
        break;
      case CharFit::keepPair:
        kept.append(text[i]);
        kept.append(text[++i]);
        break;
      case CharFit::drop:
        break;
    }
  }
  return kept;
}

QStringList xlsxSheetNames(const QStringList& names) {
  QStringList result;
  // Spreadsheet programs keep this name for a sheet of their own.
  QSet<QString> taken{QStringLiteral("history")};
  for (qsizetype i = 0; i < names.size(); ++i) {
    QString name = withoutXmlForbiddenChars(names[i]);
    for (QChar& c : name) {
      if (QStringView(u"[]:*?/\\").contains(c)) c = u'_';
    }
    name = cutTo(name, kMaxSheetName);
    // A name may not start or end with an apostrophe (a cut may bring one to the end).
    if (name.startsWith(u'\'')) name[0] = u'_';
    if (name.endsWith(u'\'')) name[name.size() - 1] = u'_';
    if (name.isEmpty()) name = QStringLiteral("Sheet") + QString::number(i + 1);
    QString unique = name;
    for (int k = 2; taken.contains(unique.toLower()); ++k) {
      const QString suffix = QStringLiteral(" (%1)").arg(k);
      unique = cutTo(name, kMaxSheetName - suffix.size()) + suffix;
    }
    taken.insert(unique.toLower());
    result.append(unique);
  }
  return result;
}

}  // namespace vt
