/*
 * Builds the employment contract and the leave papers as a list of pages made of typed blocks,
 * without drawing anything. The small helpers at the top create lines, table rows and blocks;
 * employmentContract and leaveDocument assemble them from the company, the employee and the
 * request. Missing data is left as an empty value, and texts() shows such key-value entries with
 * the fill-in mark. texts() flattens a finished document in page order, and the last two functions
 * derive the PDF file names.
 */
#include "features/payroll/domain/hr_document.h"

#include "platform/utils/date_format.h"
#include "platform/utils/file_name.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

using Kind = HrLine::Kind;

// An empty value is passed on as it is, because texts() replaces it with kFillIn. Putting a
// placeholder in here would hide from later steps that the value is missing.
HrLine kv(const QString& label, const QString& value, bool plain = false) {
  return HrLine{.kind = Kind::keyValue, .label = label, .value = value, .plain = plain};
}
HrLine body(const QString& text) { return HrLine{.kind = Kind::body, .value = text}; }
HrLine justified(const QString& text) { return HrLine{.kind = Kind::justified, .value = text}; }
HrLine strong(const QString& text) { return HrLine{.kind = Kind::strong, .value = text}; }
HrLine bullet(const QString& text) { return HrLine{.kind = Kind::bullet, .value = text}; }
// The only line kind that carries a size and no text; texts() skips it.
HrLine gap(double points) { return HrLine{.kind = Kind::gap, .space = points}; }

// A head row fills only `head`, a normal row only its two sides. The builders below depend on this
// split to mix both in one list.
HrRow head(const QString& text) { return HrRow{.head = text}; }
// An empty right list stands for a row with nothing in its second cell. Shading is not worked out
// here, so each caller passes the flag itself, and inserting a row means checking the flags of its
// neighbours.
HrRow row(QList<HrLine> left, QList<HrLine> right, bool shaded) {
  return HrRow{.left = std::move(left), .right = std::move(right), .shaded = shaded};
}

// No date gives an empty text, which a key-value line then treats as a place to be filled in by
// hand.
QString dateText(const std::optional<QDate>& date) { return date ? formatDate(*date) : QString(); }

HrBlock block(HrBlock::Kind kind, const QString& text = {}) { return HrBlock{.kind = kind, .text = text}; }
HrBlock space(double points) { return HrBlock{.kind = HrBlock::Kind::space, .space = points}; }
// The value goes into `detail`, not `value`: blocks keep `value` for the second text of a
// signature, while HrLine stores its key-value content in `value`.
HrBlock keyValue(const QString& label, const QString& value, bool plain = false) {
  return HrBlock{.kind = HrBlock::Kind::keyValue, .label = label, .detail = value, .plain = plain};
}
HrBlock table(QList<HrRow> rows) { return HrBlock{.kind = HrBlock::Kind::table, .rows = std::move(rows)}; }
// Every choice is put into the document, with `chosen` marking the one that applies, so the paper
// shows the alternatives as well.
HrBlock option(const QString& text, bool chosen) {
  return HrBlock{.kind = HrBlock::Kind::option, .text = text, .chosen = chosen};
}

// Wording for the printed contract, separate from the stored names of toName, so it can be
// reworded without touching saved rows.
QString employmentText(EmploymentType type) {
  switch (type) {
    case EmploymentType::fullTime:
      return QStringLiteral("Me kohë të plotë (neni 20)");
    case EmploymentType::partTime:
      return QStringLiteral("Me kohë të pjesshme, të drejtat në përpjesëtim me orët (neni 21)");
    case EmploymentType::intern:
      return QStringLiteral("Praktikant (neni 16)");
  }
  return {};
}

// Used as the option text on the request page and, in lower case, inside a sentence on the
// decision page. The wording has to fit both places.
QString kindLabel(LeaveKind kind) {
  switch (kind) {
    case LeaveKind::annual:
      return QStringLiteral("Pushim vjetor");
    case LeaveKind::medical:
      return QStringLiteral("Pushim mjekësor");
    case LeaveKind::bereavement:
      return QStringLiteral("Pushim i përdëllimit");
    case LeaveKind::parental:
      return QStringLiteral("Pushim prindëror");
    case LeaveKind::unpaid:
      return QStringLiteral("Pushim pa pagesë");
  }
  return {};
}

// Picks the legal passage printed as the reason on the decision page. It depends on the kind of
// leave alone, so an approved and a rejected request of the same kind carry the same text.
QString article(LeaveKind kind) {
  switch (kind) {
    case LeaveKind::annual:
      return QStringLiteral(
          "Neni 32 - Pushimi vjetor. 1. I punësuari gjatë çdo viti kalendarik ka të drejtë për pushim vjetor të "
          "paguar në një kohëzgjatje prej së paku katër (4) javë, pavarësisht a punon me orar të plotë apo të "
          "shkurtuar. 2. Zgjatja e pushimit vjetor përcaktohet varësisht nga stazhi i punës, ku për çdo pesë (5) "
          "vite të përvojës së punës, shtohet një ditë pune. 3. I punësuari i cili punon në punët dhe detyrat e "
          "punës për të cilat përkundër aplikimit të masave mbrojtëse nuk mund të mbrohet nga ndikimet e dëmshme, "
          "ka të drejtë në pushim vjetor në kohëzgjatje së paku prej tridhjetë (30) ditësh pune, për vitin "
          "kalendarik. 4. Nënat me fëmijë deri në tri (3) vjeç si dhe prindi vetushqyes dhe personat me aftësi të "
          "kufizuara kanë të drejtë në pushim vjetor edhe për dy (2) ditë pune shtesë. 5. Ditët e pashfrytëzuara "
          "të pushimit vjetor nuk mund të kompensohen me para, përjashtimisht kjo mund të bëhet kur marrëdhënia e "
          "punës i skadon të punësuarit. 6. Punët dhe detyrat e punës sipas paragrafit 3. të këtij neni, do të "
          "përcaktohen me akt nënligjor të nxjerrë nga MPMS-ja.");
    case LeaveKind::medical:
      return QStringLiteral(
          "Neni 59 - Kompensimi i pushimit mjekësor. I punësuari që është i sëmurë ka të drejtë në pushim mjekësor "
          "të rregullt deri në njëzet (20) ditë pune brenda një viti, me kompensim 100% të pagës; pushimi mjekësor "
          "si pasojë e lëndimit në punë ose sëmundjes profesionale kompensohet 70% të pagës, prej dhjetë (10) deri "
          "në nëntëdhjetë (90) ditë pune. Pushimi mjekësor dëshmohet me raport mjekësor.");
    case LeaveKind::bereavement:
      return QStringLiteral(
          "Neni 39 - Mungesa nga puna me pagesë. I punësuari ka të drejtë në mungesë nga puna me pagesë: pesë (5) "
          "ditë për martesë, pesë (5) ditë në rast të vdekjes së anëtarit të ngushtë të familjes, tri (3) ditë për "
          "lindjen e fëmijës, si dhe në rastet tjera që i parasheh ligji.");
    case LeaveKind::parental:
      return QStringLiteral(
          "Neni 49 - Pushimi i lehonisë dhe Neni 50 - Të drejtat e të atit të fëmijës. Gruaja e punësuar ka të "
          "drejtë në pushim të lehonisë sipas kohëzgjatjes dhe kompensimit që përcakton ligji; babai i fëmijës ka "
          "të drejtë në dy (2) ditë pushim me pagesë me rastin e lindjes ose adoptimit të fëmijës dhe në dy (2) "
          "javë pushim pa pagesë deri sa fëmija t'i mbushë tri (3) vjet.");
    case LeaveKind::unpaid:
      return QStringLiteral(
          "Neni 40 - Mungesa nga puna pa pagesë. Me kërkesë të të punësuarit, punëdhënësi mund t'i lejojë mungesë "
          "nga puna pa pagesë. Gjatë mungesës pa pagesë të drejtat dhe detyrimet nga marrëdhënia e punës "
          "pezullohen, përveç të drejtave që lidhen me kontributet e detyrueshme.");
  }
  return {};
}

// Replaces each space separately, so two spaces in a row become two hyphens.
QString hyphenated(const QString& name) {
  QString result = name;
  result.replace(u' ', u'-');
  return result;
}

}  // namespace

QStringList HrDocument::texts() const {
  QStringList all;
  const auto addLine = [&all](const HrLine& line) {
    // An empty value gives "label: " followed by kFillIn, so a blank field can still be seen in
    // the extracted text. The block cases below follow the same rule with `detail`.
    if (line.kind == Kind::keyValue) {
      all << line.label + QStringLiteral(": ") + (line.value.isEmpty() ? kFillIn : line.value);
    } else if (line.kind == Kind::bullet) {
      all << QStringLiteral("-  ") + line.value;
    } else if (line.kind != Kind::gap) {
      all << line.value;
    }
  };
  for (const QList<HrBlock>& page : pages) {
    for (const HrBlock& b : page) {
      switch (b.kind) {
        case HrBlock::Kind::keyValue:
        case HrBlock::Kind::centredKeyValue:
          all << b.label + QStringLiteral(": ") + (b.detail.isEmpty() ? kFillIn : b.detail);
          break;
        case HrBlock::Kind::table:
          // Goes row by row, with the whole left cell before the right one. Text that stands side
          // by side in the table therefore comes out one cell after the other.
          for (const HrRow& r : b.rows) {
            if (r.isHead()) all << r.head;
            for (const HrLine& line : r.left) addLine(line);
            for (const HrLine& line : r.right) addLine(line);
          }
          break;
        // Adds three entries: the signature text, the signer, and then the labelled date, or the
        // fill-in mark when there is no date yet.
        case HrBlock::Kind::signatureRow:
          all << b.text << b.value << b.label + QStringLiteral(": ") + (b.detail.isEmpty() ? kFillIn : b.detail);
          break;
        case HrBlock::Kind::signature:
          all << b.text << b.value;
          break;
        // These kinds carry no text. They have to be listed, because the default branch would add
        // an empty entry for each.
        case HrBlock::Kind::space:
        case HrBlock::Kind::pageBreak:
        case HrBlock::Kind::dashedRule:
          break;
        // Covers the kinds whose whole content is `text`, such as titles, paragraphs and options.
        // For an option the `chosen` flag is not part of the result. A new kind that uses other
        // fields needs its own case above.
        default:
          all << b.text;
      }
    }
  }
  return all;
}

// Builds a contract of two pages: the parties, hours, pay and leave on the first, termination,
// disputes and signatures on the second. `fixed` selects the variant and changes the title, the
// validity rows and both notice texts. `now` matters only when the employee has neither a signing
// date nor a start date.
HrDocument employmentContract(const Company& company, const Employee& employee, const QDateTime& now) {
  const bool fixed = employee.contractKind == ContractKind::fixed;
  // The court named in the disputes clause follows the company's city and falls back to the
  // capital, because the sentence would otherwise end without a place.
  const QString courtCity = company.city.isEmpty() ? QStringLiteral("Prishtinë") : company.city;
  // Unlike the court city, this may stay empty when the company has no city either; the place of
  // signing is then left to be filled in.
  const QString place = employee.contractPlace.isEmpty() ? company.city : employee.contractPlace;
  // The start date stands in for a missing signing date. With both missing the value stays unset:
  // the signing date prints as blank, and only the leave calculation below uses today.
  const std::optional<QDate> signedOn = employee.contractSignedOn ? employee.contractSignedOn : employee.startDate;
  // Leave is counted as of the signing day, not the day of printing, so printing the same contract
  // again later gives the same number of days.
  const int leaveDays = leaveEntitlement(employee, signedOn.value_or(now.date()));
  QStringList addressParts;
  // Skipping empty parts keeps stray commas out: street and city give "street, city", a city alone
  // gives just "city", and neither gives an empty text. The joined address is used for the company
  // and again as the place of work.
  for (const QString& part : {company.address, company.city})
    if (!part.isEmpty()) addressParts << part;
  const QString companyAddress = addressParts.join(QStringLiteral(", "));

  // Not const, because the probation row and the later sections are appended below. The
  // registration number falls back to the fiscal number when `nui` is empty.
  QList<HrRow> first{
      head(QStringLiteral("Punëdhënësi")),
      row({kv(QStringLiteral("Emri i Kompanisë"), company.name)},
          {kv(QStringLiteral("Nr. i regjistrimit të biznesit"), company.nui.isEmpty() ? company.fiscalNumber : company.nui)},
          true),
      row({kv(QStringLiteral("Adresa"), companyAddress)}, {}, false),
      row({kv(QStringLiteral("Përfaqësuesi"), company.representative)}, {}, true),
      head(QStringLiteral("I/E Punësuari/a")),
      row({kv(QStringLiteral("Emri dhe mbiemri"), employee.name)},
          {kv(QStringLiteral("Nr. personal i identifikimit"), employee.personalNumber)}, true),
      row({kv(QStringLiteral("Vendbanimi"), employee.address)},
          {kv(QStringLiteral("Profesioni"), employee.position, true)}, false),
      row({kv(QStringLiteral("Lloji i punësimit"), employmentText(employee.employmentType), true)}, {}, true),
      head(QStringLiteral("Vlefshmëria e kontratës")),
      row({kv(QStringLiteral("Data e fillimit të punës"), dateText(employee.startDate))},
          {fixed ? kv(QStringLiteral("Data e përfundimit"), dateText(employee.endDate))
                 : kv(QStringLiteral("Puna provuese"), employee.probation, true)},
          true),
  };
  // In a fixed-term contract the end date takes the cell beside the start date, so the probation
  // gets a row of its own. It has to be added before the next head to stay in the validity
  // section, and it is unshaded because the row above is shaded.
  if (fixed) first << row({kv(QStringLiteral("Puna provuese"), employee.probation, true)}, {}, false);
  first << head(QStringLiteral("Orari dhe vendi i punës"))
        << row({kv(QStringLiteral("Numri i orëve të punës në javë"),
                   QString::number(employee.weeklyHours) + QStringLiteral(" orë")),
                gap(3), kv(QStringLiteral("Orari i punës"), employee.workHours)},
               {body(QStringLiteral("Orët shtesë: nëse ka, sipas ditarit të punës"))}, true)
        << row({kv(QStringLiteral("Pushimi gjatë orarit të punës"),
                   QString::number(employee.breakMinutes) + QStringLiteral(" minuta (neni 29)"))},
               {kv(QStringLiteral("Vendi i punës"), companyAddress, true)}, false)
        << head(QStringLiteral("Kompensimi i pagës"))
        << row({kv(QStringLiteral("Paga bruto"), formatMoney(employee.grossSalary, false) + QStringLiteral(" euro në muaj"))},
               {}, true)
        << row({body(QStringLiteral("Kompensimi për orët shtesë:"))}, {}, false)
        << row({strong(QStringLiteral("20 % në orë për kujdestari")), gap(4),
                strong(QStringLiteral("30 % në orë për punë gjatë natës")), gap(4),
                strong(QStringLiteral("30 % në orë për punë jashtë orarit"))},
               {strong(QStringLiteral("50 % në orë për punë gjatë ditëve të festave")), gap(4),
                strong(QStringLiteral("50 % në orë për punë gjatë fundjavës"))},
               true)
        << head(QStringLiteral("Pushimi vjetor dhe mjekësor"))
        << row({kv(QStringLiteral("Pushimi vjetor"),
                   QString::number(leaveDays) + QStringLiteral(" ditë pune (së paku 4 javë, Neni 32)"))},
               {}, true)
        << row({body(QStringLiteral("Pushimi mjekësor i rregullt:\nderi në njëzet (20) ditë pune"))},
               {body(QStringLiteral("E drejta e kompensimit:\n100% të pagës bruto të përcaktuar me këtë kontratë"))},
               false)
        << row({body(QStringLiteral(
                   "Pushimi mjekësor si rezultat i lëndimit në punë:\ndhjetë (10) deri në nëntëdhjetë (90) ditë pune"))},
               {body(QStringLiteral("E drejta e kompensimit:\n70% të pagës bruto të përcaktuar me këtë kontratë"))},
               true);

  // The fixed-term text names one period of 30 days, while the indefinite one lists the periods by
  // length of service. Nothing is calculated from the start date: the full scale is printed and
  // the reader finds the matching step.
  const QString employerNotice =
      fixed ? QStringLiteral("Në mënyrë të njëanshme nga punëdhënësi me paralajmërim prej tridhjetë (30) ditësh "
                             "kalendarike (neni 71.2):")
            : QStringLiteral("Në mënyrë të njëanshme nga punëdhënësi me paralajmërim sipas nenit 71: tridhjetë (30) "
                             "ditë për 6 muaj deri 2 vjet punë, dyzetepesë (45) ditë për 2 deri 10 vjet, "
                             "gjashtëdhjetë (60) ditë mbi 10 vjet:");
  // The employee's notice is 15 days for a fixed term and 30 otherwise. The number sits in the
  // middle of the sentence, so the spaces at the edges of the neighbouring pieces are needed.
  const QString employeeNotice =
      QStringLiteral("me një njoftim me shkrim të dërguar Punëdhënësit prej të paktën ") +
      (fixed ? QStringLiteral("pesëmbëdhjetë (15)") : QStringLiteral("tridhjetë (30)")) +
      QStringLiteral(" ditësh para datës kur synohet të ndërpritet Kontrata (neni 69).");
  // Holds the termination, dispute and law sections for the second page. The rows are the same for
  // both contract kinds; only the two notice texts and the court city put into them vary.
  const QList<HrRow> second{
      head(QStringLiteral("Ndërprerja e Kontratës")),
      row({body(QStringLiteral("Me marrëveshje, me pëlqimin e të punësuarit/es dhe punëdhënësit"))},
          {body(QStringLiteral("Sipas fuqisë së ligjit në rastet sikurse parashihen në nenin 67 të Ligjit të Punës "
                               "apo ligjeve tjera në fuqi në Kosovë"))},
          true),
      row({body(employerNotice), gap(3),
           bullet(QStringLiteral("Punëdhënësi ka arsye ekonomike, teknike apo organizative për një veprim të tillë;")),
           bullet(QStringLiteral("Punëmarrësi nuk është më i aftë të kryej detyrat e punës;")),
           bullet(QStringLiteral(
               "Punëmarrësi është përgjegjës për raste të rënda të shkeljes së rregullave të brendshme;")),
           bullet(QStringLiteral("Punëmarrësi nuk ka përmbushur detyrat e punës në mënyrë të kënaqshme, dhe nuk ka "
                                 "përmirësime edhe pas paralajmërimit të punëdhënësit"))},
          {body(QStringLiteral("Në mënyrë të njëanshme nga i/e punësuari/a:")), gap(3), bullet(employeeNotice)}, false),
      head(QStringLiteral("Zgjidhja e kontesteve")),
      row({justified(QStringLiteral(
              "Çdo mosmarrëveshje, mospajtim, ose pretendim që del nga apo në lidhje me këtë kontratë, palët "
              "pajtohen që fillimisht të provojnë ta zgjidhin me mirëkuptim. Nëse përkundër përkushtimit dhe "
              "vullnetit të mirë të dy palëve nuk arrihet marrëveshje, atëherë palët kontraktuese e pranojnë "
              "kompetencën e Gjykatës Themelore në ") +
          courtCity + u'.')},
          {}, false),
      head(QStringLiteral("Ligji i aplikueshëm")),
      row({justified(QStringLiteral(
              "Ligji i Punës Nr. 03/L-212 dhe aktet tjera nën-ligjore të cilat rrjedhin nga aty, si dhe të gjitha "
              "ligjet tjera të aplikueshme, që janë të zbatueshme në lidhje me interpretimin e kësaj kontrate."))},
          {}, false),
  };
  // One line serves both signature cells, so the employer's and the employee's rules have the same
  // length.
  const QString signatureLine = QStringLiteral("Nënshkrimi  ______________________");
  // The company name stands in when no representative is recorded, so the employer's side always
  // refers to the same party. The signing date printed here is the one the leave days were based
  // on.
  const QList<HrRow> signatures{
      head(QStringLiteral("Kjo kontratë u nënshkrua në 4 kopje autentike, ku secilës palë i mbeten nga dy kopje")),
      row({kv(QStringLiteral("Punëdhënësi"), company.representative.isEmpty() ? company.name : company.representative)},
          {kv(QStringLiteral("I/E Punësuari"), employee.name)}, true),
      row({gap(18), body(signatureLine)}, {gap(18), body(signatureLine)}, false),
      row({kv(QStringLiteral("Data e nënshkrimit të Kontratës"), dateText(signedOn))},
          {kv(QStringLiteral("Vendi i nënshkrimit të Kontratës"), place)}, true),
  };

  const QString title = fixed ? QStringLiteral("KONTRATË PUNE PËR KOHË TË CAKTUAR")
                              : QStringLiteral("KONTRATË PUNE PËR KOHË TË PA CAKTUAR");
  // This title identifies the document by employee, while the heading printed on the page is the
  // separate title block below.
  HrDocument document{.title = QStringLiteral("Kontrata e punës · ") + employee.name, .pages = {}};
  // Each inner list is one page, so the break falls between the working conditions and the
  // termination rules without a page-break block. Moving a table to the other list moves it to the
  // other page.
  document.pages = {
      {block(HrBlock::Kind::paragraph,
             QStringLiteral("Në bazë të nenit 10 dhe nenit 11 të Ligjit Nr. 03/L-212 të Punës të Republikës së "
                            "Kosovës, dhe akteve të brendshme të kompanisë (rregullore, statute) palët e kësaj "
                            "kontrate në bazë të autorizimeve të tyre si subjekte të së drejtës dhe marrëdhënies së "
                            "punës, lidhin:")),
       space(18), block(HrBlock::Kind::title, title), space(18), table(first)},
      {table(second), space(16), table(signatures)},
  };
  return document;
}

// Builds two pages from one request: the employee's application and the employer's decision. It
// works for a request in any state; an undecided one gives a decision page with no option marked
// and no date, ready to be completed by hand.
HrDocument leaveDocument(const Company& company, const Employee& employee, const LeaveRequest& request) {
  const QString kind = kindLabel(request.kind);
  // The number of days is the one stored with the request and is not counted from the two dates,
  // so it stays right when weekends or holidays fall in between.
  const QString period = formatDate(request.from) + QStringLiteral(" deri ") + formatDate(request.to) +
                         QStringLiteral(" · ") + QString::number(request.days) + QStringLiteral(" ditë pune");
  // Approved, modified and rejected all count as decided. The flag controls only the date beside
  // the signature.
  const bool decided = request.status != LeaveStatus::requested;
  // Sets its own margins and the frame, which the contract leaves at the defaults of HrDocument.
  HrDocument document{.title = QStringLiteral("Pushimi · ") + employee.name,
                      .marginTop = 56,
                      .marginBottom = 56,
                      .marginSide = 60,
                      .framed = true,
                      .pages = {}};

  // The unit falls back from the trade name to the company name, so a company without a trade name
  // shows the same name at the top and here.
  QList<HrBlock> requestPage{
      block(HrBlock::Kind::title, QStringLiteral("KËRKESA PËR PUSHIM")),
      space(6),
      HrBlock{.kind = HrBlock::Kind::centredKeyValue, .label = QStringLiteral("Institucioni"), .detail = company.name},
      block(HrBlock::Kind::dashedRule),
      block(HrBlock::Kind::subheading, QStringLiteral("Për të punësuarin/ën,")),
      keyValue(QStringLiteral("Emri dhe mbiemri i të punësuarit"), employee.name),
      keyValue(QStringLiteral("Pozita"), employee.position),
      keyValue(QStringLiteral("Njësia"), company.tradeName.isEmpty() ? company.name : company.tradeName, true),
      space(10),
  };
  int number = 0;
  // The numbers come from the position in kLeaveKinds, starting at 1, so reordering that list
  // renumbers the printed options. At most one is marked, provided the list holds no kind twice.
  for (LeaveKind each : kLeaveKinds)
    requestPage << option(QString::number(++number) + QStringLiteral(". ") + kindLabel(each), each == request.kind);
  requestPage << space(8) << keyValue(QStringLiteral("Prej"), formatDate(request.from))
              << keyValue(QStringLiteral("Deri"), formatDate(request.to))
              << keyValue(QStringLiteral("Ditë pune"), QString::number(request.days));
  // An optional remark is dropped completely when empty, since an empty key-value block would ask
  // for it to be filled in. The decision note below is handled alike.
  if (!request.note.isEmpty()) requestPage << keyValue(QStringLiteral("Arsyeja"), request.note, true);
  // An invalid request time becomes an empty text and so a field to fill in, instead of a badly
  // formatted date.
  requestPage << keyValue(QStringLiteral("Data e kërkesës"),
                          request.requestedOn.isValid() ? formatDate(request.requestedOn.date()) : QString(), true)
              << space(22)
              << HrBlock{.kind = HrBlock::Kind::signature,
                         .text = QStringLiteral("Nënshkrimi ") + QString(48, u'.'),
                         .value = QStringLiteral("(nga i/e punësuari/a)")};

  // The three options compare with the status one by one, so a request that is still open marks
  // none of them. The sentence above them repeats the kind, the employee and the period, which
  // lets the page be read without the application.
  QList<HrBlock> decisionPage{
      block(HrBlock::Kind::title, QStringLiteral("VENDIMI PËR PUSHIM")),
      space(6),
      HrBlock{.kind = HrBlock::Kind::centredKeyValue, .label = QStringLiteral("Institucioni"), .detail = company.name},
      block(HrBlock::Kind::dashedRule),
      block(HrBlock::Kind::subheading, QStringLiteral("Për Udhëheqësin,")),
      block(HrBlock::Kind::body, QStringLiteral("Pushim: ") + kind.toLower() +
                                     QStringLiteral(" i kërkuar nga i/e punësuari/a ") + employee.name +
                                     QStringLiteral(", ") + period + u'.'),
      space(14),
      option(QStringLiteral("1. Miratohet sipas kërkesës"), request.status == LeaveStatus::approved),
      option(QStringLiteral("2. Nuk miratohet siç është kërkuar"), request.status == LeaveStatus::modified),
      option(QStringLiteral("3. Refuzohet kërkesa."), request.status == LeaveStatus::rejected),
  };
  if (!request.decisionNote.isEmpty())
    decisionPage << space(4) << keyValue(QStringLiteral("Vërejtje"), request.decisionNote, true);
  // The date needs both a decided status and a stored decision time. A request that is open again
  // but still holds an old time therefore prints no date.
  decisionPage << block(HrBlock::Kind::dashedRule)
               << block(HrBlock::Kind::body, QStringLiteral("Arsyetimi ligjor (Ligji i Punës Nr. 03/L-212)"))
               << space(4) << block(HrBlock::Kind::articleBox, article(request.kind)) << space(30)
               << HrBlock{.kind = HrBlock::Kind::signatureRow,
                          .text = QStringLiteral("Nënshkrimi  ______________________"),
                          .value = company.representative.isEmpty() ? company.name : company.representative,
                          .label = QStringLiteral("Data"),
                          .detail = decided && request.decidedOn ? formatDate(request.decidedOn->date()) : QString()};
  // The order of the pages is fixed here: application first, decision second.
  document.pages = {requestPage, decisionPage};
  return document;
}

QString contractFileName(const QString& employeeName) {
  // The name is cleaned before the extension is added, so safeFileName never sees ".pdf". "Emri
  // Mbiemri" is passed to it as "Kontrata-Emri-Mbiemri".
  return safeFileName(QStringLiteral("Kontrata-") + hyphenated(employeeName)) + QStringLiteral(".pdf");
}

QString leaveFileName(const QString& employeeName) {
  // Contains only the employee's name, so two leave papers of one employee get the same file name.
  return safeFileName(QStringLiteral("Pushimi-") + hyphenated(employeeName)) + QStringLiteral(".pdf");
}

}  // namespace vt
