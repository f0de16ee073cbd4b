#include "features/ledger/data/journal_entry_codec.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/data/column_values.h"
#include "platform/data/stored_day.h"

namespace vt {

namespace {

// The rows' keys are few: a scan that compares lengths first is cheaper
// than a lookup by a C string.
const Json& column(const Json& object, std::string_view name) {
  static const Json missing;
  for (const auto& [key, value] : object.get_ref<const Json::object_t&>()) {
    if (key == name) return value;
  }
  return missing;
}

// Account codes and company identifiers repeat on nearly every row, partners
// and short line texts on many: one shared QString per distinct text spares
// an allocation (and its memory) per line of a large journal. Bounded, so
// that odd data cannot grow it without end.
QString sharedText(const std::string& text) {
  thread_local std::unordered_map<std::string, QString> known;
  const auto found = known.find(text);
  if (found != known.end()) return found->second;
  QString converted = QString::fromStdString(text);
  if (known.size() < 4096) known.emplace(text, converted);
  return converted;
}

QString requiredText(const Json& object, std::string_view name, bool shared = false) {
  const Json& value = column(object, name);
  if (!value.is_string()) {
    throw std::invalid_argument("\"" + std::string(name) + "\" is not a text: " + value.dump());
  }
  const auto& text = value.get_ref<const std::string&>();
  return shared ? sharedText(text) : QString::fromStdString(text);
}

// "yyyy-MM-dd"; an invalid date for any other text.
QDate plainDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return {};
  const auto number = [&text](std::size_t from, std::size_t to) {
    int value = 0;
    for (std::size_t i = from; i < to; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const int year = number(0, 4);
  const int month = number(5, 7);
  const int day = number(8, 10);
  if (year < 0 || month < 0 || day < 0) return {};
  return QDate(year, month, day);
}

// storedDayOf, with the common date-only text read without the time zone
// lookup that dayOf makes on its way through a local date-time.
QDate dateColumn(const Json& value) {
  if (value.is_string()) {
    const QDate date = plainDate(value.get_ref<const std::string&>());
    if (date.isValid()) return date;
  }
  const auto date = storedDayOf(value);
  if (!date) throw std::invalid_argument("\"date\" is missing");
  return *date;
}

// textOf, shared as sharedText when it is a text.
QString repeatedText(const Json& value) {
  return value.is_string() ? sharedText(value.get_ref<const std::string&>()) : textOf(value);
}

std::optional<QString> optionalText(const Json& value, bool shared = false) {
  if (value.is_null()) return std::nullopt;
  return shared ? repeatedText(value) : textOf(value);
}

JournalSource sourceOf(const Json& value) {
  if (value.is_null()) return JournalSource::manual;
  if (value.is_string()) {
    const auto& name = value.get_ref<const std::string&>();
    const QLatin1StringView text(name.data(), static_cast<qsizetype>(name.size()));
    for (JournalSource source : allJournalSources()) {
      if (toName(source) == text) return source;
    }
  }
  throw std::invalid_argument("unknown source " + value.dump());
}

int numberOf(const Json& value) {
  if (value.is_null()) return 0;
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      return static_cast<int>(value.get<std::uint64_t>());
    }
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
      return static_cast<int>(number);
    }
  }
  throw std::invalid_argument("\"number\" is not an integer: " + value.dump());
}

// A debit or credit: a finite number, or 0 when left out or null (what the
// backend takes for 0 as well).
double amountOf(const Json& item, std::string_view name) {
  const Json& value = column(item, name);
  if (value.is_null()) return 0.0;
  if (!value.is_number()) throw std::invalid_argument("\"" + std::string(name) + "\" is not a number: " + value.dump());
  const double amount = value.get<double>();
  if (!std::isfinite(amount)) throw std::invalid_argument("\"" + std::string(name) + "\" is not a finite number");
  return amount;
}

// A JSON number for a line's amount; NaN and infinity have none (they would
// be written as null, which reads back as 0).
Json amountJson(const JournalEntry& entry, std::size_t index, const char* name, double amount) {
  if (!std::isfinite(amount)) {
    throw std::invalid_argument("journal entry \"" + entry.id.toStdString() + "\", line " + std::to_string(index + 1) +
                                ": the " + name + " is not a finite number");
  }
  return amount;
}

JournalLine lineOf(const Json& item, std::size_t index) {
  if (!item.is_object()) {
    throw std::invalid_argument("line " + std::to_string(index + 1) + " is not an object: " + item.dump());
  }
  try {
    return JournalLine{
        .account = requiredText(item, "account", true),
        .debit = amountOf(item, "debit"),
        .credit = amountOf(item, "credit"),
        .description = repeatedText(column(item, "description")),
        .partnerId = optionalText(column(item, "partner_id"), true),
    };
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument("line " + std::to_string(index + 1) + ": " + error.what());
  }
}

// Names the row by its identifier when it has one.
std::string rowName(const Json& row) {
  const Json& id = row.is_object() ? column(row, "id") : Json();
  return id.is_string() ? "row \"" + id.get<std::string>() + "\"" : "a row without an id";
}

}  // namespace

QString JournalEntryCodec::table() const { return QStringLiteral("journal_entries"); }

QString JournalEntryCodec::id(const JournalEntry& entry) const { return entry.id; }

QString JournalEntryCodec::companyId(const JournalEntry& entry) const { return entry.companyId; }

Json JournalEntryCodec::toRow(const JournalEntry& entry) const {
  Json lines = Json::array();
  for (std::size_t i = 0; i < static_cast<std::size_t>(entry.lines.size()); ++i) {
    const JournalLine& line = entry.lines[static_cast<qsizetype>(i)];
    lines.push_back(Json{
        {"account", toJson(line.account)},
        {"debit", amountJson(entry, i, "debit", line.debit)},
        {"credit", amountJson(entry, i, "credit", line.credit)},
        {"description", toJson(line.description)},
        {"partner_id", line.partnerId ? toJson(*line.partnerId) : Json(nullptr)},
    });
  }
  return Json{
      {"id", toJson(entry.id)},
      {"company_id", toJson(entry.companyId)},
      {"date", isoOf(entry.date)},
      {"description", toJson(entry.description)},
      {"source", toJson(toName(entry.source))},
      {"source_id", entry.sourceId ? toJson(*entry.sourceId) : Json(nullptr)},
      {"number", entry.number},
      {"lines", std::move(lines)},
  };
}

JournalEntry JournalEntryCodec::fromRow(const Json& row) const {
  try {
    if (!row.is_object()) throw std::invalid_argument("not an object");
    JournalEntry entry;
    entry.id = requiredText(row, "id");
    entry.companyId = requiredText(row, "company_id", true);
    entry.date = dateColumn(column(row, "date"));
    entry.description = textOf(column(row, "description"));
    entry.source = sourceOf(column(row, "source"));
    entry.sourceId = optionalText(column(row, "source_id"));
    entry.number = numberOf(column(row, "number"));
    const Json& lines = column(row, "lines");
    if (!lines.is_null()) {
      if (!lines.is_array()) throw std::invalid_argument("\"lines\" is not a list: " + lines.dump());
      entry.lines.reserve(static_cast<qsizetype>(lines.size()));
      for (std::size_t i = 0; i < lines.size(); ++i) entry.lines.append(lineOf(lines[i], i));
    }
    return entry;
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument("journal_entries " + rowName(row) + ": " + error.what());
  }
}

}  // namespace vt
