/*
 * Turns invoice text and page images into a draft and checks the result against what is printed.
 * The rule tests feed plain text straight to the reading functions, so they need no document file
 * and no OCR. The accuracy tests go the whole way: document bytes become words with positions, the
 * words become laid-out text, the text becomes an invoice, and its fields are compared with a
 * table of expected values. Text PDFs must match in full, while photos and scans are scored and
 * reported. The tests share constant data and keep no state between them, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "reading/document_reader.h"
#include "reading/invoice_rules.h"
#include "reading/page_layout.h"
#include "support/invoice_samples.h"

namespace vts::reading {

namespace {

// The last separator decides the style when both kinds appear: "1.234,50" and "1,234.50" both give
// 1234.5. A lone dot before exactly three digits groups thousands, so "1.150" is 1150, while
// "0.0675" with four digits after the dot stays a decimal. A currency before or after the figure
// is passed over, and text without a figure gives no value rather than zero.
TEST(InvoiceRules, PrintedAmountsAreReadInEitherStyle) {
  const std::vector<std::pair<const char*, std::optional<double>>> cases{
      {"1.234,50", 1234.5}, {"1,234.50", 1234.5}, {"1234.5", 1234.5},   {"213,58 €", 213.58},
      {"EUR 585.28", 585.28}, {"0,12", 0.12},      {"1.150", 1150.0},    {"0.0675", 0.0675},
      {"-12,50", -12.5},    {"1.234.567", 1234567.0}, {"abc", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    const auto value = parseAmount(text);
    // Ends the test at the first disagreement, because the next check dereferences the expected
    // value and that must not happen when it is empty.
    ASSERT_EQ(value.has_value(), expected.has_value()) << text;
    if (value) {
      EXPECT_NEAR(*value, *expected, 1e-9) << text;
    }
  }
}

// The parties stand side by side, so one text row carries data of both, and the rows do not match
// up: the seller's VAT number shares a row with the buyer's NUI. The seller's town follows a comma
// in the address, the buyer's follows a postcode on a row of its own. The line's description runs
// on to a second row, and the VAT rate is printed beside the totals only. The expectations of two
// tests depend on these details.
const char* const kSideBySide =
    "FATURË\n"
    "Nr. i faturës: 12/2026        Data: 01.02.2026\n"
    "\n"
    "Shitësi:                       Blerësi:\n"
    "Alfa SH.P.K.                   Beta L.L.C.\n"
    "Rr. Dardania 4, Pejë           Rr. Iliria 9\n"
    "NUI: 811000001                 10000 Prishtinë\n"
    "Nr. TVSH: 330000001            NUI: 812000002\n"
    "\n"
    "Përshkrimi          Sasia    Çmimi     Vlera\n"
    "Qira e zyrës        1        500,00    500,00\n"
    "  për shkurt\n"
    "\n"
    "Vlera pa TVSH                          500,00\n"
    "TVSH 18%                                90,00\n"
    "Gjithsej                               590,00\n"
    "Autongarkesë e TVSH-së sipas ligjit.\n";

// The same text is read twice, and the side alone decides which column becomes the partner: seller
// for a purchase, buyer for a sale.
TEST(InvoiceRules, TheSideAsksForTheSellerOrTheBuyerBlock) {
  const ReadInvoice purchase = readInvoiceText(kSideBySide, PartnerSide::seller);
  // Must stop the test when no partner was found, since the checks below dereference it.
  ASSERT_TRUE(purchase.partner);
  EXPECT_EQ(purchase.partner->name, "Alfa SH.P.K.");
  EXPECT_EQ(purchase.partner->address, "Rr. Dardania 4");
  EXPECT_EQ(purchase.partner->city, "Pejë");
  EXPECT_EQ(purchase.partner->nui, "811000001");
  EXPECT_EQ(purchase.partner->vatNumber, "330000001");

  const ReadInvoice sale = readInvoiceText(kSideBySide, PartnerSide::buyer);
  ASSERT_TRUE(sale.partner);
  EXPECT_EQ(sale.partner->name, "Beta L.L.C.");
  EXPECT_EQ(sale.partner->address, "Rr. Iliria 9");
  EXPECT_EQ(sale.partner->city, "Prishtinë");
  EXPECT_EQ(sale.partner->nui, "812000002");
  // The buyer prints no VAT number. A reader that mixed the columns would put the seller's
  // 330000001 here, from the row that also holds the buyer's NUI.
  EXPECT_EQ(sale.partner->vatNumber, "");

  // The rest does not depend on the side.
  EXPECT_EQ(sale.number, "12/2026");
  ASSERT_TRUE(sale.date);
  EXPECT_EQ(sale.date->iso(), "2026-02-01");
  EXPECT_FALSE(sale.dueDate);
  ASSERT_EQ(sale.lines.size(), 1u);
  // The indented row "për shkurt" has no figures of its own, so it continues the description above
  // instead of becoming a second line.
  EXPECT_EQ(sale.lines[0].description, "Qira e zyrës për shkurt");
  EXPECT_DOUBLE_EQ(sale.lines[0].unitPrice, 500);
  EXPECT_EQ(sale.lines[0].vatRate, "standard");  // the rate printed beside the totals
  EXPECT_EQ(sale.netTotal, 500);
  EXPECT_EQ(sale.vatTotal, 90);
  EXPECT_EQ(sale.grossTotal, 590);
  // Comes from the closing sentence about "Autongarkesë"; the reading keeps it although 90,00 of
  // VAT is printed as well.
  EXPECT_TRUE(sale.reverseCharge);
}

// Covers values that are worked out instead of copied: a due date from a number of days, and net
// prices from a column whose heading says VAT is included.
TEST(InvoiceRules, ATermInDaysGivesTheDueDateAndPricesWithVatAreTakenNet) {
  const char* text =
      "Invoice no: A-7\n"
      "Date: 30.01.2026\n"
      "Payment terms: 30 days\n"
      "\n"
      "Item             Qty    Price incl. VAT    VAT\n"
      "Bread            10     1,08               8%\n"
      "Consulting       2      118,00             18%\n"
      "Export box       1      20,00              0%\n"
      "Total                                      272,80\n";
  const ReadInvoice invoice = readInvoiceText(text, PartnerSide::seller);
  ASSERT_TRUE(invoice.dueDate);
  // 30 January plus 30 days: one day reaches the 31st, 28 more the end of February 2026, and the
  // last one 1 March.
  EXPECT_EQ(invoice.dueDate->iso(), "2026-03-01");
  ASSERT_EQ(invoice.lines.size(), 3u);
  // 1,08 with 8 % VAT inside is 1.08 / 1.08 = 1.00 net, and 118,00 with 18 % is 118 / 1.18 =
  // 100.00 below. The division leaves a rounding tail, hence the tolerance.
  EXPECT_NEAR(invoice.lines[0].unitPrice, 1.0, 1e-9);
  EXPECT_EQ(invoice.lines[0].vatRate, "reduced");
  EXPECT_NEAR(invoice.lines[1].unitPrice, 100.0, 1e-9);
  EXPECT_EQ(invoice.lines[2].vatRate, "zero");
  EXPECT_EQ(invoice.grossTotal, 272.80);
  // The text names neither a seller nor a buyer, so the partner stays unset instead of being
  // filled with a guess.
  EXPECT_FALSE(invoice.partner);
}

// The letter holds a name and a date, which are not enough to make an invoice. Its draft still has
// the partner member, set to null, so a client can read the member without first testing that it
// is there.
TEST(InvoiceRules, TextWithoutAnInvoiceIsSaidToBeNone) {
  const ReadInvoice letter =
      readInvoiceText("Dear Mr Krasniqi,\nthank you for the visit on 12.02.2026.\nRegards\n", PartnerSide::seller);
  EXPECT_FALSE(letter.isInvoice);
  EXPECT_TRUE(letter.lines.empty());
  EXPECT_FALSE(letter.grossTotal);
  const Json draft = draftJson(letter);
  EXPECT_EQ(draft.at("is_invoice"), false);
  EXPECT_TRUE(draft.at("partner").is_null());
}

// The key lists are compared as whole vectors, so a member that is renamed, added, dropped or
// moved fails the test. A change here has to be matched in the client that reads the draft.
TEST(InvoiceRules, TheDraftCarriesTheMembersTheClientReads) {
  const Json draft = draftJson(readInvoiceText(kSideBySide, PartnerSide::seller));
  std::vector<std::string> keys;
  for (const auto& [key, value] : draft.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"is_invoice", "partner", "number", "date", "due_date", "currency",
                                            "reverse_charge", "lines", "net_total", "vat_total", "gross_total",
                                            "note"}));
  std::vector<std::string> partnerKeys;
  for (const auto& [key, value] : draft.at("partner").items()) partnerKeys.push_back(key);
  EXPECT_EQ(partnerKeys, (std::vector<std::string>{"name", "nui", "fiscal_number", "vat_number", "address", "city",
                                                   "country", "email", "phone"}));
  std::vector<std::string> lineKeys;
  // The keys of the first line stand for the line format; the text has one item, so index 0
  // exists.
  for (const auto& [key, value] : draft.at("lines")[0].items()) lineKeys.push_back(key);
  EXPECT_EQ(lineKeys, (std::vector<std::string>{"description", "quantity", "unit", "unit_price", "discount_percent",
                                                "vat_rate"}));
}

// Text pieced together from invoice words, figures, broken UTF-8 and odd
// spacing: every reading ends with a draft.
TEST(InvoiceRules, AnyTextGivesADraft) {
  // Besides headings and labels the list holds near misses: a date with month 13, a lone minus
  // figure, a stray colon, and a UTF-8 lead byte that is broken unless a fitting byte happens to
  // follow.
  const std::vector<std::string> pieces{
      "Fatura", "Nr.", " ", "  ", "   ", "\n", "\n\n", "1.234,50", "0,12", "-5", "18%", "8 %", "ë", "\xC3", "\xEF\xAC\x81",
      "NUI: ", "811234567", "Shitësi:", "Blerësi", "Bill to", "Sasia", "Çmimi", "Përshkrimi", "Vlera", "TVSH", "Gjithsej",
      "Totali pa TVSH", "01.02.2026", "2026-13-45", "30 ditë", "Afati i pagesës", ":", "x", "/", "€", "Rr. X, Prizren",
      "Kosovë", "Tel: +383", "a@b.c", "\t", "Shifra e konsumatorit"};
  // The fixed seed makes a run repeatable with the same standard library, so a text that fails can
  // be produced again.
  std::mt19937 random(42);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  // Zero is in the range, so empty text is among the inputs.
  std::uniform_int_distribution<int> length(0, 120);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += pieces[pick(random)];
    for (PartnerSide side : {PartnerSide::seller, PartnerSide::buyer}) {
      // Nothing is said about the values read. The point is that neither call throws or crashes
      // and that "lines" is an array even when nothing was recognised; at() throws if the member
      // is missing.
      const Json draft = draftJson(readInvoiceText(text, side));
      EXPECT_TRUE(draft.at("lines").is_array());
    }
  }
}

// Each word comes with its left, top, right and bottom edge. "SH.P.K." starts 3 units after "Alfa"
// ends and gets a single space, while words at 200 line up in a second column. "Beta" sits one
// unit lower than "Alfa" and still shares its line. From 36 down to 90 is a gap far beyond the
// usual line spacing, and it becomes one blank line.
TEST(PageLayout, WordsKeepTheirColumnsAndGapsBetweenLines) {
  // Two blocks side by side, words of a phrase close together, then a gap.
  const PageWords page{{"Shitësi", 10, 10, 45, 20},  {"Blerësi", 200, 10, 235, 20}, {"Alfa", 10, 25, 30, 35},
                       {"SH.P.K.", 33, 25, 68, 35},  {"Beta", 200, 26, 220, 36},    {"Totali", 10, 90, 40, 100},
                       {"590,00", 200, 90, 230, 100}};
  const std::string text = layoutText({page});
  EXPECT_EQ(text,
            "Shitësi                               Blerësi\n"
            "Alfa SH.P.K.                          Beta\n"
            "\n"
            "Totali                                590,00\n");
}

// ---------------------------------------------------------------------------
// What the reader gets right in the sample invoices: a table of fields per
// file, as text PDFs and as photos and scans of the same pages.

struct ExpectedLine {
  // One invoice line as the reader should return it: the price is for one unit, the discount is a
  // percentage, and the rate is the name of a VAT rate, not its figure.
  std::string description;
  double quantity, unitPrice, discount;
  std::string rate;
};

// Dates are ISO text, to be compared with what iso() returns. An empty string means the page
// prints no such value, so a value read there counts as an error.
struct Expected {
  std::string file;
  PartnerSide side;
  ReadPartner partner;  // name, NUI, fiscal and VAT number, town are compared
  std::string number, date, due;
  std::vector<ExpectedLine> lines;
  double net, vat, gross;
  std::string note;
};

// The figures of each sample agree, which helps when adding one. For albanian-mixed-rates.pdf the
// lines give 250 * 1.20 less 5 % = 285, then 100 and 1150, together 1535 net. VAT is 18 % of 1435
// = 258.30 plus 8 % of 100 = 8.00, so 266.30, and the gross is 1801.30. Partner members left out
// keep their defaults, and the missing fiscal numbers are compared too.
const std::vector<Expected> kSamples{
    {"albanian-purchase.pdf",
     PartnerSide::seller,
     {.name = "Drita Print SH.P.K.", .nui = "811234567", .fiscalNumber = "600123456", .vatNumber = "330123456",
      .city = "Prishtinë"},
     "F-2026-0142",
     "2026-03-05",
     "2026-04-04",
     {{"Letër A4 80g", 10, 4.50, 0, "standard"},
      {"Toner HP 85A", 2, 38, 0, "standard"},
      {"Shtypje fletushkash", 500, 0.12, 0, "standard"}},
     181,
     32.58,
     213.58,
     ""},
    {"english-sale.pdf",
     PartnerSide::buyer,
     {.name = "Arbëria Trade SH.P.K.", .nui = "810998877", .vatNumber = "330998877", .city = "Prishtinë"},
     "INV-2026-0087",
     "2026-02-12",
     "2026-03-14",
     {{"Website maintenance (Feb)", 1, 250, 0, "standard"},
      {"Consulting hours", 6, 40, 10, "standard"},
      {"Domain renewal", 2, 15, 0, "standard"}},
     496,
     89.28,
     585.28,
     "Customer code: KS-2231"},
    {"serbian-purchase.pdf",
     PartnerSide::seller,
     {.name = "Mlekara Sloga D.O.O.", .nui = "810555444", .fiscalNumber = "600555444", .vatNumber = "330555444",
      .city = "Gračanica"},
     "77/2026",
     "2026-01-03",
     "2026-01-18",
     {{"Mleko 1l", 120, 0.85, 0, "reduced"}, {"Jogurt 500g", 60, 1.10, 0, "reduced"}, {"Sir beli 1kg", 10, 6.40, 0, "reduced"}},
     232,
     18.56,
     250.56,
     ""},
    {"albanian-mixed-rates.pdf",
     PartnerSide::seller,
     {.name = "Elektro Ndriçimi SH.P.K.", .nui = "811777222", .vatNumber = "330777222", .city = "Ferizaj"},
     "2026/315",
     "2026-01-20",
     "2026-02-19",
     {{"Kabëll NYM 3x2,5", 250, 1.20, 5, "standard"},
      {"Llambë LED 12W", 40, 2.50, 0, "reduced"},
      {"Punë montimi", 1, 1150, 0, "standard"}},
     1535,
     266.30,
     1801.30,
     "Shifra e konsumatorit: 4410-22"},
};

// Four fixed decimals turn amounts into text that can be compared with ==, so tiny floating-point
// differences do not count: 213.58 becomes "213.5800".
std::string figure(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}
// A missing amount becomes a word that no formatted figure can equal, so it is not mistaken for
// zero.
std::string figure(const std::optional<double>& value) { return value ? figure(*value) : "none"; }

// Field name to value, for what was expected and what was read alike.
std::map<std::string, std::string> fieldsOf(const Expected& e) {
  std::map<std::string, std::string> fields{
      {"partner name", e.partner.name}, {"NUI", e.partner.nui},   {"fiscal number", e.partner.fiscalNumber},
      {"VAT number", e.partner.vatNumber}, {"town", e.partner.city}, {"number", e.number},
      {"date", e.date},                 {"due date", e.due},     {"net", figure(e.net)},
      {"VAT", figure(e.vat)},           {"gross", figure(e.gross)}, {"note", e.note}};
  for (std::size_t i = 0; i < e.lines.size(); ++i) {
    const std::string line = "line " + std::to_string(i + 1) + " ";
    fields[line + "description"] = e.lines[i].description;
    fields[line + "quantity"] = figure(e.lines[i].quantity);
    fields[line + "unit price"] = figure(e.lines[i].unitPrice);
    fields[line + "discount"] = figure(e.lines[i].discount);
    fields[line + "VAT rate"] = e.lines[i].rate;
  }
  return fields;
}

// `lines` is the number of lines expected, not the number read, so both maps end up with the same
// keys. Lines read beyond it are left out here; the scoring reports them through its line count
// instead.
std::map<std::string, std::string> fieldsOf(const ReadInvoice& read, std::size_t lines) {
  // Without a partner the fields are compared as those of an empty one, which costs points but
  // does not end the scoring.
  const ReadPartner partner = read.partner.value_or(ReadPartner{});
  std::map<std::string, std::string> fields{
      {"partner name", partner.name}, {"NUI", partner.nui},   {"fiscal number", partner.fiscalNumber},
      {"VAT number", partner.vatNumber}, {"town", partner.city}, {"number", read.number},
      {"date", read.date ? read.date->iso() : ""}, {"due date", read.dueDate ? read.dueDate->iso() : ""},
      {"net", figure(read.netTotal)}, {"VAT", figure(read.vatTotal)}, {"gross", figure(read.grossTotal)},
      {"note", read.note}};
  for (std::size_t i = 0; i < lines; ++i) {
    const std::string line = "line " + std::to_string(i + 1) + " ";
    // A line that was not read still gets its five keys, filled with a dash, so it counts as five
    // wrong fields and the lookup by name finds them.
    if (i >= read.lines.size()) {
      for (const char* field : {"description", "quantity", "unit price", "discount", "VAT rate"}) fields[line + field] = "-";
      continue;
    }
    fields[line + "description"] = read.lines[i].description;
    fields[line + "quantity"] = figure(read.lines[i].quantity);
    fields[line + "unit price"] = figure(std::round(read.lines[i].unitPrice * 10000) / 10000);
    fields[line + "discount"] = figure(read.lines[i].discountPercent);
    fields[line + "VAT rate"] = read.lines[i].vatRate;
  }
  return fields;
}

// Counts of fields, kept as two integers so that the scores of several documents can be added up
// before a percentage is taken.
struct Score {
  int right = 0;
  int total = 0;
};

// Reads `bytes` and scores it against `expected`, printing what it got wrong.
Score score(const Expected& expected, const std::string& variant, const std::string& bytes, MediaType type,
            bool* everyLine = nullptr) {
  // The same path serves text PDFs and images: the media type goes to readDocument, and from the
  // words onwards nothing depends on it.
  const DocumentWords words = readDocument(bytes, type);
  const ReadInvoice read = readInvoiceText(layoutText(words.pages), expected.side);
  const auto want = fieldsOf(expected);
  const auto got = fieldsOf(read, expected.lines.size());
  Score result;
  std::string wrong;
  // A sample is worth 12 fields plus 5 for each line, so 27 for one with three lines. Each field
  // weighs the same, be it a total or a note.
  for (const auto& [field, value] : want) {
    ++result.total;
    if (got.at(field) == value) {
      ++result.right;
    } else {
      wrong += "\n    " + field + ": read \"" + got.at(field) + "\", printed \"" + value + "\"";
    }
  }
  // Compares the number of lines only. It catches a surplus line, which the field score cannot
  // show.
  if (everyLine) *everyLine = read.lines.size() == expected.lines.size();
  std::printf("  %-26s %-11s %2d/%2d%s\n", expected.file.c_str(), variant.c_str(), result.right, result.total,
              wrong.c_str());
  return result;
}

// Text PDFs carry their words exactly, so a single wrong field fails the test. The score and the
// line count are both needed: the first finds wrong or missing values, the second finds lines too
// many.
TEST(InvoiceReadingAccuracy, TextPdfsAreReadWhole) {
  Score all;
  for (const Expected& expected : kSamples) {
    bool everyLine = false;
    const Score s = score(expected, "text PDF", test::sampleInvoice(expected.file), MediaType::pdf, &everyLine);
    EXPECT_EQ(s.right, s.total) << expected.file;
    EXPECT_TRUE(everyLine) << expected.file;
    all.right += s.right;
    all.total += s.total;
  }
  std::printf("text PDFs: %d of %d fields right (%.1f%%)\n", all.right, all.total, 100.0 * all.right / all.total);
}

// Each sample is read in two of the four variants. The index (i + k * 2) % 4 gives the first
// sample PNG and WEBP, the second JPEG and scanned PDF, and so on, so that four samples use each
// variant twice without running all sixteen pairs.
TEST(InvoiceReadingAccuracy, PhotosAndScansAreReadByOcr) {
  struct Variant {
    const char* name;
    test::PhotoKind kind;
    MediaType type;
  };
  const std::vector<Variant> variants{{"PNG photo", test::PhotoKind::png, MediaType::png},
                                      {"JPEG photo", test::PhotoKind::jpeg, MediaType::jpeg},
                                      {"WEBP photo", test::PhotoKind::webp, MediaType::webp},
                                      {"scanned PDF", test::PhotoKind::scannedPdf, MediaType::pdf}};
  Score all;
  for (std::size_t i = 0; i < kSamples.size(); ++i) {
    const Expected& expected = kSamples[i];
    for (std::size_t k = 0; k < 2; ++k) {
      const Variant& variant = variants[(i + k * 2) % variants.size()];
      // The pages are tilted one way for the first photo and the other way for the second: 1.0 to
      // 1.75 and -1.5 to -0.75 degrees over the four samples.
      const double degrees = (k == 0 ? 1.0 : -1.5) + 0.25 * static_cast<double>(i);
      const std::string photo =
          test::photoOf(test::sampleInvoice(expected.file), variant.kind, degrees, static_cast<unsigned>(i * 10 + k));
      const Score s = score(expected, variant.name, photo, variant.type);
      all.right += s.right;
      all.total += s.total;
    }
  }
  std::printf("photos and scans: %d of %d fields right (%.1f%%)\n", all.right, all.total,
              100.0 * all.right / all.total);
  // OCR misreads a figure now and then, so the share is reported, not held to
  // a bound; a read that gets nothing at all means the OCR is not working.
  EXPECT_GT(all.right, 0);
}

}  // namespace

}  // namespace vts::reading
