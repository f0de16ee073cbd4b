/*
 * Turns a price table compiled into the program into a list of sellable items. One pass numbers
 * the rows, drops those whose name is on an exclusion list and builds an Item from each of the
 * others. The number comes from the row's place in the table, so ids and codes hang on the table's
 * order, not on what ends up in the result. Nothing is kept between calls.
 */
#include "features/pos/domain/starter_menu.h"

#include <QSet>
#include <cmath>

#include "features/demo/domain/demo_seed.h"

namespace vt {

namespace {

// `gross` is the price with VAT included, which netOf() takes out again. The strings are UTF-8
// literals, decoded with QString::fromUtf8 so that letters such as ë and ç stay whole.
struct MenuRow {
  const char* category;
  const char* name;
  double gross;
  const char* station;
};

// Row order is part of the data: a row added in the middle shifts the position, and so the code,
// of each row after it, while a row added at the end leaves the earlier ones alone.
const MenuRow kRows[] = {
    {"Kafe", "Espresso", 0.80, "bar"},
    {"Kafe", "Makiato e vogël", 1.00, "bar"},
    {"Kafe", "Makiato e madhe", 1.30, "bar"},
    {"Kafe", "Kapuçino", 1.50, "bar"},
    {"Kafe", "Latte", 1.80, "bar"},
    {"Kafe", "Kafe turke", 1.00, "bar"},
    {"Kafe", "Nescafe", 1.50, "bar"},
    {"Kafe", "Çokollatë e ngrohtë", 1.80, "bar"},
    {"Kafe", "Çaj", 1.00, "bar"},
    {"Kafe", "Çaj mali", 1.20, "bar"},
    {"Pije freskuese", "Ujë 0,5 L", 0.80, "bar"},
    {"Pije freskuese", "Ujë mineral", 1.00, "bar"},
    {"Pije freskuese", "Coca-Cola", 1.50, "bar"},
    {"Pije freskuese", "Fanta", 1.50, "bar"},
    {"Pije freskuese", "Sprite", 1.50, "bar"},
    {"Pije freskuese", "Schweppes", 1.50, "bar"},
    {"Pije freskuese", "Ice Tea", 1.50, "bar"},
    {"Pije freskuese", "Red Bull", 2.50, "bar"},
    {"Pije freskuese", "Limonadë", 2.00, "bar"},
    {"Lëngje", "Lëng portokalli", 1.50, "bar"},
    {"Lëngje", "Lëng molle", 1.50, "bar"},
    {"Lëngje", "Portokall i shtrydhur", 2.50, "bar"},
    {"Lëngje", "Smoothie", 3.00, "bar"},
    {"Alkool", "Birrë Peja 0,5 L", 2.00, "bar"},
    {"Alkool", "Birrë Peja 0,33 L", 1.50, "bar"},
    {"Alkool", "Heineken", 2.50, "bar"},
    {"Alkool", "Verë e kuqe (gotë)", 2.50, "bar"},
    {"Alkool", "Verë e bardhë (gotë)", 2.50, "bar"},
    {"Alkool", "Raki", 1.50, "bar"},
    {"Alkool", "Whisky", 3.50, "bar"},
    {"Alkool", "Aperol Spritz", 5.00, "bar"},
    {"Mëngjes", "Mëngjes tradicional", 4.00, "kitchen"},
    {"Mëngjes", "Omëletë", 3.00, "kitchen"},
    {"Mëngjes", "Vezë me sallam", 3.00, "kitchen"},
    {"Mëngjes", "Kroasan", 1.20, "kitchen"},
    {"Mëngjes", "Pite me spinaq", 1.50, "kitchen"},
    {"Mëngjes", "Flija (porcion)", 4.00, "kitchen"},
    {"Pica", "Pica Margarita", 4.50, "kitchen"},
    {"Pica", "Pica Capricciosa", 5.50, "kitchen"},
    {"Pica", "Pica Proshuto", 5.50, "kitchen"},
    {"Pica", "Pica Kuatro Stagioni", 6.00, "kitchen"},
    {"Pica", "Pica Vegjetariane", 5.00, "kitchen"},
    {"Burger & sanduiç", "Hamburger", 3.50, "kitchen"},
    {"Burger & sanduiç", "Cheeseburger", 4.00, "kitchen"},
    {"Burger & sanduiç", "Sanduiç pule", 3.00, "kitchen"},
    {"Burger & sanduiç", "Tost", 2.00, "kitchen"},
    {"Burger & sanduiç", "Patate të skuqura", 1.50, "kitchen"},
    {"Grill", "Qebapa (10 copë)", 4.00, "kitchen"},
    {"Grill", "Pleskavicë", 4.50, "kitchen"},
    {"Grill", "Bërxollë viçi", 9.00, "kitchen"},
    {"Grill", "Fileto pule", 6.00, "kitchen"},
    {"Grill", "Pjatë e përzier", 12.00, "kitchen"},
    {"Grill", "Tavë kosi", 6.00, "kitchen"},
    {"Grill", "Pastë Bolonjeze", 5.50, "kitchen"},
    {"Grill", "Risoto me kërpudha", 6.00, "kitchen"},
    {"Sallata", "Sallatë shope", 2.50, "kitchen"},
    {"Sallata", "Sallatë greke", 3.00, "kitchen"},
    {"Sallata", "Sallatë cezar", 4.50, "kitchen"},
    {"Sallata", "Sallatë me ton", 4.50, "kitchen"},
    {"Ëmbëlsira", "Trileçe", 2.00, "kitchen"},
    {"Ëmbëlsira", "Tiramisu", 2.50, "kitchen"},
    {"Ëmbëlsira", "Bakllava", 2.00, "kitchen"},
    {"Ëmbëlsira", "Palaçinka me Nutella", 2.50, "kitchen"},
    {"Ëmbëlsira", "Akullore (3 topa)", 2.00, "kitchen"},
    {"Ëmbëlsira", "Cheesecake", 3.00, "kitchen"},
};

// Names are matched whole, apart from letter case: "Çaj" drops the row "Çaj" but leaves "Çaj
// mali". Renaming a row above without its entry here brings that row back into the result.
const char* const kExcluded[] = {"Espresso",       "Makiato",          "Kapuçino",     "Çaj",
                                 "Ujë 0,5 L",      "Coca-Cola",        "Lëng portokalli", "Pica Margarita",
                                 "Pica Capricciosa", "Sanduiç pule",   "Sallatë cezar", "Tiramisu",
                                 "Makiato e vogël", "Birrë Peja 0,5 L"};

// Takes the VAT out and rounds: 1.50 / 1.18 = 1.27118…, times 10000 rounds to 12712, giving
// 1.2712. Four decimals let the gross come back to the cent: 1.2712 × 1.18 = 1.500016.
double netOf(double gross) { return std::round(gross / 1.18 * 10000) / 10000; }

}  // namespace

QList<Item> StarterMenu::items(const std::function<QString(int)>& idFor) {
  QSet<QString> excluded;
  // Both sides of the comparison are lower-cased after decoding, so that Ç and ç count as the same
  // letter.
  for (const char* name : kExcluded) excluded.insert(QString::fromUtf8(name).trimmed().toLower());
  QList<Item> items;
  int position = 0;
  for (const MenuRow& row : kRows) {
    // Counted before the exclusion test, so a skipped row still uses up its number. The first two
    // rows are excluded, which makes "Makiato e madhe", at position 2, the first item: it gets
    // idFor(2) and the code M003.
    const int p = position++;
    const QString name = QString::fromUtf8(row.name);
    if (excluded.contains(name.toLower())) continue;
    items.append(Item{.id = idFor(p),
                      .companyId = demoTradeId,
                      .name = name,
                      .code = QStringLiteral("M%1").arg(p + 1, 3, 10, QLatin1Char('0')),
                      .unit = QStringLiteral("copë"),
                      .salePrice = netOf(row.gross),
                      .purchasePrice = 0,
                      .vatRate = VatRate::standard,
                      .isService = false,
                      .tracksStock = false,
                      .stock = 0,
                      .revenueAccount = QStringLiteral("7000"),
                      .expenseAccount = QStringLiteral("5000"),
                      .isArchived = false,
                      .category = QString::fromUtf8(row.category),
                      .station = QString::fromUtf8(row.station)});
  }
  return items;
}

}  // namespace vt
