#include "features/fiscal/domain/atk_units.h"

#include <QRegularExpression>

namespace vt {
namespace {

AtkUnit unit(const char* code, const char* name, std::initializer_list<const char*> aliases) {
  QStringList words;
  for (const char* alias : aliases) words << QString::fromUtf8(alias);
  return AtkUnit{QString::fromUtf8(code), QString::fromUtf8(name), words};
}

}  // namespace

const QList<AtkUnit>& AtkUnits::units() {
  static const QList<AtkUnit> list{
      unit("EA", "Një (njësi)", {"ea", "njësi", "njesi", "each"}),
      unit("CP", "Copë", {"copë", "cope", "cop", "c", "pcs", "pc", "kom", "komad", "piece"}),
      unit("LTR", "Litër", {"l", "litër", "liter", "litra", "ltr", "lit"}),
      unit("SEC", "Sekondë", {"s", "sek", "sekondë", "sekonde"}),
      unit("MIN", "Minutë", {"min", "minutë", "minute", "minuta"}),
      unit("HUR", "Orë", {"h", "orë", "ore", "hour", "ora", "sat"}),
      unit("DAY", "Ditë", {"ditë", "dite", "day", "dan", "d"}),
      unit("MON", "Muaj", {"muaj", "month", "mesec"}),
      unit("ANN", "Vit", {"vit", "vite", "year", "godina"}),
      unit("KGB", "Kilogram bruto", {"kg bruto", "kgb"}),
      unit("KGN", "Kilogram neto", {"kg", "kilogram", "kgn", "kilogramë", "kilo"}),
      unit("TN", "Ton", {"t", "ton", "tonë"}),
      unit("GRM", "Gram", {"g", "gr", "gram", "gramë"}),
      unit("M4", "Vlerë monetare", {"€", "eur", "euro", "vlerë"}),
      unit("UDH", "Udhëtim", {"udhëtim", "udhetim", "rrugë", "rruge", "trip"}),
      unit("KMT", "Kilometër", {"km", "kilometër", "kilometer"}),
      unit("LM", "Metër linear", {"m", "metër", "meter", "metra", "ml", "lm"}),
      unit("MTS", "Metër katror", {"m2", "m²", "metër katror", "mts"}),
      unit("MTV", "Metër kub", {"m3", "m³", "metër kub", "mtv"}),
      unit("MSK", "m/s²", {"m/s2"}),
      unit("KWH", "kWh", {"kwh", "kw"}),
      unit("NFJ", "Numri i fjalëve", {"fjalë", "fjale", "word"}),
      unit("NFQ", "Numri i faqeve", {"faqe", "page"}),
      unit("PRQ", "Përqindje", {"%", "përqind", "perqind", "pct"}),
      unit("DP", "Ditë pune", {"ditë pune", "dite pune"}),
      unit("OP", "Orë pune", {"orë pune", "ore pune"}),
      unit("PRD", "Përdorim", {"përdorim", "perdorim", "use"}),
      unit("PAL", "Palë", {"palë", "pale", "pair", "par"}),
      unit("XBX", "Kuti", {"kuti", "box", "kutia", "arkë"}),
      unit("PK", "Pako", {"pako", "pak", "paketë", "pakete", "pack", "thes"}),
      unit("SET", "Set", {"set", "komplet"}),
  };
  return list;
}

const QList<AtkCategory>& AtkUnits::categories() {
  static const QList<AtkCategory> list = [] {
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
  const QString t = word.trimmed().toLower();
  const QString fallback = QStringLiteral("CP");
  if (t.isEmpty()) return fallback;
  const QString upper = t.toUpper();
  for (const AtkUnit& unit : units())
    if (unit.code == upper) return unit.code;
  for (const AtkUnit& unit : units())
    if (unit.aliases.contains(t) || unit.name.toLower() == t) return unit.code;
  static const QRegularExpression separators(QStringLiteral("[\\s/.,()]+"));
  const QString first = t.split(separators).value(0);
  if (first == t) return fallback;
  const QString firstUpper = first.toUpper();
  for (const AtkUnit& unit : units())
    if (unit.aliases.contains(first) || unit.code == firstUpper) return unit.code;
  return fallback;
}

std::optional<AtkCategory> AtkUnits::categoryByCode(const QString& code) {
  const QString wanted = code.trimmed().toUpper();
  for (const AtkCategory& category : categories())
    if (category.code == wanted) return category;
  return std::nullopt;
}

}  // namespace vt
