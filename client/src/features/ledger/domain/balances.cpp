#include "features/ledger/domain/balances.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/utils/money_format.h"
#include "features/ledger/domain/kosovo_chart.h"

namespace vt {

namespace {

// While every running sum stays below this many euros, adding whole cents as
// integers gives exactly what rounding a double to cents after every line
// gives.
constexpr double kExactLimit = 1e11;

// Position of a line in the journal: entry index, then line index.
quint64 positionOf(quint32 entry, quint32 line) { return (quint64{entry} << 32) | line; }

// cents(amount) == amount.
bool isWholeCents(double amount, double& inCents) {
  inCents = std::round(amount * 100);
  return inCents / 100 == amount;
}

}  // namespace

struct Balances::Index {
  struct Posting {
    qint64 day;
    // Debit minus credit in whole cents; used only when the account is exact.
    qint64 cents;
    quint32 entry;
    quint32 line;

    quint64 position() const { return positionOf(entry, line); }
  };

  struct Account {
    QString code;
    // The chart's class, none for codes outside the chart.
    std::optional<AccountClass> chartClass;
    bool debitNormal = true;
    // net() without bounds at this code.
    double allTime = 0.0;
    // Sorted by day; equal days keep the journal order.
    std::vector<Posting> postings;
    // prefix[i]: the cents of postings[0, i).
    std::vector<qint64> prefix;
    // Every amount is whole cents and the amounts together are small enough,
    // so a range's sum is a difference of prefixes; otherwise the range is
    // summed line by line.
    bool exact = true;
    // The absolute amounts summed: a bound of every running sum in any order.
    double volume = 0.0;
    // The postings sorted by day are also in journal order.
    bool inJournalOrder = true;
  };

  QList<JournalEntry> entries;
  std::vector<Account> accounts;  // in order of first occurrence
  QHash<QString, int> byCode;

  explicit Index(QList<JournalEntry> given);

  // The amount of one account over postings [first, last), line by line in
  // journal order.
  double sumLineByLine(const Account& account, std::size_t first, std::size_t last) const;
};

Balances::Index::Index(QList<JournalEntry> given) {
  const bool anyYearClose = std::any_of(given.cbegin(), given.cend(), [](const JournalEntry& entry) {
    return entry.source == JournalSource::yearClose;
  });
  if (anyYearClose) {
    for (JournalEntry& entry : given) {
      if (entry.source != JournalSource::yearClose) entries.append(std::move(entry));
    }
  } else {
    entries = std::move(given);
  }

  int lastAccount = -1;
  for (qsizetype e = 0; e < entries.size(); ++e) {
    const JournalEntry& entry = entries.at(e);
    const qint64 day = entry.date.toJulianDay();
    for (qsizetype l = 0; l < entry.lines.size(); ++l) {
      const JournalLine& line = entry.lines.at(l);
      // Consecutive lines often name the same account.
      if (lastAccount < 0 || accounts[lastAccount].code != line.account) {
        const auto found = byCode.constFind(line.account);
        if (found != byCode.constEnd()) {
          lastAccount = *found;
        } else {
          lastAccount = static_cast<int>(accounts.size());
          byCode.insert(line.account, lastAccount);
          Account account;
          account.code = line.account;
          if (const auto chart = KosovoChart::byCode(line.account)) account.chartClass = chart->accountClass;
          account.debitNormal = isDebitNormal(account.chartClass.value_or(AccountClass::asset));
          accounts.push_back(std::move(account));
        }
      }
      Account& account = accounts[lastAccount];
      account.allTime = cents(account.allTime + line.debit - line.credit);
      double debitCents = 0;
      double creditCents = 0;
      if (account.exact) {
        account.volume += std::abs(line.debit) + std::abs(line.credit);
        account.exact = isWholeCents(line.debit, debitCents) && isWholeCents(line.credit, creditCents) &&
                        account.volume < kExactLimit;
      }
      if (!account.postings.empty() && account.postings.back().day > day) account.inJournalOrder = false;
      account.postings.push_back({day, account.exact ? static_cast<qint64>(debitCents - creditCents) : 0,
                                  static_cast<quint32>(e), static_cast<quint32>(l)});
    }
  }

  for (Account& account : accounts) {
    if (!account.inJournalOrder) {
      std::stable_sort(account.postings.begin(), account.postings.end(),
                       [](const Posting& a, const Posting& b) { return a.day < b.day; });
    }
    if (!account.exact) continue;
    account.prefix.resize(account.postings.size() + 1);
    account.prefix[0] = 0;
    for (std::size_t i = 0; i < account.postings.size(); ++i) {
      account.prefix[i + 1] = account.prefix[i] + account.postings[i].cents;
    }
  }
}

double Balances::Index::sumLineByLine(const Account& account, std::size_t first, std::size_t last) const {
  std::vector<Posting> inOrder(account.postings.begin() + first, account.postings.begin() + last);
  if (!account.inJournalOrder) {
    std::sort(inOrder.begin(), inOrder.end(),
              [](const Posting& a, const Posting& b) { return a.position() < b.position(); });
  }
  double running = 0.0;
  for (const Posting& posting : inOrder) {
    const JournalLine& line = entries.at(posting.entry).lines.at(posting.line);
    running = cents(running + line.debit - line.credit);
  }
  return running;
}

Balances::Balances() : Balances(QList<JournalEntry>{}) {}

Balances::Balances(QList<JournalEntry> entries) : index_(std::make_shared<const Index>(std::move(entries))) {}

const QList<JournalEntry>& Balances::entries() const { return index_->entries; }

std::vector<Balances::Sum> Balances::sums(std::optional<QDate> from, std::optional<QDate> to) const {
  const auto& accounts = index_->accounts;
  std::vector<Sum> result;
  result.reserve(accounts.size());
  if (!from && !to) {
    for (std::size_t a = 0; a < accounts.size(); ++a) result.push_back({static_cast<int>(a), accounts[a].allTime});
    return result;
  }

  const qint64 firstDay = from ? from->toJulianDay() : std::numeric_limits<qint64>::min();
  const qint64 lastDay = to ? to->toJulianDay() : std::numeric_limits<qint64>::max();
  std::vector<std::pair<quint64, Sum>> found;
  for (std::size_t a = 0; a < accounts.size(); ++a) {
    const Index::Account& account = accounts[a];
    const auto& postings = account.postings;
    const auto begin = std::lower_bound(postings.begin(), postings.end(), firstDay,
                                        [](const Index::Posting& p, qint64 day) { return p.day < day; });
    const auto end = std::upper_bound(begin, postings.end(), lastDay,
                                      [](qint64 day, const Index::Posting& p) { return day < p.day; });
    if (begin == end) continue;
    const auto first = static_cast<std::size_t>(begin - postings.begin());
    const auto last = static_cast<std::size_t>(end - postings.begin());
    const double amount = account.exact ? static_cast<double>(account.prefix[last] - account.prefix[first]) / 100
                                        : index_->sumLineByLine(account, first, last);
    quint64 firstPosition = begin->position();
    if (!account.inJournalOrder) {
      for (auto p = begin; p != end; ++p) firstPosition = std::min(firstPosition, p->position());
    }
    found.push_back({firstPosition, {static_cast<int>(a), amount}});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [position, sum] : found) result.push_back(sum);
  return result;
}

AccountAmounts Balances::net(std::optional<QDate> from, std::optional<QDate> to) const {
  std::vector<AccountAmounts::Item> items;
  for (const Sum& sum : sums(from, to)) items.push_back({index_->accounts[sum.account].code, sum.amount});
  return AccountAmounts(std::move(items));
}

double Balances::balance(const QString& code) const {
  const auto found = index_->byCode.constFind(code);
  if (found == index_->byCode.constEnd()) return 0.0;
  const Index::Account& account = index_->accounts[*found];
  return account.debitNormal ? account.allTime : -account.allTime;
}

double Balances::classTotal(AccountClass accountClass, std::optional<QDate> from, std::optional<QDate> to) const {
  const bool debitNormal = isDebitNormal(accountClass);
  double total = 0.0;
  for (const Sum& sum : sums(from, to)) {
    if (index_->accounts[sum.account].chartClass != accountClass) continue;
    total += debitNormal ? sum.amount : -sum.amount;
  }
  return cents(total);
}

}  // namespace vt
