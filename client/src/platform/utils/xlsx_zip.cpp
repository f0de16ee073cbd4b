/*
 * Streams ZIP archives out to a device and reads them back from memory. On the way out
 * ZipPartWriter gathers bytes, deflates them with zlib and hands the result to ZipWriter, which
 * counts what it writes so that offsets are known without seeking. For each entry a part writer is
 * made, filled and finished before the next begins; ZipWriter::finish comes last and builds the
 * directory from the entries recorded on the way. Reading goes through libzip: ZipArchiveReader
 * finds an entry by name and hands out a ZipEntryReader that inflates it in chunks.
 */
#include "platform/utils/xlsx_zip.h"

#include <zip.h>
#include <zlib.h>

#include <QIODevice>
#include <algorithm>
#include <new>
#include <stdexcept>

#include "platform/utils/xlsx.h"

namespace vt {

namespace {

// The most a 32-bit size or offset field holds. put32 silently drops higher bits, so sizes and
// offsets are checked against this first.
constexpr quint64 kMax32 = 0xFFFFFFFF;
constexpr quint16 kFlags = 0x0008 | 0x0800;  // sizes in a descriptor; UTF-8 names
constexpr quint16 kDeflate = 8;
constexpr quint16 kVersion = 20;
// The day takes the low five bits, the month the next four and the years since 1980 the rest, so
// this is 33.
constexpr quint16 kDosDate = (1 << 5) | 1;  // 1 January 1980, 00:00: the same bytes for the same table

// Low byte first, as ZIP stores its numbers; bits above the sixteenth are dropped.
void put16(QByteArray& out, quint64 value) {
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>((value >> 8) & 0xFF));
}

// Low half first: 0x04034b50 goes out as the bytes 50 4B 03 04.
void put32(QByteArray& out, quint64 value) {
  put16(out, value & 0xFFFF);
  put16(out, (value >> 16) & 0xFFFF);
}

[[noreturn]] void tooLarge() {
  throw XlsxWriteError("The workbook is too large for one file (over 4 GiB): split the table into several files");
}

}  // namespace

ZipWriter::ZipWriter(QIODevice& device) : device_(device) {}

ZipWriter::~ZipWriter() = default;

// A short write counts as a failure. written_ grows only after a full write, so it stays the
// distance from the archive's first byte, which is what the stored offsets mean.
void ZipWriter::write(const char* data, qsizetype size) {
  if (size == 0) return;
  if (device_.write(data, size) != size) {
    throw XlsxWriteError(QStringLiteral("Could not write the workbook: %1").arg(device_.errorString()).toStdString());
  }
  written_ += static_cast<quint64>(size);
}

void ZipWriter::beginEntry(const QString& name) {
  // A second open entry would mix its bytes with the first one's, and endEntry fills in whichever
  // entry is last in the list.
  if (entryOpen_) throw std::logic_error("ZipWriter: an entry is still open");
  // Checked before the entry is added: with 65,534 entries recorded one more is accepted, with
  // 65,535 the next is refused.
  if (written_ > kMax32 || entries_.size() >= 0xFFFF) tooLarge();
  Entry entry;
  entry.name = name.toUtf8();
  entry.offset = written_;
  QByteArray header;
  put32(header, 0x04034b50);
  put16(header, kVersion);
  put16(header, kFlags);
  put16(header, kDeflate);
  // The time, 00:00; the date is a field of its own after it.
  put16(header, 0);
  put16(header, kDosDate);
  put32(header, 0);  // CRC and sizes follow the data
  put32(header, 0);
  put32(header, 0);
  put16(header, static_cast<quint64>(entry.name.size()));
  put16(header, 0);
  header.append(entry.name);
  write(header.constData(), header.size());
  // Recorded only once the header is written, so a failed write leaves neither a listed nor an
  // open entry.
  entries_.append(std::move(entry));
  entryOpen_ = true;
}

// Takes the totals that ZipPartWriter::finish has gathered. When a size is refused or the write
// fails, the entry stays open, and ZipWriter::finish then refuses to complete the archive.
void ZipWriter::endEntry(quint32 crc, quint64 compressedSize, quint64 size) {
  if (compressedSize > kMax32 || size > kMax32) tooLarge();
  Entry& entry = entries_.last();
  entry.crc = crc;
  entry.compressedSize = compressedSize;
  entry.size = size;
  QByteArray descriptor;
  put32(descriptor, 0x08074b50);
  put32(descriptor, crc);
  put32(descriptor, compressedSize);
  put32(descriptor, size);
  write(descriptor.constData(), descriptor.size());
  entryOpen_ = false;
}

// Builds the directory and the end record in memory and writes them in one go. With no entries
// only the 22-byte end record goes out, which is an empty archive.
void ZipWriter::finish() {
  if (entryOpen_) throw std::logic_error("ZipWriter: an entry is still open");
  const quint64 directoryOffset = written_;
  QByteArray directory;
  for (const Entry& entry : entries_) {
    put32(directory, 0x02014b50);
    // Two version fields: the one the archive was made by and the one needed to extract it.
    put16(directory, kVersion);
    put16(directory, kVersion);
    put16(directory, kFlags);
    put16(directory, kDeflate);
    put16(directory, 0);
    put16(directory, kDosDate);
    put32(directory, entry.crc);
    put32(directory, entry.compressedSize);
    put32(directory, entry.size);
    put16(directory, static_cast<quint64>(entry.name.size()));
    // No extra field, no comment, first disk, no internal attributes; the 32-bit zero after them
    // is the external attributes.
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 0);
    put32(directory, 0);
    put32(directory, entry.offset);
    directory.append(entry.name);
  }
  // Measured before the end record joins the same buffer, since the record gives the size of the
  // directory alone.
  const auto directorySize = static_cast<quint64>(directory.size());
  if (directoryOffset + directorySize > kMax32) tooLarge();
  put32(directory, 0x06054b50);
  put16(directory, 0);
  put16(directory, 0);
  // Entries on this disk, then in all: equal in a single-volume archive. The limit in beginEntry
  // keeps the count within 16 bits.
  put16(directory, static_cast<quint64>(entries_.size()));
  put16(directory, static_cast<quint64>(entries_.size()));
  put32(directory, directorySize);
  put32(directory, directoryOffset);
  put16(directory, 0);
  write(directory.constData(), directory.size());
}

// The stream starts zeroed, which makes zlib use its default allocator. Deflate is set up before
// the entry begins, so a failure there leaves the archive without an open entry.
ZipPartWriter::ZipPartWriter(ZipWriter& zip, const QString& name, int level)
    : zip_(zip),
      stream_(std::make_unique<z_stream>()),
      buffer_(std::make_unique<char[]>(kBufferSize)),
      out_(std::make_unique<char[]>(kOutSize)) {
  crc_ = static_cast<quint32>(crc32(0, nullptr, 0));
  // Negative window bits: raw deflate data, as a ZIP entry holds it.
  if (deflateInit2(stream_.get(), level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
  zip_.beginEntry(name);
}

// Does not end the entry. A part dropped without finish() leaves it open, so the archive cannot be
// completed with a cut-off part in it.
ZipPartWriter::~ZipPartWriter() { deflateEnd(stream_.get()); }

// Empties the buffer into zlib, not necessarily to the device: zlib may hold input back to
// compress it better.
void ZipPartWriter::flush() {
  deflateBytes(buffer_.get(), used_, false);
  used_ = 0;
}

// The CRC and size_ cover the bytes before compression, compressedSize_ those after it. The input
// is used up before a normal return, so the caller may reuse its buffer at once.
void ZipPartWriter::deflateBytes(const char* data, qsizetype size, bool last) {
  crc_ = static_cast<quint32>(crc32_z(crc_, reinterpret_cast<const Bytef*>(data), static_cast<z_size_t>(size)));
  size_ += static_cast<quint64>(size);
  z_stream& stream = *stream_;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  stream.avail_in = static_cast<uInt>(size);
  const int flush = last ? Z_FINISH : Z_NO_FLUSH;
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(out_.get());
    stream.avail_out = static_cast<uInt>(kOutSize);
    const int status = deflate(&stream, flush);
    // Z_BUF_ERROR is no failure here: it only says that no progress was possible, as can happen
    // when an empty buffer is flushed.
    if (status == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
    const auto produced = kOutSize - static_cast<qsizetype>(stream.avail_out);
    zip_.write(out_.get(), produced);
    compressedSize_ += static_cast<quint64>(produced);
    // A full output buffer may mean that more is waiting even when the input is used up. On the
    // last call only Z_STREAM_END tells that all is out: 150,000 remaining bytes take rounds of
    // 65,536, 65,536 and 18,928.
    if (last ? status == Z_STREAM_END : (stream.avail_in == 0 && stream.avail_out != 0)) break;
  }
}

// The flag is set first, so a repeated call does nothing, even after one that threw. An empty part
// still gets a valid, empty deflate stream.
void ZipPartWriter::finish() {
  if (finished_) return;
  finished_ = true;
  deflateBytes(buffer_.get(), used_, true);
  used_ = 0;
  zip_.endEntry(crc_, compressedSize_, size_);
}

ZipArchiveReader::ZipArchiveReader(QByteArray bytes) : bytes_(std::move(bytes)) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer: it reads straight from bytes_, which must stay
  // unchanged as long as the archive is open.
  zip_source_t* source =
      zip_source_buffer_create(bytes_.constData(), static_cast<zip_uint64_t>(bytes_.size()), 0, &error);
  if (source) {
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    // An opened archive owns its source; after a failed opening it is still ours to free.
    if (!archive_) zip_source_free(source);
  }
  if (!archive_) {
    // Copied before zip_error_fini, which may free the text.
    const std::string message = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw XlsxFormatError(message);
  }
}

ZipArchiveReader::~ZipArchiveReader() { zip_discard(archive_); }

ZipEntryReader::~ZipEntryReader() { zip_fclose(file_); }

// A failure can come after earlier chunks were read well, so data already taken does not prove the
// entry whole.
qint64 ZipEntryReader::read(char* data, qint64 size) {
  const zip_int64_t got = zip_fread(file_, data, static_cast<zip_uint64_t>(size));
  if (got < 0) throw XlsxFormatError(zip_file_strerror(file_));
  return got;
}

// Compares names byte for byte, case included, and the first match wins when a name occurs twice.
// The returned reader draws on this object's archive and must not be used after it is gone.
std::unique_ptr<ZipEntryReader> ZipArchiveReader::open(const QString& path) const {
  const QByteArray name = path.toUtf8();
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    const char* entryName = zip_get_name(archive_, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    if (!entryName || name != entryName) continue;
    zip_stat_t stat;
    std::optional<quint64> size;
    // Without a known size the entry is still opened, and declaredSize() stays empty.
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
      size = stat.size;
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) throw XlsxFormatError(zip_strerror(archive_));
    return std::unique_ptr<ZipEntryReader>(new ZipEntryReader(file, size));
  }
  return nullptr;
}

std::optional<QByteArray> ZipArchiveReader::read(const QString& path, qint64 maxSize) const {
  const std::unique_ptr<ZipEntryReader> entry = open(path);
  if (!entry) return std::nullopt;
  const auto tooLarge = [&] {
    return XlsxFormatError(
        QStringLiteral("%1 is larger than %2 bytes uncompressed").arg(path).arg(maxSize).toStdString());
  };
  // Refuses early, before anything is inflated, when the archive itself admits to too much.
  if (entry->declaredSize() && *entry->declaredSize() > static_cast<quint64>(maxSize)) throw tooLarge();
  QByteArray content;
  char chunk[1 << 16];
  for (;;) {
    // The content never exceeds maxSize, so the subtraction below cannot go negative, where a sum
    // could overflow near kNoLimit. With a limit of 100,000, a first chunk of 65,536 leaves
    // 34,464, and a second of 40,000 throws.
    const qint64 got = entry->read(chunk, sizeof chunk);
    if (got == 0) break;
    // The declared size is the file's word only: the bound holds for what
    // actually comes out.
    if (got > maxSize - content.size()) throw tooLarge();
    content.append(chunk, static_cast<qsizetype>(got));
  }
  return content;
}

// Each entry counts for at most kMax32 and the sum stops at 2^62, so false sizes can neither
// overflow it nor turn the result negative. Entries without a known size count as nothing.
qint64 ZipArchiveReader::declaredTotal() const {
  quint64 total = 0;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
      total = std::min<quint64>(total + std::min<quint64>(stat.size, kMax32), quint64(1) << 62);
  }
  return static_cast<qint64>(total);
}

QStringList ZipArchiveReader::names() const {
  QStringList names;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    // A name that cannot be read becomes an empty string, so positions in the list still match the
    // archive's indexes.
    names.append(QString::fromUtf8(zip_get_name(archive_, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS)));
  }
  return names;
}

}  // namespace vt
