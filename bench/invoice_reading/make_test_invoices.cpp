// Writes four small invoices as text PDFs, each laid out differently and in
// another language, for the server's invoice-reading tests. Run with
// QT_QPA_PLATFORM=offscreen; the output is committed beside the tests.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <vector>

namespace {

// One run of text at a horizontal position. It is an aggregate, so the tables below fill it by
// position: {20, "FATURË", 18, true} is an 18-point bold heading at 20 mm, while {20, "NUI:
// 811234567"} takes the defaults of 10 points and regular weight. Reordering the fields would
// change the meaning of those tables.
struct Text {
  // This is the left edge of the text, for amounts too: a column lines up by its first character,
  // not by its last digit or decimal mark.
  double x;  // mm from the left
  // Not owned. The tables point it at string literals, which last as long as the program, and
  // write() decodes the bytes as UTF-8.
  const char* text;
  // In points, unlike the positions, which are in millimetres.
  int size = 10;
  bool bold = false;
};

// Texts sharing one height on the page. A table line is one Row with a Text per column, and
// side-by-side blocks such as seller and buyer are also paired this way.
struct Row {
  // The height of the text's baseline, so letters rise above it and a larger font needs more room
  // over its row.
  double y;  // mm from the top
  std::vector<Text> texts;
};

// Draws the rows on a single A4 page and returns false if painting cannot start or finish. No new
// page is ever begun, so a row must keep y below 297 mm and x below 210 mm to be seen.
bool write(const QString& path, const std::vector<Row>& rows) {
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  // With no margins the painter's origin is the corner of the paper, which makes the tables'
  // millimetres count from its edges. A margin would shift every text by its width.
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  // Must equal the 300 in dotsPerMm below, or the positions would be scaled wrongly.
  writer.setResolution(300);
  writer.setCreator(QStringLiteral("make_test_invoices"));
  // Painting begins here, so the page size, margins and resolution have to be set before it.
  QPainter painter(&writer);
  // The painter is inactive when the writer could not be opened, for instance because the folder
  // does not exist.
  if (!painter.isActive()) return false;
  // An inch is 25.4 mm, so this is about 11.81 dots per mm: x = 20 mm lands at about 236 dots.
  const double dotsPerMm = 300 / 25.4;
  for (const Row& row : rows) {
    for (const Text& text : row.texts) {
      // Naming the family keeps text widths the same between machines that have it. Where it is
      // not installed, Qt substitutes another font and the widths can change.
      QFont font(QStringLiteral("DejaVu Sans"));
      font.setPointSizeF(text.size);
      font.setBold(text.bold);
      painter.setFont(font);
      // Drawing at a point neither wraps nor clips to a column, so a text too long for its column
      // runs into the next one.
      painter.drawText(QPointF(text.x * dotsPerMm, row.y * dotsPerMm), QString::fromUtf8(text.text));
    }
  }
  // Ended explicitly because the destructor would also finish the document but lose the result.
  return painter.end();
}

// A supplier's invoice in Albanian: seller and buyer side by side.
const std::vector<Row> kAlbanianPurchase{
    {20, {{20, "FATURË", 18, true}}},
    {32, {{20, "Nr. i faturës: F-2026-0142"}}},
    {38, {{20, "Data e faturës: 05.03.2026"}}},
    {44, {{20, "Afati i pagesës: 04.04.2026"}}},
    {58, {{20, "Shitësi", 10, true}, {115, "Blerësi", 10, true}}},
    {64, {{20, "Drita Print SH.P.K."}, {115, "Vantorel Demo SH.P.K."}}},
    {70, {{20, "Rr. Agim Ramadani 15"}, {115, "Rr. Nëna Terezë 3"}}},
    {76, {{20, "10000 Prishtinë"}, {115, "20000 Prizren"}}},
    {82, {{20, "NUI: 811234567"}, {115, "NUI: 812345678"}}},
    {88, {{20, "Nr. fiskal: 600123456"}, {115, "Nr. TVSH: 330345678"}}},
    {94, {{20, "Nr. TVSH: 330123456"}}},
    {100, {{20, "Tel: +383 44 123 456"}}},
    {106, {{20, "info@dritaprint.test"}}},
    {122,
     {{20, "Nr.", 10, true},
      {30, "Përshkrimi", 10, true},
      {95, "Sasia", 10, true},
      {113, "Njësia", 10, true},
      {133, "Çmimi", 10, true},
      {153, "TVSH %", 10, true},
      {175, "Vlera", 10, true}}},
    {130, {{20, "1"}, {30, "Letër A4 80g"}, {95, "10"}, {113, "pako"}, {133, "4,50"}, {153, "18%"}, {175, "45,00"}}},
    {136, {{20, "2"}, {30, "Toner HP 85A"}, {95, "2"}, {113, "copë"}, {133, "38,00"}, {153, "18%"}, {175, "76,00"}}},
    {142,
     {{20, "3"}, {30, "Shtypje fletushkash"}, {95, "500"}, {113, "copë"}, {133, "0,12"}, {153, "18%"}, {175, "60,00"}}},
    {158, {{120, "Vlera pa TVSH:"}, {175, "181,00"}}},
    {164, {{120, "TVSH 18%:"}, {175, "32,58"}}},
    {170, {{120, "Gjithsej për pagesë:", 10, true}, {175, "213,58 €", 10, true}}},
};

// The company's own sale in English: the customer under "Bill to".
const std::vector<Row> kEnglishSale{
    {20, {{20, "Kodra Solutions L.L.C.", 14, true}, {150, "INVOICE", 18, true}}},
    {27, {{20, "Rr. Fehmi Agani 22, Prishtinë"}}},
    {33, {{20, "Business No: 811000111"}, {80, "VAT No: 330000111"}}},
    {48, {{20, "Bill to:", 10, true}, {120, "Invoice No: INV-2026-0087"}}},
    {54, {{20, "Arbëria Trade SH.P.K."}, {120, "Invoice date: 2026-02-12"}}},
    {60, {{20, "Rr. Bill Klinton 12, Prishtinë"}, {120, "Due date: 2026-03-14"}}},
    {66, {{20, "Business No: 810998877"}}},
    {72, {{20, "VAT No: 330998877"}}},
    {78, {{20, "arberia.trade@example.com"}}},
    {94,
     {{20, "Description", 10, true},
      {82, "Qty", 10, true},
      {96, "Unit", 10, true},
      {112, "Unit price", 10, true},
      {137, "Disc %", 10, true},
      {155, "VAT %", 10, true},
      {175, "Amount", 10, true}}},
    {102,
     {{20, "Website maintenance (Feb)"},
      {82, "1"},
      {96, "month"},
      {112, "250.00"},
      {137, "0"},
      {155, "18"},
      {175, "250.00"}}},
    {108, {{20, "Consulting hours"}, {82, "6"}, {96, "h"}, {112, "40.00"}, {137, "10"}, {155, "18"}, {175, "216.00"}}},
    {114, {{20, "Domain renewal"}, {82, "2"}, {96, "pcs"}, {112, "15.00"}, {137, "0"}, {155, "18"}, {175, "30.00"}}},
    {126, {{137, "Subtotal"}, {175, "496.00"}}},
    {132, {{137, "VAT 18%"}, {175, "89.28"}}},
    {138, {{137, "Total due", 10, true}, {165, "EUR 585.28", 10, true}}},
    {156, {{20, "Customer code: KS-2231"}}},
    {162, {{20, "Payment by bank transfer to XK05 1212 0123 4567 8906."}}},
};

// A supplier's invoice in Serbian: the issuer heads the page without a label.
const std::vector<Row> kSerbianPurchase{
    {20, {{20, "Mlekara Sloga D.O.O.", 14, true}}},
    {27, {{20, "Ul. Cara Dušana 4, Gračanica"}}},
    {33, {{20, "NUI: 810555444"}, {80, "Fiskalni broj: 600555444"}}},
    {39, {{20, "PDV broj: 330555444"}}},
    {45, {{20, "Tel: 038 555 444"}}},
    {60, {{20, "FAKTURA br. 77/2026", 16, true}}},
    {68, {{20, "Datum: 03.01.2026"}}},
    {74, {{20, "Rok plaćanja: 15 dana"}}},
    {84, {{20, "Kupac: Vantorel Demo SH.P.K., Prizren"}}},
    {100,
     {{20, "Rb", 10, true},
      {30, "Naziv", 10, true},
      {90, "Kol.", 10, true},
      {108, "JM", 10, true},
      {122, "Cena", 10, true},
      {142, "PDV", 10, true},
      {165, "Iznos", 10, true}}},
    {108, {{20, "1"}, {30, "Mleko 1l"}, {90, "120"}, {108, "kom"}, {122, "0,85"}, {142, "8%"}, {165, "102,00"}}},
    {114, {{20, "2"}, {30, "Jogurt 500g"}, {90, "60"}, {108, "kom"}, {122, "1,10"}, {142, "8%"}, {165, "66,00"}}},
    {120, {{20, "3"}, {30, "Sir beli 1kg"}, {90, "10"}, {108, "kg"}, {122, "6,40"}, {142, "8%"}, {165, "64,00"}}},
    {136, {{120, "Osnovica:"}, {165, "232,00"}}},
    {142, {{120, "PDV 8%:"}, {165, "18,56"}}},
    {148, {{120, "Ukupno za plaćanje:", 10, true}, {165, "250,56", 10, true}}},
};

// An Albanian invoice with two VAT rates, a discount and thousands.
const std::vector<Row> kAlbanianMixedRates{
    {20, {{20, "FATURA Nr. 2026/315", 16, true}, {130, "Data: 20/01/2026"}}},
    {28, {{130, "Afati i pagesës: 30 ditë"}}},
    {40, {{20, "Furnitori: Elektro Ndriçimi SH.P.K."}}},
    {46, {{20, "Rr. Adem Jashari p.n., Ferizaj"}}},
    {52, {{20, "NUI 811777222 · Nr. TVSH 330777222"}}},
    {58, {{20, "elektro.ndricimi@example.com"}}},
    {70, {{20, "Blerësi: Vantorel Demo SH.P.K."}}},
    {76, {{20, "NUI 812345678"}}},
    {90,
     {{20, "Përshkrimi", 10, true},
      {75, "Sasia", 10, true},
      {92, "Çmimi pa TVSH", 10, true},
      {125, "Rabati %", 10, true},
      {147, "TVSH", 10, true},
      {165, "Totali", 10, true}}},
    {98, {{20, "Kabëll NYM 3x2,5"}, {75, "250"}, {92, "1,20"}, {125, "5"}, {147, "18%"}, {165, "285,00"}}},
    {104, {{20, "Llambë LED 12W"}, {75, "40"}, {92, "2,50"}, {125, "0"}, {147, "8%"}, {165, "100,00"}}},
    {110, {{20, "Punë montimi"}, {75, "1"}, {92, "1.150,00"}, {125, "0"}, {147, "18%"}, {165, "1.150,00"}}},
    {122, {{120, "Totali pa TVSH"}, {165, "1.535,00"}}},
    {128, {{120, "TVSH 8%"}, {165, "8,00"}}},
    {134, {{120, "TVSH 18%"}, {165, "258,30"}}},
    {140, {{120, "Totali për pagesë", 10, true}, {165, "1.801,30", 10, true}}},
    {156, {{20, "Shifra e konsumatorit: 4410-22"}}},
};

}  // namespace

int main(int argc, char** argv) {
  // Fonts and painting need the application object first. It also removes the options Qt itself
  // handles, such as -platform, from argc, so the check below counts only what remains.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_test_invoices <folder>\n");
    return 2;
  }
  // The folder is not created here, and a relative one is resolved against the working directory.
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // Pairs each file name with a pointer to its table, which avoids copying the rows. The tables
  // are at namespace scope and outlive this list.
  const std::vector<std::pair<const char*, const std::vector<Row>*>> files{
      {"albanian-purchase.pdf", &kAlbanianPurchase},
      {"english-sale.pdf", &kEnglishSale},
      {"serbian-purchase.pdf", &kSerbianPurchase},
      {"albanian-mixed-rates.pdf", &kAlbanianMixedRates}};
  for (const auto& [name, rows] : files) {
    // Stops at the first failure with exit code 1, leaving the files already written in place. A
    // wrong argument count gives 2 instead.
    if (!write(folder.filePath(QString::fromUtf8(name)), *rows)) {
      std::fprintf(stderr, "cannot write %s\n", name);
      return 1;
    }
  }
  return 0;
}
