#include "features/documents/domain/document.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1024 * kKiB;
constexpr qint64 kGiB = 1024 * kMiB;

QString lastExtension(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

bool asciiLetterOrDigit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// Runs of `c` as one.
QString squeezed(const QString& text, QChar c) {
  QString out;
  out.reserve(text.size());
  for (const QChar ch : text)
    if (ch != c || out.isEmpty() || out.back() != c) out.append(ch);
  return out;
}

}  // namespace

BusinessDocument BusinessDocument::copyWith(std::optional<QString> newFolder, std::optional<QString> newName,
                                            std::optional<QString> newNote) const {
  BusinessDocument copy = *this;
  if (newFolder) copy.folder = *newFolder;
  if (newName) copy.name = *newName;
  if (newNote) copy.note = *newNote;
  return copy;
}

QString BusinessDocument::extension() const { return lastExtension(name); }

const QList<DocumentFolder>& DocumentFolder::builtIn() {
  static const QList<DocumentFolder> folders{
      {.key = QStringLiteral("tjera"), .title = QStringLiteral("Dokumente tjera"), .sort = 0},
      {.key = QStringLiteral("blerje"), .title = QStringLiteral("Faturat e blerjes"), .sort = 1},
      {.key = QStringLiteral("mjete"), .title = QStringLiteral("Faturat e mjeteve themelore"), .sort = 2},
      {.key = QStringLiteral("shitje"), .title = QStringLiteral("Faturat e shitjes"), .sort = 3},
      {.key = QStringLiteral("shpenzime"), .title = QStringLiteral("Faturat e shpenzimeve"), .sort = 4},
      {.key = QStringLiteral("z-raporti"), .title = QStringLiteral("Shitjet nga Z-raporti"), .sort = 5},
  };
  return folders;
}

bool DocumentFolder::isDefault() const {
  const auto& folders = builtIn();
  return std::any_of(folders.begin(), folders.end(), [this](const DocumentFolder& f) { return f.key == key; });
}

QList<DocumentFolder> DocumentFolder::all(const QList<DocumentFolder>& custom) {
  QList<DocumentFolder> own;
  for (const DocumentFolder& folder : custom)
    if (!folder.isDefault()) own.append(folder);
  std::stable_sort(own.begin(), own.end(), [](const DocumentFolder& a, const DocumentFolder& b) {
    if (a.sort != b.sort) return a.sort < b.sort;
    return a.title < b.title;
  });
  return builtIn() + own;
}

QString DocumentFolder::keyFrom(const QString& title) {
  QString key;
  for (const QChar c : title.trimmed().toLower()) {
    const char16_t u = c.unicode();
    if (u == u'ë') {
      key.append(QLatin1Char('e'));
    } else if (u == u'ç') {
      key.append(QLatin1Char('c'));
    } else if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
      key.append(c);
    } else if (u == u' ' || u == u'-' || u == u'_') {
      key.append(QLatin1Char('-'));
    }
  }
  key = squeezed(key, QLatin1Char('-'));
  if (key.startsWith(QLatin1Char('-'))) key.remove(0, 1);
  if (key.endsWith(QLatin1Char('-'))) key.chop(1);
  return key.isEmpty() ? QStringLiteral("dosje") : key;
}

QString documentFileName(const QString& name) {
  QString out;
  for (const QChar c : name.trimmed()) {
    const char16_t u = c.unicode();
    if (u == u'ë') {
      out.append(QLatin1Char('e'));
    } else if (u == u'ç') {
      out.append(QLatin1Char('c'));
    } else if (u == u'Ë') {
      out.append(QLatin1Char('E'));
    } else if (u == u'Ç') {
      out.append(QLatin1Char('C'));
    } else if (asciiLetterOrDigit(c) || u == u'.' || u == u'_' || u == u'-') {
      out.append(c);
    } else if (u == u' ') {
      out.append(QLatin1Char('_'));
    }
  }
  out = squeezed(out, QLatin1Char('_'));
  qsizetype lead = 0;
  while (lead < out.size() && (out[lead] == QLatin1Char('.') || out[lead] == QLatin1Char('_') ||
                               out[lead] == QLatin1Char('-')))
    ++lead;
  out.remove(0, lead);
  if (out.isEmpty()) return QStringLiteral("file");
  if (out.size() <= kLongestDocumentFileName) return out;
  const qsizetype dot = out.lastIndexOf(QLatin1Char('.'));
  const QString extension = dot < 0 ? QString() : out.mid(dot);
  if (extension.size() > kLongestDocumentFileName) throw DocumentNameTooLong();
  return out.left(kLongestDocumentFileName - extension.size()) + extension;
}

QString documentPath(const QString& companyId, const QString& folderKey, const QString& documentId,
                     const QString& name) {
  return companyId + QLatin1Char('/') + folderKey + QLatin1Char('/') + documentId + QLatin1Char('-') +
         documentFileName(name);
}

QString mimeOfName(const QString& name) {
  static const QList<std::pair<QString, QString>> types{
      {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
      {QStringLiteral("png"), QStringLiteral("image/png")},
      {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
      {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
      {QStringLiteral("gif"), QStringLiteral("image/gif")},
      {QStringLiteral("webp"), QStringLiteral("image/webp")},
      {QStringLiteral("heic"), QStringLiteral("image/heic")},
      {QStringLiteral("svg"), QStringLiteral("image/svg+xml")},
      {QStringLiteral("xlsx"), QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
      {QStringLiteral("xls"), QStringLiteral("application/vnd.ms-excel")},
      {QStringLiteral("csv"), QStringLiteral("text/csv")},
      {QStringLiteral("docx"),
       QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
      {QStringLiteral("doc"), QStringLiteral("application/msword")},
      {QStringLiteral("txt"), QStringLiteral("text/plain")},
      {QStringLiteral("xml"), QStringLiteral("application/xml")},
      {QStringLiteral("json"), QStringLiteral("application/json")},
      {QStringLiteral("zip"), QStringLiteral("application/zip")},
  };
  const QString extension = lastExtension(name);
  for (const auto& [ext, type] : types)
    if (ext == extension) return type;
  return QStringLiteral("application/octet-stream");
}

QString formatFileSize(qint64 bytes) {
  if (bytes < kKiB) return QString::number(bytes) + QStringLiteral(" B");
  if (bytes < kMiB) return QString::number(std::llround(double(bytes) / kKiB)) + QStringLiteral(" KB");
  if (bytes < kGiB) {
    const double megabytes = double(bytes) / kMiB;
    return (megabytes < 10 ? QString::number(megabytes, 'f', 1) : QString::number(std::llround(megabytes))) +
           QStringLiteral(" MB");
  }
  return QString::number(double(bytes) / kGiB, 'f', 1) + QStringLiteral(" GB");
}

}  // namespace vt
