/*
 * Lays out and prints a leave decision whose reason is too long for one sheet, and checks that the
 * text continues on a second one with nothing lost. The document is turned into page flows, the
 * decision's flow is laid out and its placed blocks are checked one after the other, and at last
 * the finished PDF's pages are counted.
 */
#include "features/payroll/presentation/hr_pdf.h"

#include <gtest/gtest.h>

#include "ui/document/document_text.h"

namespace vt {

namespace {

int pdfPages(const QByteArray& pdf) {
  // Page objects, not the page tree ("/Type /Pages").
  int count = 0;
  for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1)) {
    // The searched text is 11 characters long, so the character at offset 11 tells "/Type /Page"
    // from "/Type /Pages". At the end of the data mid() gives an empty array, which counts as a
    // page.
    if (pdf.mid(at + 11, 1) != "s") ++count;
  }
  return count;
}

}  // namespace

TEST(HrPdf, ALeaveDecisionWithAVeryLongReasonFlowsOntoASecondSheetLosingNothing) {
  doc::requireDocumentFonts();
  const Company company{.id = "c1", .name = "Drita SH.P.K.", .representative = "Arta"};
  const Employee ana{.id = "e1", .companyId = "c1", .name = "Ana Krasniqi", .grossSalary = 850,
                     .startDate = QDate(2014, 3, 1), .annualLeaveDays = 20};
  QString reason;
  for (int i = 1; i <= 90; ++i) reason += QStringLiteral("Arsyeja e vendimit, pika %1, me shpjegimin e plotë. ").arg(i);
  // A closing word after the 90 numbered sentences marks the end of the reason.
  reason += QStringLiteral("FUNDI");
  const LeaveRequest request =
      LeaveRequest::create("l1", "c1", ana, QDate(2025, 3, 3), QDate(2025, 3, 7), LeaveKind::annual, {},
                           QDateTime(QDate(2025, 3, 1), QTime(9, 0)))
          .decided(LeaveStatus::rejected, {}, {}, reason, QDateTime(QDate(2025, 3, 2), QTime(10, 0)));
  const HrDocument document = leaveDocument(company, ana, request);
  const std::vector<doc::PageFlow> flows = hrFlows(document);
  ASSERT_EQ(flows.size(), 2u);

  const doc::PageFlow& decision = flows[1];
  const doc::PagedLayout layout = doc::layOut(decision);
  EXPECT_EQ(layout.pageCount(), 2);
  // Every block stands once, in order, within its sheet's frame.
  const qreal bottom = decision.pageSize.height() - decision.margins.bottom();
  // The counter runs on across the sheets, so a block that is dropped, repeated or moved at the
  // page break shifts the indices.
  std::size_t next = 0;
  for (const auto& page : layout.pages) {
    for (const doc::PlacedBlock& placed : page) {
      EXPECT_EQ(placed.index, next++);
      // The small allowance absorbs floating-point error in the sum of top and height.
      EXPECT_LE(placed.top + placed.height, bottom + 1e-6);
    }
  }
  EXPECT_EQ(next, decision.body.size());
  // The reason's lines are all there: as many blocks as it sets lines.
  const qreal width = decision.pageSize.width() - decision.margins.left() - decision.margins.right();
  // The reason is broken into lines here at the frame's inner width; the count depends on this
  // style and width, so a change to the decision's text style has to be repeated here.
  const std::size_t reasonLines =
      doc::setLines(reason, doc::TextStyle{.size = 9.5, .lineHeight = 1.5}, width).size();
  EXPECT_GT(reasonLines, 40u);
  EXPECT_GT(decision.body.size(), reasonLines);

  // The request's sheet, then the decision's two.
  EXPECT_EQ(pdfPages(hrPdf(document)), 3);
}

}  // namespace vt
