#pragma once

#include <libpq-fe.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vts::db {

// An error reported by PostgreSQL (or by libpq, with an empty SQLSTATE).
class DbError : public std::runtime_error {
 public:
  DbError(std::string sqlstate, std::string message, std::string detail = {}, std::string hint = {});
  const std::string sqlstate;
  const std::string message;
  const std::string detail;
  const std::string hint;
};

// Owns one PGresult.
class Result {
 public:
  Result() = default;
  explicit Result(PGresult* result) : result_(result, &PQclear) {}

  int rows() const { return result_ ? PQntuples(result_.get()) : 0; }
  bool isNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
  std::string_view value(int row, int column) const {
    return {PQgetvalue(result_.get(), row, column),
            static_cast<std::size_t>(PQgetlength(result_.get(), row, column))};
  }
  std::string text(int row, int column) const { return std::string(value(row, column)); }
  std::optional<std::string> optionalText(int row, int column) const {
    if (isNull(row, column)) return std::nullopt;
    return text(row, column);
  }
  bool flag(int row, int column) const { return value(row, column) == "t"; }
  long long number(int row, int column) const { return std::stoll(text(row, column)); }
  long long affected() const;

 private:
  std::shared_ptr<PGresult> result_;
};

// A bound parameter in text form; nullopt is SQL NULL.
using Param = std::optional<std::string>;

struct Statement {
  std::string sql;
  std::vector<Param> params;
  // Parameters numbered after `params`, sent as their bytes with no text
  // form (a bytea column's content without the hex text, twice its size);
  // what they view must outlive the call. Used by pipeline().
  std::vector<std::string_view> bytes{};
  // The result's columns in binary form: a bytea as its bytes, a text as
  // its text (other types are not read from such a result). Used by
  // pipeline().
  bool binaryResult = false;
};

// One libpq connection. Not shared between threads.
class Connection {
 public:
  explicit Connection(const std::string& conninfo);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // One statement with bound parameters; throws DbError on failure.
  Result exec(const std::string& sql, const std::vector<Param>& params = {});
  // Statements without parameters, several separated by ';' (migrations).
  void execScript(const std::string& sql);
  // Sends the statements together in one round trip; they run in one
  // implicit transaction (a failure rolls all of them back). Statements are
  // prepared once per connection. Returns the last statement's result.
  Result pipeline(std::initializer_list<const Statement*> statements);

  bool healthy() const { return PQstatus(conn_) == CONNECTION_OK; }
  // Whether a statement of 1 MiB or more, sent or answered, has passed
  // through: libpq keeps its buffers at the largest size they ever had, so a
  // pool closes such a connection rather than keep it idle.
  bool heldLarge() const { return heldLarge_; }
  PGconn* raw() { return conn_; }

 private:
  std::string preparedName(const std::string& sql, bool& mustPrepare);
  bool sendPrepared(const std::string& name, const Statement& statement);

  void noteSize(std::size_t sent, const PGresult* answer);

  PGconn* conn_ = nullptr;
  bool heldLarge_ = false;
  std::unordered_map<std::string, std::string> prepared_;
  unsigned long nextStatement_ = 0;
};

// Throws the DbError held by a failed result.
[[noreturn]] void throwResultError(PGresult* result, PGconn* conn);

}  // namespace vts::db
