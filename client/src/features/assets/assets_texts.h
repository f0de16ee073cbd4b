/*
 * Holds the wording of the asset pages as compile-time constants, each with its English, Albanian
 * and Serbian text in that order. The module registration uses the first group for menus, tab and
 * page titles; the second serves the register page and its import. Some texts are fragments with a
 * space at one end, meant to be joined to a value.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The interface texts of the fixed assets: English, Albanian, Serbian.
namespace vt::assets_texts {

inline constexpr InlineText depreciation{"Depreciation", "Zhvlerësimi", "Amortizacija"};
inline constexpr InlineText depreciationSubtitle{
    "Straight-line depreciation, posted monthly.",
    "Zhvlerësim linear, regjistruar çdo muaj.",
    "Linearna amortizacija, knjižena mesečno."};
inline constexpr InlineText fixedAssets{"Fixed assets", "Asetet", "Osnovna sredstva"};
// Separate from fixedAssets because the Albanian wording differs; the English and Serbian texts
// are equal.
inline constexpr InlineText fixedAssetsTab{"Fixed assets", "Mjetet themelore", "Osnovna sredstva"};

}  // namespace vt::assets_texts

// The register page.
namespace vt::assets_texts {

inline constexpr InlineText importList{"Import list", "Importo listën", "Uvezi listu"};
// The trailing space in each language separates the text from what is appended to it.
inline constexpr InlineText postDepreciationFor{"Post depreciation for ", "Regjistro zhvlerësimin për ",
                                                "Proknjiži amortizaciju za "};
inline constexpr InlineText newAsset{"New asset", "Aset i ri", "Novo sredstvo"};
inline constexpr InlineText depreciationPosted{"Depreciation posted", "Zhvlerësimi u regjistrua",
                                               "Amortizacija proknjižena"};
// Promises posting up to last month, not the current one; the wording has to change if the
// automatic run's range does.
inline constexpr InlineText postsItself{
    "Depreciation is posted on its own for every month up to last month; the button below only forces it.",
    "Zhvlerësimi regjistrohet vetë për çdo muaj deri në muajin e kaluar; butoni vetëm e detyron.",
    "Amortizacija se knjiži sama za svaki mesec do prošlog meseca; dugme je samo ubrzava."};
inline constexpr InlineText noAssets{"No fixed assets yet", "Ende asnjë aset", "Još nema osnovnih sredstava"};
inline constexpr InlineText cost{"Cost", "Kosto", "Nabavna vrednost"};
inline constexpr InlineText usefulLife{"Useful life (years)", "Jetëgjatësia (vite)", "Vek trajanja (godine)"};
// Begins with a space, so a number can stand directly before it: 20 gives "20 % a year".
inline constexpr InlineText percentAYear{" % a year", " % në vit", " % godišnje"};
inline constexpr InlineText monthly{"Monthly", "Mujore", "Mesečno"};
inline constexpr InlineText account{"Account", "Llogaria", "Konto"};
inline constexpr InlineText accumulated{"Accumulated", "Akumuluar", "Akumulirano"};
inline constexpr InlineText name{"Name", "Emri", "Naziv"};
inline constexpr InlineText purchaseDate{"Purchase date", "Data e blerjes", "Datum nabavke"};
inline constexpr InlineText category{"Category", "Kategoria", "Kategorija"};
inline constexpr InlineText ratesNote{
    "Rates of Law 06/L-105 on corporate income tax, straight-line: buildings 5 %, plant and machinery 10 %, "
    "vehicles, computers, equipment and furniture 20 %; land is not depreciated. Picking a category sets the useful "
    "life; you may still change it.",
    "Normat e Ligjit 06/L-105 për tatimin në të ardhurat e korporatave, metoda lineare: ndërtesat 5 %, makineritë "
    "dhe impiantet 10 %, automjetet, kompjuterët, pajisjet dhe mobiljet 20 %; toka nuk zhvlerësohet. Zgjedhja e "
    "kategorisë cakton jetëgjatësinë; mund ta ndryshoni sërish.",
    "Stope Zakona 06/L-105 o porezu na dobit pravnih lica, linearno: zgrade 5 %, mašine i postrojenja 10 %, vozila, "
    "računari, oprema i nameštaj 20 %; zemljište se ne amortizuje. Izbor kategorije postavlja vek trajanja; možete "
    "ga i dalje promeniti."};
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
// This and notPosted end in a colon and a space, leaving room for the reason behind them.
inline constexpr InlineText notSaved{"Not saved: ", "Nuk u ruajt: ", "Nije sačuvano: "};
inline constexpr InlineText notPosted{"Not posted: ", "Nuk u regjistrua: ", "Nije proknjiženo: "};
inline constexpr InlineText importTitle{"Import the asset register from Excel or CSV",
                                        "Importo regjistrin e aseteve nga Excel ose CSV",
                                        "Uvezi registar osnovnih sredstava iz Excel-a ili CSV-a"};
// Describes the columns AssetImport::parse looks for, so keep the two in step. Name, purchase date
// and cost are required there; a row without a usable life or rate takes the life of its category,
// and a missing residual value counts as 0.
inline constexpr InlineText importExplanation{
    "One row per asset: name, purchase date, cost, useful life in years (or a yearly rate in %), account, residual "
    "value. Depreciation for every month since the purchase is posted on its own.",
    "Një rresht për aset: emri, data e blerjes, kostoja, jetëgjatësia në vite (ose norma vjetore në %), llogaria, "
    "vlera e mbetur. Zhvlerësimi për çdo muaj që nga blerja regjistrohet vetë.",
    "Jedan red po sredstvu: naziv, datum nabavke, nabavna vrednost, vek trajanja u godinama (ili godišnja stopa u "
    "%), konto, ostatak vrednosti. Amortizacija za svaki mesec od nabavke knjiži se sama."};
// %n marks where the count goes. The first group is the singular and the second the plural; the
// last text is the extra Serbian form for counts such as 2, 3 and 4, as in "3 reda uvezena"
// against "5 redova uvezeno".
inline constexpr CountedText rowsImported{{"%n row imported", "%n rresht u importua", "%n red uvezen"},
                                          {"%n rows imported", "%n rreshta u importuan", "%n redova uvezeno"},
                                          "%n reda uvezena"};
// Starts with a space like percentAYear, so 5 gives "5 v." or "5 g.".
inline constexpr InlineText yearsShort{" v.", " v.", " g."};

}  // namespace vt::assets_texts
