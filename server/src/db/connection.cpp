/*
 * Wraps one libpq connection and turns its failures into DbError. exec() and execScript() each
 * make a blocking call, while pipeline() queues preparations and executions, ends them with one
 * sync and then reads the answers in the order sent. Prepared statement names are remembered per
 * connection by SQL text, so a later call with the same text skips the preparation. exec() and
 * pipeline() also record whether large data passed through. Results are owned by Result on success
 * and freed by throwResultError() on failure.
 */
#include "db/connection.h"

#include <cstdlib>

namespace vts::db {

namespace {

constexpr std::size_t kPreparedLimit = 512;
// A statement this large, sent or answered, leaves libpq buffers of its size.
constexpr std::size_t kLargeStatement = 1024 * 1024;

std::string field(const PGresult* result, int code) {
  const char* value = PQresultErrorField(result, code);
  return value ? value : "";
}

// The pointers lead into params, which must stay alive and unchanged until libpq has taken the
// values. A nullopt becomes a null pointer, which libpq sends as SQL NULL.
std::vector<const char*> values(const std::vector<Param>& params) {
  std::vector<const char*> out;
  out.reserve(params.size());
  for (const auto& p : params) out.push_back(p ? p->c_str() : nullptr);
  return out;
}

bool succeeded(const PGresult* result) {
  const auto status = PQresultStatus(result);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

}  // namespace

// The base class is initialised first and copies text, so moving text into message afterwards is
// sound.
DbError::DbError(std::string state, std::string text, std::string detailText, std::string hintText)
    : std::runtime_error(text), sqlstate(std::move(state)), message(std::move(text)),
      detail(std::move(detailText)), hint(std::move(hintText)) {}

long long Result::affected() const {
  const char* text = PQcmdTuples(result_.get());
  return (text && *text) ? std::atoll(text) : 0;
}

// Takes ownership of result: the fields are copied into the error before PQclear frees them. A
// null result leaves only the connection's own message, with an empty SQLSTATE.
void throwResultError(PGresult* result, PGconn* conn) {
  if (result == nullptr) throw DbError("", PQerrorMessage(conn));
  std::string message = field(result, PG_DIAG_MESSAGE_PRIMARY);
  if (message.empty()) message = PQresultErrorMessage(result);
  DbError error(field(result, PG_DIAG_SQLSTATE), message, field(result, PG_DIAG_MESSAGE_DETAIL),
                field(result, PG_DIAG_MESSAGE_HINT));
  PQclear(result);
  throw error;
}

Connection::Connection(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
  // A failed connection still has to be finished, and here by hand, because the destructor does
  // not run when the constructor throws.
  if (PQstatus(conn_) != CONNECTION_OK) {
    std::string message = PQerrorMessage(conn_);
    PQfinish(conn_);
    conn_ = nullptr;
    throw DbError("08001", "cannot connect to the database: " + message);
  }
  PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
}

Connection::~Connection() {
  if (conn_) PQfinish(conn_);
}

// Once set, the mark stays for the connection's life. Counting stops after the row that reaches
// the limit: with 300 KiB sent and rows of 400 KiB, two rows make 1100 KiB and the third is not
// measured.
void Connection::noteSize(std::size_t sent, const PGresult* answer) {
  if (heldLarge_) return;
  std::size_t bytes = sent;
  if (answer) {
    const int rows = PQntuples(answer);
    const int columns = PQnfields(answer);
    for (int row = 0; row < rows && bytes < kLargeStatement; ++row) {
      for (int column = 0; column < columns; ++column) bytes += static_cast<std::size_t>(PQgetlength(answer, row, column));
    }
  }
  heldLarge_ = bytes >= kLargeStatement;
}

Result Connection::exec(const std::string& sql, const std::vector<Param>& params) {
  auto v = values(params);
  PGresult* result = PQexecParams(conn_, sql.c_str(), static_cast<int>(v.size()), nullptr, v.data(), nullptr,
                                  nullptr, 0);
  std::size_t sent = sql.size();
  for (const Param& param : params) sent += param ? param->size() : 0;
  // Measured before the error check, so a large statement that fails still marks the connection.
  noteSize(sent, result);
  if (result == nullptr || !succeeded(result)) throwResultError(result, conn_);
  return Result(result);
}

void Connection::execScript(const std::string& sql) {
  PGresult* result = PQexec(conn_, sql.c_str());
  if (result == nullptr || !succeeded(result)) throwResultError(result, conn_);
  PQclear(result);
  // A multi-statement script yields one result per statement; PQexec keeps the last.
}

// The key is the exact SQL text: statements differing only in parameter values share a name, while
// a value written into the text makes a new one. The counter never restarts, so names are not
// reused on a connection.
std::string Connection::preparedName(const std::string& sql, bool& mustPrepare) {
  auto it = prepared_.find(sql);
  mustPrepare = it == prepared_.end();
  if (!mustPrepare) return it->second;
  if (prepared_.size() >= kPreparedLimit) {
    PQclear(PQexec(conn_, "DEALLOCATE ALL"));
    prepared_.clear();
  }
  // Entered into prepared_ only once its preparation succeeded (see pipeline()).
  return "vts" + std::to_string(nextStatement_++);
}

// Up to 16 parameters use the stack arrays, and more, say 20, use the vectors. Text parameters
// come first: with two params and one bytes entry, the bytes are $3, with format 1 (binary) and an
// explicit length, which libpq ignores for text.
bool Connection::sendPrepared(const std::string& name, const Statement& statement) {
  constexpr std::size_t kFew = 16;
  const std::size_t count = statement.params.size() + statement.bytes.size();
  const char* few[kFew];
  int fewLengths[kFew];
  int fewFormats[kFew];
  std::vector<const char*> many;
  std::vector<int> manyLengths, manyFormats;
  const char** v = few;
  int* lengths = fewLengths;
  int* formats = fewFormats;
  if (count > kFew) {
    many.resize(count);
    manyLengths.resize(count);
    manyFormats.resize(count);
    v = many.data();
    lengths = manyLengths.data();
    formats = manyFormats.data();
  }
  const std::vector<Param>& params = statement.params;
  for (std::size_t i = 0; i < params.size(); ++i) {
    v[i] = params[i] ? params[i]->c_str() : nullptr;
    lengths[i] = 0;
    formats[i] = 0;
  }
  for (std::size_t i = 0; i < statement.bytes.size(); ++i) {
    const std::size_t at = params.size() + i;
    v[at] = statement.bytes[i].data();
    lengths[at] = static_cast<int>(statement.bytes[i].size());
    formats[at] = 1;
  }
  const bool binary = !statement.bytes.empty();
  return PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(count), v, binary ? lengths : nullptr,
                             binary ? formats : nullptr, statement.binaryResult ? 1 : 0) == 1;
}

Result Connection::pipeline(std::initializer_list<const Statement*> statements) {
  if (PQenterPipelineMode(conn_) != 1) throw DbError("", PQerrorMessage(conn_));

  // What was sent, in order: a preparation (with the name it gets) or an execution.
  struct Sent {
    std::string name;
    bool prepare;
    const std::string* sql;
  };
  std::vector<Sent> sent;
  sent.reserve(2 * statements.size());
  bool sendFailed = false;
  std::size_t sentBytes = 0;
  for (const Statement* statement : statements) {
    for (const Param& param : statement->params) sentBytes += param ? param->size() : 0;
    for (const std::string_view bytes : statement->bytes) sentBytes += bytes.size();
    bool mustPrepare = false;
    std::string name = preparedName(statement->sql, mustPrepare);
    if (mustPrepare) {
      if (PQsendPrepare(conn_, name.c_str(), statement->sql.c_str(),
                        static_cast<int>(statement->params.size() + statement->bytes.size()), nullptr) != 1) {
        sendFailed = true;
        break;
      }
      sent.push_back({name, true, &statement->sql});
    }
    if (!sendPrepared(name, *statement)) {
      sendFailed = true;
      break;
    }
    sent.push_back({std::move(name), false, &statement->sql});
  }
  if (sendFailed || PQpipelineSync(conn_) != 1) {
    std::string message = PQerrorMessage(conn_);
    // The connection is in an unknown state; make the pool drop it.
    PQfinish(conn_);
    // With conn_ null, healthy() is false, since PQstatus reports a null connection as bad, and
    // the destructor has nothing left to finish.
    conn_ = nullptr;
    throw DbError("08006", "lost the database connection: " + message);
  }

  Result last;
  PGresult* firstError = nullptr;
  // PQgetResult returns null at the end of each queued command's results, so the inner loop runs
  // once per item sent. After an error the server skips the rest up to the sync; those come back
  // as aborted, not as fatal errors, and are just cleared, leaving firstError as the cause.
  for (const auto& item : sent) {
    while (PGresult* result = PQgetResult(conn_)) {
      const auto status = PQresultStatus(result);
      if (status == PGRES_FATAL_ERROR && firstError == nullptr) {
        firstError = result;
        continue;
      }
      if (item.prepare) {
        // A prepared statement survives a rollback in PostgreSQL, so the name stays usable even if
        // a later statement in this batch fails.
        if (status == PGRES_COMMAND_OK) prepared_.emplace(*item.sql, item.name);
        PQclear(result);
      } else if (succeeded(result)) {
        noteSize(sentBytes, result);
        // Each execution replaces the one before, so the last statement's result remains.
        last = Result(result);
      } else {
        PQclear(result);
      }
    }
  }
  // The sync marker ends the pipeline.
  while (PGresult* result = PQgetResult(conn_)) {
    const bool sync = PQresultStatus(result) == PGRES_PIPELINE_SYNC;
    PQclear(result);
    if (sync) break;
  }
  PQexitPipelineMode(conn_);
  noteSize(sentBytes, nullptr);
  // Thrown only after the results are read and pipeline mode is left, so that an ordinary SQL
  // error leaves the connection usable for the next call.
  if (firstError) throwResultError(firstError, conn_);
  if (!healthy()) throw DbError("08006", "lost the database connection: " + std::string(PQerrorMessage(conn_)));
  return last;
}

}  // namespace vts::db
