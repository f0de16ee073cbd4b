/*
 * Maps each asset category to its stored name, yearly rate, useful life and ledger account, and
 * finds a category from a name or from free text. Exact names serve stored rows; the keyword
 * search serves imported lists. The switches have no default branch, so a new category needs its
 * own case in each of them, an entry in allAssetCategories and, if imports should find it,
 * keywords.
 */
#include "features/assets/domain/asset_category.h"

#include <QStringList>
#include <cmath>
#include <utility>

#include "features/ledger/domain/account_codes.h"

namespace vt {

const std::vector<AssetCategory>& allAssetCategories() {
  static const std::vector<AssetCategory> categories{
      AssetCategory::buildings, AssetCategory::machinery, AssetCategory::vehicles, AssetCategory::equipment,
      AssetCategory::furniture, AssetCategory::land,      AssetCategory::other,
  };
  return categories;
}

// These names are what the codec stores. After renaming one, rows saved under the old name would
// read as other.
QString toName(AssetCategory category) {
  switch (category) {
    case AssetCategory::buildings:
      return QStringLiteral("buildings");
    case AssetCategory::machinery:
      return QStringLiteral("machinery");
    case AssetCategory::vehicles:
      return QStringLiteral("vehicles");
    case AssetCategory::equipment:
      return QStringLiteral("equipment");
    case AssetCategory::furniture:
      return QStringLiteral("furniture");
    case AssetCategory::land:
      return QStringLiteral("land");
    case AssetCategory::other:
      return QStringLiteral("other");
  }
  return {};
}

std::optional<AssetCategory> assetCategoryFromName(const QString& name) {
  // Searches the list rather than the enum, so a category left out of allAssetCategories would
  // never be found by name. The comparison is case-sensitive.
  for (AssetCategory category : allAssetCategories()) {
    if (toName(category) == name) return category;
  }
  return std::nullopt;
}

double rate(AssetCategory category) {
  switch (category) {
    case AssetCategory::buildings:
      return 0.05;
    case AssetCategory::machinery:
      return 0.10;
    case AssetCategory::vehicles:
    case AssetCategory::equipment:
    case AssetCategory::furniture:
    case AssetCategory::other:
      return 0.20;
    case AssetCategory::land:
      return 0.0;
  }
  return 0.0;
}

int years(AssetCategory category) {
  const double r = rate(category);
  // Land has rate 0 and must not reach the division. Rounding, rather than a plain cast, keeps a
  // quotient just below a whole number from losing a year.
  return r == 0.0 ? 0 : static_cast<int>(std::round(1.0 / r));
}

QString account(AssetCategory category) {
  switch (category) {
    case AssetCategory::buildings:
      return accounts::kLandAndBuildings;
    case AssetCategory::machinery:
    case AssetCategory::other:
      return accounts::kMachinery;
    case AssetCategory::vehicles:
      return accounts::kVehicles;
    case AssetCategory::equipment:
    case AssetCategory::furniture:
      return accounts::kOfficeEquipment;
    case AssetCategory::land:
      return accounts::kLandAndBuildings;
  }
  return {};
}

// A missing name and an unknown one end alike in other, so a row with an odd category can still be
// loaded.
AssetCategory parseAssetCategory(const std::optional<QString>& name) {
  if (!name) return AssetCategory::other;
  return assetCategoryFromName(*name).value_or(AssetCategory::other);
}

AssetCategory guessAssetCategory(const QString& text) {
  // Tested group by group in this order: the first group with any keyword
  // anywhere in the text wins, so "pajisje te renda" is machinery before
  // "pajisje" can make it equipment.
  static const std::vector<std::pair<AssetCategory, QStringList>> groups{
      {AssetCategory::land, {"toka", "tokë", "truall", "land", "zemlj"}},
      {AssetCategory::buildings, {"ndert", "ndërt", "objekt", "lokal", "building", "zgrad", "hal"}},
      {AssetCategory::machinery,
       {"makineri", "machine", "mašin", "masin", "pajisje te renda", "linje", "line prod"}},
      {AssetCategory::vehicles,
       {"vetur", "automjet", "kamion", "furgon", "transit", "vehicle", "vozil", "car", "auto"}},
      {AssetCategory::equipment,
       {"laptop", "kompjuter", "computer", "računar", "racunar", "printer", "server", "telefon", "monitor",
        "pajisje", "equipment", "oprema"}},
      {AssetCategory::furniture, {"mobil", "tavolin", "karrige", "furniture", "namešt", "namest", "raft"}},
  };
  // The keywords are lower case, so the text has to be as well; a new keyword with a capital would
  // never match.
  const QString lower = text.toLower();
  for (const auto& [category, keywords] : groups) {
    for (const QString& keyword : keywords) {
      // Matches inside words too: "lokal" finds "Lokali" and "kamion" finds "Kamionetë". Before
      // adding a short keyword, check which names of later groups it would catch.
      if (lower.contains(keyword)) return category;
    }
  }
  return AssetCategory::other;
}

}  // namespace vt
