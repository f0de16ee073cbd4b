#include "platform/utils/xlsx_zip.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "platform/utils/xlsx.h"

namespace vt {

namespace {

// Feeds an already deflated part to libzip, which then copies it into the
// archive as it is. Because sizes and CRC are known up front, the local
// headers need no ZIP64 fields.
struct DeflatedSource {
  const ZipPart* part;
  qsizetype position = 0;
};

zip_int64_t readDeflated(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto* source = static_cast<DeflatedSource*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      source->position = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      const auto left = static_cast<zip_uint64_t>(source->part->deflated.size() - source->position);
      const auto count = std::min(left, length);
      std::memcpy(data, source->part->deflated.constData() + source->position, count);
      source->position += static_cast<qsizetype>(count);
      return static_cast<zip_int64_t>(count);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = static_cast<zip_stat_t*>(data);
      zip_stat_init(stat);
      stat->size = source->part->size;
      stat->comp_size = static_cast<zip_uint64_t>(source->part->deflated.size());
      stat->crc = source->part->crc;
      stat->comp_method = ZIP_CM_DEFLATE;
      stat->encryption_method = ZIP_EM_NONE;
      stat->valid |=
          ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return 2 * sizeof(int);  // no error of its own to report
    case ZIP_SOURCE_FREE:
      delete source;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      return -1;
  }
}

std::runtime_error zipError(const char* what, zip_error_t* error) {
  return std::runtime_error(std::string(what) + ": " + zip_error_strerror(error));
}

}  // namespace

ZipPartWriter::ZipPartWriter(QString name, int level)
    : stream_(std::make_unique<z_stream>()), buffer_(std::make_unique<char[]>(kBufferSize)) {
  part_.name = std::move(name);
  part_.crc = static_cast<quint32>(crc32(0, nullptr, 0));
  // Negative window bits: raw deflate data, as a ZIP entry holds it.
  if (deflateInit2(stream_.get(), level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
}

ZipPartWriter::~ZipPartWriter() { deflateEnd(stream_.get()); }

void ZipPartWriter::flush() {
  deflateBytes(buffer_.get(), used_, false);
  used_ = 0;
}

void ZipPartWriter::deflateBytes(const char* data, qsizetype size, bool last) {
  part_.crc =
      static_cast<quint32>(crc32_z(part_.crc, reinterpret_cast<const Bytef*>(data), static_cast<z_size_t>(size)));
  part_.size += static_cast<quint64>(size);
  z_stream& stream = *stream_;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  stream.avail_in = static_cast<uInt>(size);
  const int flush = last ? Z_FINISH : Z_NO_FLUSH;
  for (;;) {
    const auto bound = static_cast<qsizetype>(deflateBound(&stream, stream.avail_in)) + 64;
    QByteArray& out = part_.deflated;
    const qsizetype start = out.size();
    if (out.capacity() - start < bound) out.reserve(std::max(out.capacity() * 2, start + bound));
    out.resize(start + bound);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + start);
    stream.avail_out = static_cast<uInt>(bound);
    const int status = deflate(&stream, flush);
    out.resize(start + bound - static_cast<qsizetype>(stream.avail_out));
    if (status == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
    if (last ? status == Z_STREAM_END : stream.avail_in == 0) break;
  }
}

ZipPart ZipPartWriter::finish() {
  deflateBytes(buffer_.get(), used_, true);
  used_ = 0;
  return std::move(part_);
}

QByteArray zipArchive(const QList<ZipPart>& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!target) throw zipError("zip", &error);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_source_free(target);
    throw zipError("zip", &error);
  }
  // The archive releases its reference when closed; ours keeps the bytes.
  zip_source_keep(target);
  std::unique_ptr<zip_source_t, decltype(&zip_source_free)> targetRef(target, &zip_source_free);

  for (const ZipPart& part : parts) {
    zip_source_t* source = zip_source_function(archive, &readDeflated, new DeflatedSource{&part});
    if (!source) {
      zip_discard(archive);
      throw std::bad_alloc();
    }
    if (zip_file_add(archive, part.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(source);
      const std::runtime_error failure = zipError("zip", zip_get_error(archive));
      zip_discard(archive);
      throw failure;
    }
  }
  if (zip_close(archive) != 0) {
    const std::runtime_error failure = zipError("zip", zip_get_error(archive));
    zip_discard(archive);
    throw failure;
  }

  zip_stat_t stat;
  if (zip_source_stat(target, &stat) != 0 || zip_source_open(target) != 0) {
    throw zipError("zip", zip_source_error(target));
  }
  QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
  const zip_int64_t read = zip_source_read(target, bytes.data(), stat.size);
  zip_source_close(target);
  if (read != static_cast<zip_int64_t>(stat.size)) throw zipError("zip", zip_source_error(target));
  return bytes;
}

ZipArchiveReader::ZipArchiveReader(QByteArray bytes) : bytes_(std::move(bytes)) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source =
      zip_source_buffer_create(bytes_.constData(), static_cast<zip_uint64_t>(bytes_.size()), 0, &error);
  if (source) {
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive_) zip_source_free(source);
  }
  if (!archive_) {
    const std::string message = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw XlsxFormatError(message);
  }
}

ZipArchiveReader::~ZipArchiveReader() { zip_discard(archive_); }

std::optional<QByteArray> ZipArchiveReader::read(const QString& path) const {
  const QByteArray name = path.toUtf8();
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    const char* entryName = zip_get_name(archive_, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    if (!entryName || name != entryName) continue;
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) throw XlsxFormatError(zip_strerror(archive_));
    QByteArray content;
    char chunk[1 << 16];
    for (;;) {
      const zip_int64_t got = zip_fread(file, chunk, sizeof chunk);
      if (got < 0) {
        const std::string message = zip_file_strerror(file);
        zip_fclose(file);
        throw XlsxFormatError(message);
      }
      if (got == 0) break;
      content.append(chunk, static_cast<qsizetype>(got));
    }
    zip_fclose(file);
    return content;
  }
  return std::nullopt;
}

QStringList ZipArchiveReader::names() const {
  QStringList names;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    names.append(QString::fromUtf8(zip_get_name(archive_, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS)));
  }
  return names;
}

}  // namespace vt
