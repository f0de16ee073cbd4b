#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <ostream>

#include "features/ledger/domain/journal_entry.h"

namespace vt {

// Readable failures: gtest finds it by argument-dependent lookup.
inline void PrintTo(const JournalLine& line, std::ostream* out) {
  *out << line.account.toStdString() << " Dr " << line.debit << " Cr " << line.credit << " \""
       << line.description.toStdString() << "\" " << line.partnerId.value_or(QStringLiteral("-")).toStdString();
}

inline JournalLine line(const char* account, double debit, double credit, const char* description = "",
                        std::optional<QString> partnerId = std::nullopt) {
  return JournalLine{QString::fromUtf8(account), debit, credit, QString::fromUtf8(description), std::move(partnerId)};
}

// An entry a posting rule built for company "c1", with the lines and the
// description it should have.
struct EntryCase {
  const char* name;
  JournalEntry entry;
  QList<JournalLine> lines;
  const char* description;
};

inline void expectEntries(std::initializer_list<EntryCase> cases) {
  for (const EntryCase& c : cases) {
    EXPECT_EQ(c.entry.lines, c.lines) << c.name;
    EXPECT_EQ(c.entry.description, QString::fromUtf8(c.description)) << c.name;
    EXPECT_EQ(c.entry.companyId, QStringLiteral("c1")) << c.name;
    EXPECT_EQ(c.entry.number, 0) << c.name;
    EXPECT_TRUE(c.entry.isBalanced()) << c.name;
  }
}

}  // namespace vt
