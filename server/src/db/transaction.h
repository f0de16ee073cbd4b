/*
 * Ties a database transaction to a C++ scope, on a borrowed connection that must outlive it.
 */
#pragma once

#include "db/connection.h"

namespace vts::db {

// BEGIN on construction; ROLLBACK when left without commit().
class Transaction {
 public:
  explicit Transaction(Connection& connection) : connection_(connection) { connection_.execScript("begin"); }
  ~Transaction() {
    if (!done_ && connection_.healthy()) {
      try {
        connection_.execScript("rollback");
      } catch (...) {
      }
    }
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit() {
    connection_.execScript("commit");
    // Set only once the commit has returned, so a commit that throws still leaves the destructor
    // to roll back.
    done_ = true;
  }

 private:
  Connection& connection_;
  bool done_ = false;
};

}  // namespace vts::db
