#include "platform/tables/table_text.h"

#include <QStringDecoder>
#include <array>
#include <utility>

namespace vt {
namespace {

using CodePage = std::array<char16_t, 128>;

// Bytes 0x80 to 0xFF; 0 where the code page assigns nothing.
constexpr CodePage kWindows1250{
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

constexpr CodePage kWindows1252 = [] {
  CodePage page{0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int i = 0x20; i < 0x80; ++i) page[i] = static_cast<char16_t>(0x80 + i);  // Latin-1 from 0xA0
  return page;
}();

QString decode(const QByteArray& bytes, const CodePage& page) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    const char16_t unit = b < 0x80 ? char16_t(b) : page[b - 0x80];
    *out++ = QChar(unit == 0 ? char16_t(0xFFFD) : unit);
  }
  return text;
}

// Letters the offices' texts hold: Albanian, Serbian Latin, and the
// accented letters of Western names and words.
bool isExpectedLetter(char16_t c) {
  static const QString letters = QStringLiteral(
      "ëËçÇčČćĆšŠžŽđĐàÀáÁâÂäÄèÈéÉêÊìÌíÍîÎïÏñÑòÒóÓôÔöÖùÙúÚûÛüÜß");
  return letters.contains(QChar(c));
}

bool isVowel(QChar c) { return QStringView(u"aeiouëAEIOUË").contains(c); }

// How much the whole text says for Windows-1250 against 1252: a byte that
// one of them leaves unassigned rules that one out; a byte that gives an
// expected letter in one and not in the other counts for that one. The one
// byte pair where both give expected letters, "č" or "è" (and capitals), is
// judged by what follows: "č" comes before a vowel ("ček", "Čačak"), "è"
// before a consonant or at a word's end ("crème", "caffè").
qsizetype centralOverWestern(const QByteArray& bytes) {
  constexpr qsizetype kRuledOut = qsizetype(1) << 40;
  qsizetype score = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) continue;
    const char16_t central = kWindows1250[b - 0x80];
    const char16_t western = kWindows1252[b - 0x80];
    if (central == western) continue;
    if (central == 0) {
      score -= kRuledOut;
    } else if (western == 0) {
      score += kRuledOut;
    } else if (isExpectedLetter(central) && isExpectedLetter(western)) {
      const QChar next = i + 1 < bytes.size() ? QChar(static_cast<unsigned char>(bytes[i + 1])) : QChar();
      score += isVowel(next) ? 1 : -1;
    } else if (isExpectedLetter(central)) {
      ++score;
    } else if (isExpectedLetter(western)) {
      --score;
    }
  }
  return score;
}

}  // namespace

QString decodeTableText(const QByteArray& bytes) {
  // What spreadsheet programs save as "Unicode text": UTF-16 behind its
  // byte-order mark.
  for (const auto& [mark, encoding] : {std::pair{"\xFF\xFE", QStringDecoder::Utf16LE},
                                        std::pair{"\xFE\xFF", QStringDecoder::Utf16BE}}) {
    if (!bytes.startsWith(mark)) continue;
    QStringDecoder utf16(encoding, QStringDecoder::Flag::Stateless);
    return utf16(QByteArrayView(bytes).sliced(2));
  }
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(bytes);
  if (!utf8.hasError() || bytes.startsWith("\xEF\xBB\xBF")) {
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
  }
  return decode(bytes, centralOverWestern(bytes) > 0 ? kWindows1250 : kWindows1252);
}

}  // namespace vt
