#pragma once

#include <QString>

#include "platform/data/json.h"

namespace vt {

// How one entity type maps to one backend table. One codec per entity table,
// in its feature's data folder.
template <class T>
class EntityCodec {
 public:
  virtual ~EntityCodec() = default;
  virtual QString table() const = 0;
  // The table's primary key "id".
  virtual QString id(const T& entity) const = 0;
  // The column "company_id".
  virtual QString companyId(const T& entity) const = 0;
  // Dates go through isoOf.
  virtual Json toRow(const T& entity) const = 0;
  // Numbers go through numOf, dates through dateOf; a row it cannot read
  // throws.
  virtual T fromRow(const Json& row) const = 0;
};

}  // namespace vt
