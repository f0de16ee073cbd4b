#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

class QIODevice;
struct z_stream_s;
struct zip;
struct zip_file;

namespace vt {

// Writes a ZIP archive to a device entry by entry, each entry's bytes
// deflated as they come and written once: sizes and CRC follow the data in a
// descriptor, so nothing of an entry is held back. Archives beyond what a
// ZIP without the 64-bit extension holds (4 GiB per entry or in all, 65,535
// entries) are refused with XlsxWriteError.
class ZipWriter {
 public:
  explicit ZipWriter(QIODevice& device);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Writes the central directory; no entry may be open.
  void finish();

 private:
  friend class ZipPartWriter;
  struct Entry {
    QByteArray name;
    quint32 crc = 0;
    quint64 compressedSize = 0;
    quint64 size = 0;
    quint64 offset = 0;
  };

  void write(const char* data, qsizetype size);
  void beginEntry(const QString& name);
  void endEntry(quint32 crc, quint64 compressedSize, quint64 size);

  QIODevice& device_;
  QList<Entry> entries_;
  quint64 written_ = 0;
  bool entryOpen_ = false;
};

// Writes one entry of a ZipWriter's archive and deflates its bytes as they
// come, so that a large part never sits in memory. Small writes gather in a
// buffer. One entry at a time is open in an archive.
class ZipPartWriter {
 public:
  // On large worksheets level 5 takes about half the time of zlib's default
  // level 6 for files within a few percent of its size; levels 1 to 3 are
  // faster still but leave files a tenth to a third larger.
  static constexpr int kDefaultLevel = 5;

  ZipPartWriter(ZipWriter& zip, const QString& name, int level = kDefaultLevel);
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

  // Ends the entry.
  void finish();

 private:
  static constexpr qsizetype kBufferSize = 1 << 17;
  static constexpr qsizetype kOutSize = 1 << 16;

  void flush();
  void deflateBytes(const char* data, qsizetype size, bool last);

  ZipWriter& zip_;
  std::unique_ptr<z_stream_s> stream_;
  std::unique_ptr<char[]> buffer_;
  std::unique_ptr<char[]> out_;
  qsizetype used_ = 0;
  quint32 crc_ = 0;
  quint64 size_ = 0;
  quint64 compressedSize_ = 0;
  bool finished_ = false;
};

// One entry of a ZipArchiveReader's archive, inflated as it is read.
class ZipEntryReader {
 public:
  ~ZipEntryReader();
  ZipEntryReader(const ZipEntryReader&) = delete;
  ZipEntryReader& operator=(const ZipEntryReader&) = delete;

  // Up to `size` more bytes into `data`; 0 at the end. Throws
  // XlsxFormatError when the entry cannot be inflated.
  qint64 read(char* data, qint64 size);
  // The size the archive declares: the file's word only.
  std::optional<quint64> declaredSize() const { return declaredSize_; }

 private:
  friend class ZipArchiveReader;
  ZipEntryReader(zip_file* file, std::optional<quint64> declaredSize) : file_(file), declaredSize_(declaredSize) {}

  zip_file* file_;
  std::optional<quint64> declaredSize_;
};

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
  // be inflated or inflates to more than `maxSize` bytes; the bound is kept
  // while inflating, whatever size the archive declares.
  std::optional<QByteArray> read(const QString& path, qint64 maxSize = kNoLimit) const;
  // The first file entry named exactly `path`, to read in chunks; nothing
  // when there is none.
  std::unique_ptr<ZipEntryReader> open(const QString& path) const;
  // The sizes the entries declare, summed (the file's word only).
  qint64 declaredTotal() const;
  // Entry names in archive order.
  QStringList names() const;

  static constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();

 private:
  QByteArray bytes_;
  zip* archive_ = nullptr;
};

}  // namespace vt
