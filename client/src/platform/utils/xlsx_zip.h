#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstring>
#include <memory>
#include <optional>

struct z_stream_s;
struct zip;

namespace vt {

// One finished entry of a ZIP archive: its raw deflate data with the CRC-32
// and length of the uncompressed bytes.
struct ZipPart {
  QString name;
  QByteArray deflated;
  quint32 crc = 0;
  quint64 size = 0;
};

// Writes one entry's bytes and deflates them as they come, so that a large
// part never sits in memory uncompressed. Small writes gather in a buffer.
class ZipPartWriter {
 public:
  // On large worksheets level 5 takes about half the time of zlib's default
  // level 6 for files within a few percent of its size; levels 1 to 3 are
  // faster still but leave files a tenth to a third larger.
  static constexpr int kDefaultLevel = 5;

  explicit ZipPartWriter(QString name, int level = kDefaultLevel);
  ~ZipPartWriter();
  ZipPartWriter(const ZipPartWriter&) = delete;
  ZipPartWriter& operator=(const ZipPartWriter&) = delete;

  void append(const char* data, qsizetype size) {
    if (size > kBufferSize - used_) {
      flush();
      if (size > kBufferSize) {
        deflateBytes(data, size, false);
        return;
      }
    }
    std::memcpy(buffer_.get() + used_, data, static_cast<size_t>(size));
    used_ += size;
  }
  void append(QByteArrayView bytes) { append(bytes.data(), bytes.size()); }
  template <qsizetype N>
  void appendLiteral(const char (&text)[N]) {
    append(text, N - 1);
  }

  // Room for at least `size` bytes (a few hundred at most) at the returned pointer;
  // `advance` then takes the bytes written there.
  char* room(qsizetype size) {
    if (kBufferSize - used_ < size) flush();
    return buffer_.get() + used_;
  }
  void advance(qsizetype size) { used_ += size; }

  ZipPart finish();

 private:
  static constexpr qsizetype kBufferSize = 1 << 17;

  void flush();
  void deflateBytes(const char* data, qsizetype size, bool last);

  ZipPart part_;
  std::unique_ptr<z_stream_s> stream_;
  std::unique_ptr<char[]> buffer_;
  qsizetype used_ = 0;
};

// The bytes of a ZIP archive holding the parts in the given order, entry
// names in UTF-8.
QByteArray zipArchive(const QList<ZipPart>& parts);

// Reads entries of a ZIP archive held in memory.
class ZipArchiveReader {
 public:
  // Throws XlsxFormatError with the ZIP reader's message when the bytes are
  // not a ZIP archive.
  explicit ZipArchiveReader(QByteArray bytes);
  ~ZipArchiveReader();
  ZipArchiveReader(const ZipArchiveReader&) = delete;
  ZipArchiveReader& operator=(const ZipArchiveReader&) = delete;

  // The bytes of the first file entry (not a folder) named exactly `path`;
  // nothing when there is none. Throws XlsxFormatError when the entry cannot
  // be inflated.
  std::optional<QByteArray> read(const QString& path) const;
  // Entry names in archive order.
  QStringList names() const;

 private:
  QByteArray bytes_;
  zip* archive_ = nullptr;
};

}  // namespace vt
