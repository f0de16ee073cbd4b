/*
 * Holds the tax office's unit and category lists and answers lookups in them. The units and the
 * matching of unit words come from fiscal_units, which works on UTF-8 standard strings, so this
 * code converts to and from QString around it; the categories are written out here. Each list is
 * built on the first call and then shared by reference for the rest of the program.
 */
#include "features/fiscal/domain/atk_units.h"

#include "fiscal_units.h"

namespace vt {

const QList<AtkUnit>& AtkUnits::units() {
  // Initialising a function-local static runs once even when several threads make the first call,
  // so the list needs no lock and is not changed afterwards.
  static const QList<AtkUnit> list = [] {
    QList<AtkUnit> built;
    for (const fiscal_units::Unit& unit : fiscal_units::kUnits) {
      // The length is passed along with the data, so the text needs no terminating zero. The
      // aliases arrive as one text parted by "|" and are split below.
      const QString aliases = QString::fromUtf8(unit.aliases.data(), static_cast<qsizetype>(unit.aliases.size()));
      built.append(AtkUnit{QString::fromUtf8(unit.code.data(), static_cast<qsizetype>(unit.code.size())),
                           QString::fromUtf8(unit.name.data(), static_cast<qsizetype>(unit.name.size())),
                           aliases.split(QLatin1Char('|'))});
    }
    return built;
  }();
  return list;
}

const QList<AtkCategory>& AtkUnits::categories() {
  static const QList<AtkCategory> list = [] {
    // Codes must stay in upper case and without spaces, since categoryByCode compares them exactly
    // with an upper-cased word. "TT" is also the type that couponItems gives its items, so it has
    // to remain in the list.
    const char* rows[][2] = {
        {"TT", "Të tjera"},
        {"UR", "Ushqim restoranti"},
        {"AU", "Artikuj ushqimorë"},
        {"VM", "Veshmbathje"},
        {"KO", "Kozmetikë"},
        {"AP", "Auto pjesë"},
        {"BM", "Barna mjekësore"},
        {"PM", "Pajisje medicinale"},
        {"PP", "Pemë dhe perime"},
        {"PE", "Pajisje elektronike"},
        {"PS", "Pajisje shtëpiake"},
        {"PB", "Pajisje bujqësore"},
        {"BB", "Barna bujqësore"},
        {"KB", "Karburante"},
        {"EE", "Energji elektrike"},
        {"PSE", "Pajisje speciale elektrike"},
        {"SM", "Shërbime medicinale"},
        {"SJ", "Shërbime juridike"},
        {"ST", "Shërbime tjera"},
        {"SK", "Shërbime llogaritarie"},
        {"SMK", "Shërbime mekanike"},
        {"STR", "Shërbime transporti"},
        {"PI", "Pajisje industriale"},
        {"PT", "Mjete transporti"},
        {"SEA", "Shërbime edukative-arsimore"},
        {"KS", "Klube sportive"},
        {"MN", "Material ndërtimor"},
        {"SHN", "Shërbime ndërtimore"},
        {"SDG", "Shtypi dhe dizajni grafik"},
        {"HT", "Hoteleri dhe turizëm"},
        {"SHB", "Shërbime bankare"},
        {"STI", "Shërbime të TI-së"},
        {"SHT", "Shërbime të telekomunikimit"},
        {"PBS", "Prodhim bimor dhe shtazor (lule, fara, kafshë)"},
        {"MPM", "Mishi dhe produktet e mishit"},
        {"PMI", "Mielli dhe produktet e miellit (bukë, byrek)"},
        {"PPD", "Prodhime druri"},
        {"PPH", "Prodhime hekuri"},
        {"PPP", "Prodhime plastike"},
        {"PPA", "Prodhime alumini"},
        {"PHN", "Pajisje hidraulike dhe ngrohjeje"},
        {"SHH", "Shërbime hidraulike"},
        {"SUA", "Shërbime udhëtimi dhe akomodimi"},
        {"SHZ", "Shërbime zbukurimi (floktari, bukuri)"},
        {"PJA", "Pije joalkoolike"},
        {"PAL", "Pije alkoolike"},
        {"DUH", "Duhan"},
        {"SHM", "Shërbime marketingu"},
        {"PRO", "Prodhimtari"},
        {"SFV", "Shpërndarje filmash, videosh, programesh TV"},
        {"BSH", "Blegtori dhe shpezëtari"},
        {"RPK", "Riparim i pajisjeve të komunikimit"},
        {"PTI", "Pajisje të teknologjisë informative"},
    };
    QList<AtkCategory> built;
    for (const auto& row : rows) built.append({QString::fromUtf8(row[0]), QString::fromUtf8(row[1])});
    return built;
  }();
  return list;
}

QString AtkUnits::codeFor(const QString& word) {
  return QString::fromStdString(fiscal_units::codeFor(word.toStdString()));
}

// Only the input is normalised: " ko " becomes "KO" and finds "Kozmetikë". An empty or unknown
// code gives nullopt, not the "TT" category. The result is a copy, so changing it leaves the
// shared list alone.
std::optional<AtkCategory> AtkUnits::categoryByCode(const QString& code) {
  const QString wanted = code.trimmed().toUpper();
  for (const AtkCategory& category : categories())
    if (category.code == wanted) return category;
  return std::nullopt;
}

}  // namespace vt
