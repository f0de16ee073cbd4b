#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vt {

// Depreciation categories of the corporate income tax law, each with its
// yearly straight-line rate and default ledger account. Stored by name.
enum class AssetCategory { buildings, machinery, vehicles, equipment, furniture, land, other };

// Every category in the order of every category list.
const std::vector<AssetCategory>& allAssetCategories();

QString toName(AssetCategory category);
std::optional<AssetCategory> assetCategoryFromName(const QString& name);

// The yearly rate as a fraction (0.05 for buildings, 0 for land).
double rate(AssetCategory category);
// 1 ÷ rate rounded half away from zero; 0 when the rate is 0.
int years(AssetCategory category);
// The default ledger account code of assets of the category.
QString account(AssetCategory category);

// The category stored under exactly this name; other for any other text or
// none. Never fails.
AssetCategory parseAssetCategory(const std::optional<QString>& name);
// The category that a free text (an imported name or category) suggests, by
// keywords; other when none matches.
AssetCategory guessAssetCategory(const QString& text);

}  // namespace vt
