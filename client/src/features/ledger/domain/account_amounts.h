#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace vt {

// Amounts per account code, in a fixed order of codes.
class AccountAmounts {
 public:
  struct Item {
    QString code{};
    double amount = 0.0;

    bool operator==(const Item&) const = default;
  };

  AccountAmounts() = default;
  // A code given twice keeps its first item for lookups.
  explicit AccountAmounts(std::vector<Item> items);

  const std::vector<Item>& items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  qsizetype size() const { return static_cast<qsizetype>(items_.size()); }
  bool isEmpty() const { return items_.empty(); }

  bool contains(const QString& code) const { return index_.contains(code); }
  // 0 for a code not held.
  double value(const QString& code) const;

  bool operator==(const AccountAmounts& other) const { return items_ == other.items_; }

 private:
  std::vector<Item> items_;
  QHash<QString, qsizetype> index_;
};

}  // namespace vt
