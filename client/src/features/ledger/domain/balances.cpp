#include "features/ledger/domain/balances.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "features/ledger/domain/kosovo_chart.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

// While every running sum stays below this many euros, adding whole cents as
// integers gives exactly what rounding a double to cents after every line
// gives.
constexpr double kExactLimit = 1e11;

// The amount in cents when it is a whole number of them (cents(amount) ==
// amount) and small enough; none otherwise.
std::optional<qint64> wholeCents(double amount) {
  if (!(std::abs(amount) < kExactLimit)) return std::nullopt;  // also NaN
  const double scaled = amount * 100;
  const auto inCents = static_cast<qint64>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
  if (static_cast<double>(inCents) / 100 != amount) return std::nullopt;
  return inCents;
}

static_assert(static_cast<int>(JournalSource::yearClose) < 32, "a source is one bit of 32");
quint32 sourceBit(JournalSource source) { return quint32{1} << static_cast<int>(source); }

// Where an entry stands among the days: two steps a day, a year-close entry
// on the second, after every other entry of its day. A range of days covers
// the first step of its first day to the first of its last, so a close counts
// only in a range that goes on past its day: the closed year's own figures
// keep its revenue and expense, and from the next day on they are in 3200.
// A range with a first day is what happened within it, and a close, which
// only moves the result already earned, never counts there.
qint64 dayKey(const JournalEntry& entry) {
  return entry.date.toJulianDay() * 2 + (entry.source == JournalSource::yearClose ? 1 : 0);
}
bool isCloseKey(qint64 key) { return (key & 1) != 0; }
qint64 firstKey(std::optional<QDate> from) {
  return from ? from->toJulianDay() * 2 : std::numeric_limits<qint64>::min();
}
qint64 lastKey(std::optional<QDate> to) { return to ? to->toJulianDay() * 2 : std::numeric_limits<qint64>::max(); }

}  // namespace

// Every line of the journal as a posting, grouped by account; within an
// account sorted by day, equal days in journal order.
struct Balances::Index {
  struct TextKeyHash {
    std::size_t operator()(const std::pair<const QChar*, qsizetype>& key) const {
      return std::hash<const void*>()(key.first) ^ (static_cast<std::size_t>(key.second) * 0x9E3779B97F4A7C15ull);
    }
  };

  struct Posting {
    // dayKey of its entry.
    qint64 day;
    // Debit minus credit in whole cents of this posting and all before it in
    // the account; read only when the account is exact.
    qint64 running;
    quint32 entry;
    quint32 line;

    // Journal order.
    quint64 position() const { return (quint64{entry} << 32) | line; }
  };

  struct Account {
    QString code;
    // The chart's class, none for codes outside the chart.
    std::optional<AccountClass> chartClass;
    bool debitNormal = true;
    // net() without bounds at this code.
    double allTime = 0.0;
    // Every amount is whole cents and the amounts together are small enough,
    // so a range's sum is a difference of running sums, exactly what rounding
    // after every line gives; otherwise the range is summed line by line.
    bool exact = true;
    // The absolute amounts summed: a bound of every running sum in any order.
    double volume = 0.0;
    // The postings sorted by day are also in journal order.
    bool inJournalOrder = true;
    qint64 lastDay = std::numeric_limits<qint64>::min();
    // The account's postings are postings[begin, end).
    std::size_t begin = 0;
    std::size_t end = 0;
    // Which of them come from year-close entries, ascending.
    std::vector<std::size_t> closes;
  };

  QList<JournalEntry> entries;
  // One bit per source that some kept entry has.
  quint32 sources = 0;
  std::vector<Account> accounts;  // in order of first occurrence
  QHash<QString, int> byCode;
  // Lines read from the backend share one text per code (and generated lines
  // usually do too): the text's address and length find its account without
  // hashing the characters. Only while the index is built, when every line's
  // text is alive.
  std::unordered_map<std::pair<const QChar*, qsizetype>, int, TextKeyHash> byText;
  std::vector<Posting> postings;

  explicit Index(QList<JournalEntry> given);

  std::span<const Posting> postingsOf(const Account& account) const {
    return {postings.data() + account.begin, account.end - account.begin};
  }
  // The amount of one account over its postings [first, last), those of
  // year-close entries left out unless `withCloses`.
  double sum(const Account& account, std::size_t first, std::size_t last, bool withCloses = true) const;
  // How many of an account's postings [first, last) come from year-close
  // entries.
  std::size_t closesIn(const Account& account, std::size_t first, std::size_t last) const {
    const auto begin = std::lower_bound(account.closes.begin(), account.closes.end(), first);
    return static_cast<std::size_t>(std::lower_bound(begin, account.closes.end(), last) - begin);
  }

 private:
  int accountOf(const QString& code);
};

int Balances::Index::accountOf(const QString& code) {
  const std::pair<const QChar*, qsizetype> text{code.constData(), code.size()};
  if (const auto seen = byText.find(text); seen != byText.end()) return seen->second;
  const auto found = byCode.constFind(code);
  if (found != byCode.constEnd()) {
    byText.emplace(text, *found);
    return *found;
  }
  const int index = static_cast<int>(accounts.size());
  byText.emplace(text, index);
  byCode.insert(code, index);
  Account account;
  account.code = code;
  if (const auto chart = KosovoChart::byCode(code)) account.chartClass = chart->accountClass;
  account.debitNormal = isDebitNormal(account.chartClass.value_or(AccountClass::asset));
  accounts.push_back(std::move(account));
  return index;
}

Balances::Index::Index(QList<JournalEntry> given) : entries(std::move(given)) {

  // The list is usually shared with the caller: read it through const access
  // only, so that it is never detached (copied).
  const QList<JournalEntry>& journal = entries;
  std::size_t lineCount = 0;
  for (const JournalEntry& entry : journal) lineCount += static_cast<std::size_t>(entry.lines.size());

  // First pass, over the lines: the account of every line and its amount in
  // cents, and the size of every account.
  struct LineOfAccount {
    int account;
    qint64 cents;
  };
  std::vector<LineOfAccount> lineAccounts;
  lineAccounts.reserve(lineCount);
  int last = -1;
  for (const JournalEntry& entry : journal) {
    sources |= sourceBit(entry.source);
    const qint64 day = dayKey(entry);
    for (const JournalLine& line : entry.lines) {
      // Consecutive lines often name the same account.
      if (last < 0 || accounts[last].code != line.account) last = accountOf(line.account);
      Account& account = accounts[last];
      ++account.end;
      qint64 amount = 0;
      if (account.exact) {
        const auto debit = wholeCents(line.debit);
        const auto credit = wholeCents(line.credit);
        account.volume += std::abs(line.debit) + std::abs(line.credit);
        account.exact = debit && credit && account.volume < kExactLimit;
        if (account.exact) amount = *debit - *credit;
      }
      lineAccounts.push_back({last, amount});
      if (day < account.lastDay) account.inJournalOrder = false;
      account.lastDay = day;
    }
  }

  byText = {};

  // Second pass, over the entries only: the postings, each account's in one
  // run.
  std::size_t offset = 0;
  for (Account& account : accounts) {
    const std::size_t size = account.end;
    account.begin = account.end = offset;
    offset += size;
  }
  postings.resize(lineCount);
  auto line = lineAccounts.cbegin();
  for (qsizetype e = 0; e < journal.size(); ++e) {
    const JournalEntry& entry = journal.at(e);
    const qint64 day = dayKey(entry);
    for (qsizetype l = 0; l < entry.lines.size(); ++l, ++line) {
      Account& account = accounts[line->account];
      postings[account.end++] = {day, line->cents, static_cast<quint32>(e), static_cast<quint32>(l)};
    }
  }

  for (Account& account : accounts) {
    const auto first = postings.begin() + static_cast<std::ptrdiff_t>(account.begin);
    const auto end = postings.begin() + static_cast<std::ptrdiff_t>(account.end);
    if (!account.inJournalOrder) {
      std::stable_sort(first, end, [](const Posting& a, const Posting& b) { return a.day < b.day; });
    }
    if (sources & sourceBit(JournalSource::yearClose)) {
      for (auto p = first; p != end; ++p)
        if (isCloseKey(p->day)) account.closes.push_back(static_cast<std::size_t>(p - first));
    }
    if (account.exact) {
      qint64 running = 0;
      for (auto p = first; p != end; ++p) {
        running += p->running;
        p->running = running;
      }
      account.allTime = static_cast<double>(running) / 100;
    } else {
      account.allTime = sum(account, 0, account.end - account.begin);
    }
  }
}

double Balances::Index::sum(const Account& account, std::size_t first, std::size_t last, bool withCloses) const {
  const std::span<const Posting> all = postingsOf(account);
  if (account.exact) {
    const auto runningAt = [&](std::size_t at) { return at == 0 ? 0 : all[at - 1].running; };
    qint64 total = all[last - 1].running - runningAt(first);
    if (!withCloses) {
      for (auto c = std::lower_bound(account.closes.begin(), account.closes.end(), first);
           c != account.closes.end() && *c < last; ++c)
        total -= all[*c].running - runningAt(*c);
    }
    return static_cast<double>(total) / 100;
  }
  // Line by line in journal order, rounding after every line.
  std::vector<Posting> inOrder(all.begin() + static_cast<std::ptrdiff_t>(first),
                               all.begin() + static_cast<std::ptrdiff_t>(last));
  if (!account.inJournalOrder) {
    std::sort(inOrder.begin(), inOrder.end(),
              [](const Posting& a, const Posting& b) { return a.position() < b.position(); });
  }
  double running = 0.0;
  for (const Posting& posting : inOrder) {
    if (!withCloses && isCloseKey(posting.day)) continue;
    const JournalLine& line = entries.at(posting.entry).lines.at(posting.line);
    running = cents(running + line.debit - line.credit);
  }
  return running;
}

Balances::Balances() : Balances(QList<JournalEntry>{}) {}

Balances::Balances(QList<JournalEntry> entries) : index_(std::make_shared<const Index>(std::move(entries))) {}

const QList<JournalEntry>& Balances::entries() const { return index_->entries; }

bool Balances::holds(JournalSource source) const { return (index_->sources & sourceBit(source)) != 0; }

std::vector<Balances::Sum> Balances::sums(std::optional<QDate> from, std::optional<QDate> to) const {
  const auto& accounts = index_->accounts;
  std::vector<Sum> result;
  result.reserve(accounts.size());
  if (!from && !to) {
    for (std::size_t a = 0; a < accounts.size(); ++a) result.push_back({static_cast<int>(a), accounts[a].allTime});
    return result;
  }

  const qint64 firstDay = firstKey(from);
  const qint64 lastDay = lastKey(to);
  // Codes are listed in the order they first occur within the period.
  std::vector<std::pair<quint64, Sum>> found;
  for (std::size_t a = 0; a < accounts.size(); ++a) {
    const Index::Account& account = accounts[a];
    const std::span<const Index::Posting> postings = index_->postingsOf(account);
    const auto begin = std::lower_bound(postings.begin(), postings.end(), firstDay,
                                        [](const Index::Posting& p, qint64 day) { return p.day < day; });
    const auto end = std::upper_bound(begin, postings.end(), lastDay,
                                      [](qint64 day, const Index::Posting& p) { return day < p.day; });
    const auto first = static_cast<std::size_t>(begin - postings.begin());
    const auto last = static_cast<std::size_t>(end - postings.begin());
    const bool withCloses = !from;
    if (last - first == (withCloses ? 0 : index_->closesIn(account, first, last))) continue;
    const auto counted = [withCloses](const Index::Posting& p) { return withCloses || !isCloseKey(p.day); };
    quint64 firstPosition = std::numeric_limits<quint64>::max();
    for (auto p = begin; p != end; ++p) {
      if (!counted(*p)) continue;
      firstPosition = std::min(firstPosition, p->position());
      if (account.inJournalOrder) break;
    }
    const double amount = index_->sum(account, first, last, withCloses);
    found.push_back({firstPosition, {static_cast<int>(a), amount}});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [position, sum] : found) result.push_back(sum);
  return result;
}

std::vector<AccountAmounts::Item> Balances::netItems(std::optional<QDate> from, std::optional<QDate> to) const {
  const std::vector<Sum> found = sums(from, to);
  std::vector<AccountAmounts::Item> items;
  items.reserve(found.size());
  for (const Sum& sum : found) items.push_back({index_->accounts[sum.account].code, sum.amount});
  return items;
}

AccountAmounts Balances::net(std::optional<QDate> from, std::optional<QDate> to) const {
  return AccountAmounts(netItems(from, to));
}

double Balances::balance(const QString& code) const {
  const auto found = index_->byCode.constFind(code);
  if (found == index_->byCode.constEnd()) return 0.0;
  const Index::Account& account = index_->accounts[*found];
  return account.debitNormal ? account.allTime : -account.allTime;
}

double Balances::debits(const QString& code, std::optional<QDate> from, std::optional<QDate> to) const {
  const auto found = index_->byCode.constFind(code);
  if (found == index_->byCode.constEnd()) return 0.0;
  const Index::Account& account = index_->accounts[*found];
  const std::span<const Index::Posting> postings = index_->postingsOf(account);
  const qint64 firstDay = firstKey(from);
  const qint64 lastDay = lastKey(to);
  const auto begin = std::lower_bound(postings.begin(), postings.end(), firstDay,
                                      [](const Index::Posting& p, qint64 day) { return p.day < day; });
  const auto end = std::upper_bound(begin, postings.end(), lastDay,
                                    [](qint64 day, const Index::Posting& p) { return day < p.day; });
  std::vector<Index::Posting> inOrder;
  std::span<const Index::Posting> range(begin, end);
  if (!account.inJournalOrder) {
    inOrder.assign(begin, end);
    std::sort(inOrder.begin(), inOrder.end(),
              [](const Index::Posting& a, const Index::Posting& b) { return a.position() < b.position(); });
    range = inOrder;
  }
  double total = 0.0;
  for (const Index::Posting& posting : range) {
    if (from && isCloseKey(posting.day)) continue;
    total += index_->entries.at(posting.entry).lines.at(posting.line).debit;
  }
  return cents(total);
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
