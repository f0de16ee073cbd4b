/*
 * Supplies the partners and the item catalogue of both demonstration companies. Small builders
 * fill in what a kind of row has in common, and partners() and items() each build their list once
 * and hand out the same one by reference. The demonstration invoices refer to these ids and repeat
 * names and prices, so a change here has to be made there too.
 */
#include "features/demo/domain/demo_seed.h"
#include "features/ledger/domain/account_codes.h"

namespace vt {

namespace {

// Texts go through fromUtf8 because the names hold letters outside ASCII. An empty number stands
// for a partner that has none.
Partner partner(const char* id, const QString& companyId, const char* name, PartnerKind kind, const char* nui,
                const char* vatNumber, const char* city, bool isIndividual = false) {
  return Partner{.id = QString::fromUtf8(id),
                 .companyId = companyId,
                 .name = QString::fromUtf8(name),
                 .kind = kind,
                 .nui = QString::fromUtf8(nui),
                 .vatNumber = QString::fromUtf8(vatNumber),
                 .city = QString::fromUtf8(city),
                 .isIndividual = isIndividual};
}

// A café menu item: the net price is the menu's gross price without the
// standard 18 %, kept to four decimals.
Item cafeItem(int position, const char* name, double netPrice, const char* category, const char* station) {
  // The position gives both the id and the code, so it must be unique: 7 becomes i-cafe-7 and C07.
  // Espresso at 0.5085 net is 0.60 with VAT; rounding to two decimals, 0.51, would also give 0.60,
  // but Makiato's 0.678 would become 0.68 and still has to reach 0.80. An empty station names no
  // place of preparation.
  return Item{.id = QStringLiteral("i-cafe-%1").arg(position),
              .companyId = demoTradeId,
              .name = QString::fromUtf8(name),
              .code = QStringLiteral("C%1").arg(position, 2, 10, QLatin1Char('0')),
              .salePrice = netPrice,
              .category = QString::fromUtf8(category),
              .station = QString::fromUtf8(station)};
}

// Goods are the items here that track stock, so they carry an opening quantity and a purchase
// price. Both prices are without VAT, and the category is the same for each of them.
Item good(const char* id, const char* code, const char* name, const char* unit, double salePrice,
          double purchasePrice, VatRate vatRate, double stock) {
  return Item{.id = QString::fromUtf8(id),
              .companyId = demoTradeId,
              .name = QString::fromUtf8(name),
              .code = QString::fromUtf8(code),
              .unit = QString::fromUtf8(unit),
              .salePrice = salePrice,
              .purchasePrice = purchasePrice,
              .vatRate = vatRate,
              .tracksStock = true,
              .stock = stock,
              .category = QStringLiteral("Ushqimore")};
}

// Services have no stock, code or purchase price, and they set their own revenue and expense
// accounts instead of the defaults of Item. The company is a parameter because both companies sell
// services.
Item service(const char* id, const QString& companyId, const char* name, const char* unit, double salePrice,
             VatRate vatRate, const char* category) {
  return Item{.id = QString::fromUtf8(id),
              .companyId = companyId,
              .name = QString::fromUtf8(name),
              .unit = QString::fromUtf8(unit),
              .salePrice = salePrice,
              .vatRate = vatRate,
              .isService = true,
              .revenueAccount = accounts::kServiceRevenue,
              .expenseAccount = accounts::kCostOfGoodsSold,
              .category = QString::fromUtf8(category)};
}

}  // namespace

// The landlord is an individual and has neither a business nor a VAT number; two customers of the
// consulting company have a business number but no VAT number.
const QList<Partner>& DemoSeed::partners() {
  static const QList<Partner> list{
      partner("p-grup", demoTradeId, "Demo Grup", PartnerKind::customer, "810111222", "330111222", "Pejë"),
      partner("p-market", demoTradeId, "Demo Market", PartnerKind::customer, "810333444", "330333444", "Prishtinë"),
      partner("p-furnitor", demoTradeId, "Demo Furnitor", PartnerKind::supplier, "810555666", "330555666", "Pejë"),
      partner("p-energji", demoTradeId, "Demo Energji", PartnerKind::supplier, "810777888", "330777888", "Prishtinë"),
      partner("p-telekom", demoTradeId, "Demo Telekom", PartnerKind::supplier, "810999000", "330999000", "Prishtinë"),
      partner("p-qira", demoTradeId, "Agron Shembulli (qiradhënës)", PartnerKind::supplier, "", "", "Prishtinë", true),
      partner("p-dc1", demoConsultingId, "Komuna Shembull", PartnerKind::customer, "800100200", "", "Prizren"),
      partner("p-dc2", demoConsultingId, "Demo Media", PartnerKind::customer, "810222333", "", "Prishtinë"),
  };
  return list;
}

const QList<Item>& DemoSeed::items() {
  // The lambda runs on the first call, so the list can be extended and given barcodes before it
  // becomes constant.
  static const QList<Item> list = [] {
    QList<Item> built{
      cafeItem(0, "Espresso", 0.5085, "Kafe", "bar"),
      cafeItem(1, "Makiato", 0.678, "Kafe", "bar"),
      cafeItem(2, "Kapuçino", 1.0169, "Kafe", "bar"),
      cafeItem(3, "Çaj", 0.5932, "Kafe", "bar"),
      cafeItem(4, "Ujë 0,5 L", 0.4237, "Pije freskuese", ""),
      cafeItem(5, "Coca-Cola", 1.0169, "Pije freskuese", ""),
      cafeItem(6, "Lëng portokalli", 1.2712, "Lëngje", "bar"),
      cafeItem(7, "Birrë Peja", 1.2712, "Alkool", ""),
      cafeItem(8, "Pica Margarita", 3.8136, "Pica", "kitchen"),
      cafeItem(9, "Pica Capricciosa", 4.661, "Pica", "kitchen"),
      cafeItem(10, "Sanduiç pule", 2.5424, "Burger & sanduiç", "kitchen"),
      cafeItem(11, "Sallatë cezar", 3.3898, "Sallata", "kitchen"),
      cafeItem(12, "Tiramisu", 2.1186, "Ëmbëlsira", "kitchen"),
      cafeItem(13, "Trileçe", 1.6949, "Ëmbëlsira", "kitchen"),
      good("i-1", "VU-1", "Vaj ulliri 1 L", "copë", 6.5, 4.2, VatRate::standard, 320),
      good("i-2", "MI-25", "Miell 25 kg", "thes", 14, 10.5, VatRate::reduced, 80),
      service("i-3", demoTradeId, "Transport", "rrugë", 25, VatRate::standard, "Shërbime"),
      service("i-4", demoConsultingId, "Konsulencë (orë)", "orë", 40, VatRate::exempt, ""),
      service("i-5", demoConsultingId, "Studim fizibiliteti", "copë", 1500, VatRate::exempt, ""),
    };
    // The menu items are added before the barcodes are set, so the loop below runs over them as
    // well; it changes just the item with the id i-1.
    built += menuItems();
    // The oil is scanned by the bottle and by the box of twelve.
    for (Item& item : built)
      if (item.id == QStringLiteral("i-1"))
        item.barcodes = {{QStringLiteral("3830001234567"), 1}, {QStringLiteral("3830001234574"), 12}};
    // Each barcode carries the number of units it stands for: scanning the box counts as 12
    // bottles, which at 6.5 come to 78 without VAT.
    return built;
  }();
  return list;
}

// Returns an empty list whatever the day, so it adds no goods of its own to the catalogue above.
QList<Item> DemoSeed::tillGoods(const QDate& /*today*/) { return {}; }

}  // namespace vt
