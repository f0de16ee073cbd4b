/*
 * Composes a rental contract in Albanian as a list of document blocks and turns it into PDF bytes
 * or printed pages. RentalContractPdf::flow() does all the composing, and both build() and the
 * print path start from its PageFlow, so a change there shows in both. Printing starts in
 * printStoredContract(), which first reads the rental, or directly in printContract(), which adds
 * the selected company and hands the flow to the ContractPrinter held by the provider, by default
 * printWithDialog(). The two functions that wait, one on storage and one on the dialog, are
 * coroutines, and they check afterwards whether the asking widget still exists.
 */
#include "features/rentacar/presentation/rental_contract_pdf.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "features/companies/data/selected_company.h"
#include "features/rentacar/data/rentals_repository.h"
#include "platform/async/first_value.h"
#include "features/rentacar/rentacar_texts.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/utils/date_format.h"
#include "platform/utils/file_name.h"
#include "platform/utils/money_format.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"

namespace vt {

namespace {

using doc::BlockPtr;
using doc::TextStyle;

// Ink is for values and running text, muted for labels and headings, gold for the short bar above
// a title, and pale for frames and the footer's rule.
const QColor kInk(0x17, 0x21, 0x1C);
const QColor kMuted(0x5F, 0x6B, 0x64);
const QColor kGold(0xC9, 0xA2, 0x27);
const QColor kPale(0xDD, 0xE2, 0xDE);

// Sets only these four fields. Callers that need right alignment or letter spacing change the
// returned copy, so no style is shared between blocks.
TextStyle style(qreal size, QColor colour, bool bold = false, qreal lineHeight = 1.3) {
  TextStyle s;
  s.size = size;
  s.color = colour;
  s.bold = bold;
  s.lineHeight = lineHeight;
  return s;
}

// Children inside a thin pale frame with rounded corners and room around
// them.
class Box : public doc::Block {
 public:
  // The inset of 10 on each side is part of inner_, so height() already counts it and paint() can
  // hand the full rectangle on.
  explicit Box(std::vector<BlockPtr> children) : inner_(doc::inset(doc::column(std::move(children)), {10, 10, 10, 10})) {}
  qreal height(qreal width) const override { return inner_->height(width); }
  void paint(QPainter& painter, const QRectF& box) const override {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kPale, 0.6));
    painter.setBrush(Qt::NoBrush);
    // The pen is 0.6 wide and centred on its path, so moving the path in by 0.3 keeps the whole
    // stroke inside the block's rectangle. The save and restore around it keep the pen, brush and
    // antialiasing from reaching the children.
    painter.drawRoundedRect(box.adjusted(0.3, 0.3, -0.3, -0.3), 4, 4);
    painter.restore();
    inner_->paint(painter, box);
  }

 private:
  BlockPtr inner_;
};

BlockPtr box(std::vector<BlockPtr> children) { return std::make_shared<Box>(std::move(children)); }

// A section heading: capitals, bold, muted, spaced out.
void h(std::vector<BlockPtr>& body, const QString& text) {
  TextStyle s = style(8, kMuted, true);
  s.letterSpacing = 0.7;
  // The larger gap above than below, 12 against 4, keeps a heading visibly attached to the text it
  // introduces.
  body.push_back(doc::space(12));
  body.push_back(doc::text(text.toUpper(), s));
  body.push_back(doc::space(4));
}

// A paragraph, a block per line so that a long one runs over pages.
void p(std::vector<BlockPtr>& body, const QString& text, qreal width) {
  // The width must be the one the lines will be laid out in, since the breaks are fixed here. The
  // blocks are moved out of the temporary list, which the range loop keeps alive until it ends.
  for (BlockPtr& line : doc::textLines(text, style(9, kInk, false, 1.6), width)) body.push_back(std::move(line));
  body.push_back(doc::space(3));
}

// One label and value line. The label column is fixed at 120 so that values line up under each
// other within a box, and an empty value prints as a dash, so callers can pass missing data
// without checking it.
BlockPtr fact(const QString& label, const QString& value) {
  return doc::column({doc::row({{.block = doc::text(label, style(8.5, kMuted)), .fixed = 120},
                                {.block = doc::text(value.isEmpty() ? QStringLiteral("—") : value, style(9, kInk))}}),
                      doc::space(2.5)});
}

// Cash is the fallback: whatever is neither "card" nor "bank", an empty method included, prints as
// cash.
QString paymentText(const VehicleRental& rental) {
  if (rental.paymentMethod == u"card") return QStringLiteral("me kartelë");
  if (rental.paymentMethod == u"bank") return QStringLiteral("me transfer bankar");
  return QStringLiteral("me para të gatshme");
}

// Returns only the lines that have something to say. Address and city share one line, as do phone
// and e-mail, and the parts are joined after the blank ones are dropped: a company with only a
// city gets the city alone, with no stray comma.
QStringList companyLines(const Company& company) {
  QStringList lines;
  QStringList place;
  for (const QString& part : {company.address, company.city})
    if (!part.trimmed().isEmpty()) place << part;
  if (!place.isEmpty()) lines << place.join(QStringLiteral(", "));
  if (!company.nui.isEmpty()) lines << QStringLiteral("NUI ") + company.nui;
  if (!company.fiscalNumber.isEmpty()) lines << QStringLiteral("Nr. fiskal ") + company.fiscalNumber;
  if (!company.vatNumber.isEmpty()) lines << QStringLiteral("Nr. TVSH ") + company.vatNumber;
  QStringList reach;
  for (const QString& part : {company.phone, company.email})
    if (!part.trimmed().isEmpty()) reach << part;
  if (!reach.isEmpty()) lines << reach.join(QStringLiteral(" · "));
  return lines;
}

// No reading gives an empty string, which fact() turns into a dash. A reading of 0 is still a
// reading and prints "0 km".
QString km(std::optional<int> value) { return value ? QString::number(*value) + QStringLiteral(" km") : QString(); }

}  // namespace

// Reads only its arguments and paints nothing. Blocks appear on paper in the order they are pushed
// to body, so the order of the sections below is the order of the contract.
doc::PageFlow RentalContractPdf::flow(const Company& company, const VehicleRental& rental, const FixedAsset& car) {
  doc::PageFlow flow;
  flow.margins = QMarginsF(48, 42, 48, 40);
  flow.title = QStringLiteral("Kontrata ") + rental.number;
  // The usable width between the side margins, needed by p() to break paragraphs. On a page 595
  // wide it is 595 - 48 - 48 = 499. Changing the margins after this point would leave the
  // paragraphs broken for the old width.
  const qreal width = flow.pageSize.width() - flow.margins.left() - flow.margins.right();
  std::vector<BlockPtr>& body = flow.body;
  // Used twice: right-aligned in the header and again in the lessor's box.
  const QStringList lines = companyLines(company);

  // The header: the logo or the name, and the company's lines on the right.
  QImage logo;
  // QImage::fromData() gives a null image for bytes it cannot decode, so a missing logo and an
  // unreadable one both fall back to the company's name below.
  if (const std::optional<QByteArray> bytes = company.logoBytes()) logo = QImage::fromData(*bytes);
  std::vector<BlockPtr> right;
  // The name joins the right-hand lines only when the logo has taken its place on the left, so the
  // header shows it once either way.
  if (!logo.isNull()) right.push_back(doc::text(company.name, [] {
    TextStyle s = style(10.5, kInk, true);
    s.align = Qt::AlignRight;
    return s;
  }()));
  for (const QString& line : lines) {
    TextStyle s = style(8.5, kMuted);
    s.align = Qt::AlignRight;
    right.push_back(doc::text(line, s));
  }
  BlockPtr left = logo.isNull() ? doc::text(company.name, style(16, kInk, true))
                                : doc::image(logo, 170, 48, Qt::AlignLeft | Qt::AlignVCenter);
  body.push_back(doc::row({{.block = left}, {.block = doc::column(right)}}, 12));
  body.push_back(doc::space(22));
  body.push_back(doc::bar(56, 2.5, kGold));
  body.push_back(doc::space(10));
  body.push_back(doc::text(QStringLiteral("KONTRATË PËR DHËNIEN ME QIRA TË VETURËS"), style(15, kInk, true)));
  body.push_back(doc::space(3));
  QString reference = QStringLiteral("Nr. ") + rental.number + QStringLiteral(" · lidhur më ") + formatDateTime(rental.pickedAt);
  if (!rental.pickupPlace.isEmpty()) reference += QStringLiteral(" në ") + rental.pickupPlace;
  body.push_back(doc::text(reference, style(9, kMuted)));

  // 1. The parties.
  h(body, QStringLiteral("1. Palët kontraktuese"));
  std::vector<BlockPtr> lessor{doc::text(QStringLiteral("QIRADHËNËSI"), style(7.5, kMuted, true)), doc::space(4),
                               doc::text(company.name, style(10, kInk, true))};
  for (const QString& line : lines) lessor.push_back(doc::text(line, style(8.5, kInk)));
  // The lessee's lines are plain texts rather than fact() rows, so they need their own dash for a
  // missing value. The second driver is different: without one, the whole line is left out.
  const auto orDash = [](const QString& text) { return text.isEmpty() ? QStringLiteral("—") : text; };
  std::vector<BlockPtr> lessee{doc::text(QStringLiteral("QIRAMARRËSI"), style(7.5, kMuted, true)), doc::space(4),
                               doc::text(rental.partnerName, style(10, kInk, true)),
                               doc::text(QStringLiteral("Nr. personal: ") + orDash(rental.idNumber), style(8.5, kInk)),
                               doc::text(QStringLiteral("Patentë shoferi: ") + orDash(rental.driverLicense), style(8.5, kInk)),
                               doc::text(QStringLiteral("Telefon: ") + orDash(rental.phone), style(8.5, kInk))};
  if (!rental.secondDriver.isEmpty())
    lessee.push_back(doc::text(QStringLiteral("Shofer i dytë: ") + rental.secondDriver, style(8.5, kInk)));
  body.push_back(doc::row({{.block = box(lessor)}, {.block = box(lessee)}}, 10));

  // 2. The car at handover.
  h(body, QStringLiteral("2. Vetura dhe gjendja në dorëzim"));
  body.push_back(box({fact(QStringLiteral("Marka / modeli"), car.name), fact(QStringLiteral("Targat"), car.plate),
                      fact(QStringLiteral("Numri i shasisë (VIN)"), car.vin),
                      fact(QStringLiteral("Kilometrazhi në dorëzim"), km(rental.kmOut)),
                      fact(QStringLiteral("Karburanti në dorëzim"), rental.fuelOut),
                      fact(QStringLiteral("Gjendja fizike / pajisjet"), rental.conditionOut)}));

  // 3. Period and places.
  const int plannedDays = rental.plannedDays();
  h(body, QStringLiteral("3. Periudha dhe vendet"));
  body.push_back(box({fact(QStringLiteral("Dorëzimi"), formatDateTime(rental.pickedAt)),
                      fact(QStringLiteral("Kthimi i caktuar"), formatDateTime(rental.dueAt)),
                      fact(QStringLiteral("Ditët e kontraktuara"), QString::number(plannedDays)),
                      fact(QStringLiteral("Vendi i dorëzimit"), rental.pickupPlace),
                      fact(QStringLiteral("Vendi i kthimit"), rental.returnPlace)}));

  // 4. Price, deposit and payment, as contracted.
  const double plannedRent = cents(plannedDays * rental.dailyRate);
  // The discount is taken from the rent alone; extras are added afterwards at their full amount.
  const double plannedDiscount = cents(rental.discountPercent * plannedRent / 100.0);
  double extrasSum = 0;
  for (const ExtraLine& extra : rental.extrasItems) extrasSum += extra.amount;
  // Worked through for 3 days at 25.00 with a 10 % discount and one extra of 12.00: the rent is
  // 75.00, the discount 7.50 and the contracted value 75.00 - 7.50 + 12.00 = 79.50. Only the
  // itemised extras count here; the separate rental.extras sum appears in the return protocol
  // alone.
  const double contracted = cents(plannedRent - plannedDiscount + cents(extrasSum));
  h(body, QStringLiteral("4. Çmimi, depozita dhe pagesa"));
  // The VAT remark only adds words for a registered company. The daily rate is printed and
  // multiplied as it stands, with no tax added or taken out.
  std::vector<BlockPtr> price{
      fact(QStringLiteral("Çmimi ditor"), formatMoney(rental.dailyRate) +
                                               (company.isVatRegistered ? QStringLiteral(" (TVSH 18 % e përfshirë)") : QString())),
      fact(QStringLiteral("Qiraja"), QString::number(plannedDays) + QStringLiteral(" × ") + formatMoney(rental.dailyRate) +
                                         QStringLiteral(" = ") + formatMoney(plannedRent))};
  // The row is skipped when there is no discount, so the contract never shows a zero reduction.
  // The note, when there is one, follows the percentage in brackets.
  if (rental.discountPercent > 0) {
    QString discount = formatNumber(rental.discountPercent, 0) + QStringLiteral(" %");
    if (!rental.discountNote.isEmpty()) discount += QStringLiteral(" (") + rental.discountNote + u')';
    price.push_back(fact(QStringLiteral("Zbritja"), discount + QStringLiteral(" = ") + QChar(0x2212) + formatMoney(plannedDiscount)));
  }
  for (const ExtraLine& extra : rental.extrasItems)
    price.push_back(fact(QStringLiteral("Shtesë"), extra.name + QStringLiteral(" = ") + formatMoney(extra.amount)));
  // Without a limit the row is left out instead of showing a dash, and section 7 then says in
  // words that the distance is not limited.
  if (rental.kmLimit) price.push_back(fact(QStringLiteral("Kilometrazhi i përfshirë"), km(rental.kmLimit)));
  price.push_back(fact(QStringLiteral("Vlera e kontraktuar"), formatMoney(contracted)));
  price.push_back(fact(QStringLiteral("Depozita e garancisë"), formatMoney(rental.deposit)));
  price.push_back(fact(QStringLiteral("Mënyra e pagesës"), paymentText(rental)));
  body.push_back(box(price));
  p(body,
    QStringLiteral("Çdo ditë e filluar llogaritet si ditë e plotë. Vlera përfundimtare caktohet në kthimin e veturës "
                   "sipas ditëve të shfrytëzuara dhe shtesave (karburant, dëme, vonesë, shofer i dytë) dhe lëshohet "
                   "kupon fiskal / faturë."),
    width);

  // 5–10. The conditions.
  const QString kmPiece = rental.kmLimit ? QStringLiteral("Kilometrazhi i lejuar: ") + QString::number(*rental.kmLimit) +
                                               QStringLiteral(" km; tejkalimi ngarkohet si shtesë.")
                                         : QStringLiteral("Kilometrazhi nuk është i kufizuar.");
  // Like kmPiece, this is one of two wordings chosen by the rental's terms, and both are placed
  // into section 7 below. The rest of the conditions read the same for each rental.
  const QString abroadPiece =
      rental.abroadAllowed
          ? QStringLiteral("Dalja jashtë Republikës së Kosovës lejohet me kartonin e gjelbër; shpenzimet shtesë i bart "
                           "qiramarrësi.")
          : QStringLiteral("Dalja jashtë Republikës së Kosovës nuk lejohet pa pëlqim me shkrim.");
  // The section numbers are typed into the headings and continue from the four sections above, so
  // inserting or moving an entry means renumbering the ones after it by hand.
  const std::pair<QString, QString> conditions[] = {
      {QStringLiteral("5. Sigurimi dhe përgjegjësia"),
       QStringLiteral("Vetura është e regjistruar dhe e siguruar me sigurim të detyrueshëm të autopërgjegjësisë për "
                      "dëmet ndaj palëve të treta. Qiramarrësi përgjigjet për dëmet në veturë të shkaktuara me faj ose "
                      "nga shkelja e kësaj kontrate, deri në vlerën e dëmit; depozita mbahet si garanci dhe pjesa e "
                      "pashfrytëzuar kthehet. Gjobat, kundërvajtjet dhe pagesat e tjera gjatë periudhës së qirasë i "
                      "bart qiramarrësi.")},
      {QStringLiteral("6. Karburanti"),
       QStringLiteral("Vetura kthehet me të njëjtin nivel karburanti si në dorëzim. Mungesa ngarkohet në kthim sipas "
                      "çmimit të tregut, e shënuar si shtesë në kuponin fiskal.")},
      {QStringLiteral("7. Kufizimet e përdorimit"),
       kmPiece +
           QStringLiteral(" Veturën e drejton vetëm qiramarrësi me patentë shoferi të vlefshme. Ndalohet nënqiraja, "
                          "vozitja jashtë rrugëve, nën ndikimin e alkoolit a substancave, dhe çdo ndërhyrje teknike pa "
                          "pëlqimin e qiradhënësit. ") +
           abroadPiece},
      {QStringLiteral("8. Kthimi i veturës dhe aksidentet"),
       QStringLiteral("Vetura kthehet në vendin dhe kohën e caktuar, në gjendjen në të cilën u mor (neni 602 i Ligjit "
                      "04/L-077). Vonesa pa njoftim ngarkohet me çmimin ditor për çdo ditë të filluar. Në aksident, "
                      "dëmtim a vjedhje qiramarrësi njofton menjëherë Policinë dhe qiradhënësin dhe nuk e lëviz "
                      "veturën pa procesverbal.")},
      {QStringLiteral("9. Anulimi dhe ndryshimi"),
       QStringLiteral("Rezervimi mund të anulohet pa pagesë deri në kohën e caktuar të dorëzimit. Zgjatja e periudhës "
                      "kërkon pëlqimin e qiradhënësit dhe ngarkohet me të njëjtin çmim ditor. Kthimi i hershëm nuk "
                      "krijon të drejtë rimbursimi për ditët e kontraktuara, përveç nëse palët merren vesh ndryshe.")},
      {QStringLiteral("10. Mosmarrëveshjet dhe dispozitat përfundimtare"),
       QStringLiteral("Mosmarrëveshjet zgjidhen me marrëveshje, ndryshe nga gjykata kompetente sipas legjislacionit në "
                      "fuqi në Republikën e Kosovës. Për çka nuk rregullon kjo kontratë zbatohen dispozitat e Ligjit "
                      "nr. 04/L-077 për Marrëdhëniet e Detyrimeve (nenet 585–612). Të dhënat personale ruhen vetëm "
                      "për qëllim të kësaj kontrate. Kontrata përpilohet në dy kopje, një për secilën palë.")},
  };
  for (const auto& [heading, paragraph] : conditions) {
    h(body, heading);
    p(body, paragraph, width);
  }
  // The note goes through p() and not into a box, so its lines are separate blocks and a long note
  // can be divided between pages.
  if (!rental.note.isEmpty()) {
    h(body, QStringLiteral("Shënim"));
    p(body, rental.note, width);
  }

  // The signatures.
  body.push_back(doc::space(26));
  // A line to sign on with the party's name under it. The gap of 40 in the row below keeps the two
  // lines from running into one.
  const auto signature = [](const QString& label) {
    return doc::column({doc::rule(0.8, kInk), doc::space(4), doc::text(label, style(8.5, kMuted))});
  };
  body.push_back(doc::row({{.block = signature(QStringLiteral("Qiradhënësi"))},
                           {.block = signature(QStringLiteral("Qiramarrësi"))}},
                          40));

  // The return protocol of a closed rental.
  if (rental.status == RentalStatus::closed) {
    // From here on the figures describe the finished rental. With any other status the body ends
    // at the signatures.
    body.push_back(doc::space(26));
    body.push_back(doc::bar(56, 2.5, kGold));
    body.push_back(doc::space(8));
    body.push_back(doc::text(QStringLiteral("PROCESVERBALI I KTHIMIT"), style(12, kInk, true)));
    body.push_back(doc::space(6));
    // Stays empty without a return reading, so the row shows a dash. The distance is added only
    // when both readings exist and the return is not below the handover: 42000 out and 42350 in
    // gives "42350 km (350 km të kaluara)", while a lower return reading is printed alone, without
    // a negative distance.
    QString kmBack;
    if (rental.kmIn) {
      kmBack = km(rental.kmIn);
      if (rental.kmOut && *rental.kmIn >= *rental.kmOut)
        kmBack += QStringLiteral(" (") + QString::number(*rental.kmIn - *rental.kmOut) + QStringLiteral(" km të kaluara)");
    }
    // These rows use days(), rentalAmount(), discount() and total() from the rental instead of the
    // planned figures of section 4, so the protocol may show other amounts than the contract above
    // it when the days used differ from the days agreed.
    std::vector<BlockPtr> back{
        fact(QStringLiteral("Kthyer më"), rental.returnedAt ? formatDateTime(*rental.returnedAt) : QString()),
        fact(QStringLiteral("Kilometrazhi në kthim"), kmBack),
        fact(QStringLiteral("Karburanti në kthim"), rental.fuelIn),
        fact(QStringLiteral("Gjendja në kthim"), rental.conditionIn),
        fact(QStringLiteral("Ditët e shfrytëzuara"), QString::number(rental.days())),
        fact(QStringLiteral("Qiraja"), QString::number(rental.days()) + QStringLiteral(" × ") + formatMoney(rental.dailyRate) +
                                           QStringLiteral(" = ") + formatMoney(rental.rentalAmount()))};
    if (rental.discount() > 0)
      back.push_back(fact(QStringLiteral("Zbritja"), QChar(0x2212) + formatMoney(rental.discount())));
    for (const ExtraLine& extra : rental.extrasItems)
      back.push_back(fact(QStringLiteral("Shtesë"), extra.name + QStringLiteral(" = ") + formatMoney(extra.amount)));
    // A single sum with an optional note, printed beside the itemised extras and not derived from
    // them.
    if (rental.extras > 0)
      back.push_back(fact(QStringLiteral("Shtesat"), formatMoney(rental.extras) +
                                                         (rental.extrasNote.isEmpty() ? QString()
                                                                                      : QStringLiteral(" · ") + rental.extrasNote)));
    back.push_back(fact(QStringLiteral("Gjithsej"), formatMoney(rental.total())));
    back.push_back(fact(QStringLiteral("Paguar"), paymentText(rental)));
    back.push_back(fact(QStringLiteral("Depozita"), QStringLiteral("kthyer: ") + formatMoney(rental.deposit)));
    body.push_back(box(back));
  }

  // Captures nothing, so the flow can be stored or passed on after the company, rental and car
  // given to flow() are gone. The page count is a parameter because it is known only once the body
  // has been laid out.
  flow.footer = [](int page, int count) -> BlockPtr {
    const QString law =
        QStringLiteral("Baza ligjore: UA MIPT nr. 11/2023 për kushtet dhe kriteret e ofrimit të shërbimeve të dhënies me "
                       "qira të veturave, neni 5 (përmbajtja e kontratës) dhe neni 4 (kushtet e ofruesit); Ligji nr. "
                       "04/L-077 për Marrëdhëniet e Detyrimeve, nenet 585–612 (kontrata e qirasë: dorëzimi, përdorimi "
                       "sipas kontratës, pagimi i qirasë, kthimi i sendit).");
    const QString pages = QStringLiteral("Faqe %1/%2").arg(page).arg(count);
    TextStyle numbering = style(6.8, kMuted);
    numbering.align = Qt::AlignRight;
    // The page number gets exactly its own measured width plus 1, and the legal text wraps in what
    // remains. Measuring each time matters because the number grows, as from "Faqe 1/2" to "Faqe
    // 10/12".
    return doc::column({doc::rule(0.6, kPale, 0, 6),
                        doc::row({{.block = doc::text(law, style(6.6, kMuted))},
                                  {.block = doc::text(pages, numbering), .fixed = doc::textWidth(pages, numbering) + 1}},
                                 12)});
  };
  return flow;
}

QByteArray RentalContractPdf::build(const Company& company, const VehicleRental& rental, const FixedAsset& car) {
  // Comes before flow() because p() already needs the font to break paragraphs into lines. A
  // failure therefore ends the build before any block is made.
  doc::requireDocumentFonts();
  return doc::writePdf(flow(company, rental, car));
}

namespace {

// The system's print dialog; the pages are painted for the printer as they
// are for the PDF.
Future<void> printWithDialog(QWidget* context, ProviderContainer& container, QString fileName, doc::PageFlow flow) {
  // Without a widget to stand on there is no dialog, and the function ends without printing.
  if (!context) co_return;
  // The widget may be destroyed while the dialog is open. The QPointer then turns null, and the
  // error message below is skipped instead of reaching a dead widget.
  QPointer<QWidget> asker(context);
  // Held by the coroutine across the wait, because the dialog works on this printer through a
  // plain pointer and writes the user's choices into it.
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(fileName);
  printer->setOutputFileName(fileName);
  // The flow brings its own margins. With zero page margins and full-page mode the painter starts
  // at the corner of the paper; otherwise the printer's margins would be added to the flow's.
  printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  printer->setFullPage(true);
  auto* dialog = new QPrintDialog(printer.get(), context);
  dialog->setObjectName(QStringLiteral("contractPrintDialog"));
  // Turns the dialog's result code into a plain yes or no; closing or cancelling counts as no and
  // ends the function quietly.
  Future<bool> asked = showModal<bool>(dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
  const bool confirmed = co_await asked;
  if (!confirmed) co_return;
  try {
    doc::requireDocumentFonts();
    // The whole document is laid out before painting starts, since each footer may need the total
    // number of pages.
    const doc::PagedLayout layout = doc::layOut(flow);
    QPainter painter;
    if (!painter.begin(printer.get())) throw std::runtime_error("The printer could not be started");
    // The layout counts in points, 72 to the inch, while the printer paints in its own dots. At
    // 600 dots per inch the scale is 600 / 72, about 8.33, so a margin of 48 points becomes 400
    // dots.
    const qreal scale = printer->resolution() / 72.0;
    painter.scale(scale, scale);
    for (int page = 0; page < layout.pageCount(); ++page) {
      // A printer that has just begun is already on its first page, so asking for a new one before
      // page 0 would put out a blank sheet.
      if (page > 0) printer->newPage();
      doc::paintPage(painter, flow, layout, page);
    }
    painter.end();
  } catch (...) {
    // Failures of the fonts, the layout, the printer's start or the painting all end here as a
    // message. They are not thrown on, so a caller awaiting the print cannot tell them from
    // success.
    if (asker)
      showSnackBar(asker, rentacar_texts::notDone.in(*container.read(appL10nProvider)) +
                              errorMessage(std::current_exception()));
  }
}

}  // namespace

const Provider<ContractPrinter> contractPrinterProvider([](Ref&) -> ContractPrinter { return printWithDialog; },
                                                        {.name = "contractPrinterProvider"});

QString contractFileName(const VehicleRental& rental) {
  return safeFileName(QStringLiteral("Kontrata-") + rental.number + QStringLiteral(".pdf"));
}

// The company is the one selected at the moment of the call. The flow is built here, before the
// printer is asked, so what reaches paper is the rental and car as passed in, whatever changes
// while a dialog is open.
Future<void> printContract(QWidget* context, ProviderContainer& container, VehicleRental rental, FixedAsset car) {
  const std::optional<Company> company = container.read(selectedCompanyProvider);
  if (!company) return Future<void>::value();
  return container.read(contractPrinterProvider)(context, container, contractFileName(rental),
                                                 RentalContractPdf::flow(*company, rental, car));
}

// Takes the first list the repository's watch delivers, picks the rental by its id and passes it
// to printContract(). The companyId only decides which rentals are read; the lessor on paper is
// the company that printContract() finds selected.
Future<void> printStoredContract(QWidget* context, ProviderContainer& container, QString companyId, QString rentalId,
                                 FixedAsset car) {
  QPointer<QWidget> asker(context);
  std::optional<VehicleRental> stored;
  // Keeps a read failure until after the try block, so that the single check of the asking widget
  // below covers both outcomes.
  std::exception_ptr failed;
  try {
    Future<QList<VehicleRental>> reading = firstValue(container.read(rentalsRepositoryProvider)->watch(companyId));
    const QList<VehicleRental> rentals = co_await reading;
    for (const VehicleRental& rental : rentals)
      if (rental.id == rentalId) stored = rental;
  } catch (...) {
    failed = std::current_exception();
  }
  // The widget may have been closed during the read. Then there is nothing to show a message or a
  // dialog on, so neither the error nor the contract goes further.
  if (!asker) co_return;
  if (failed) {
    showSnackBar(asker, rentacar_texts::notDone.in(*container.read(appL10nProvider)) + errorMessage(failed));
    co_return;
  }
  // The read worked but no rental has this id, for example because it was removed meanwhile. This
  // ends without a message, unlike a failed read.
  if (!stored) co_return;
  Future<void> printing = printContract(asker, container, *stored, car);
  co_await printing;
}

}  // namespace vt
