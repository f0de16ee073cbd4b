/*
 * Drives the photo-to-Excel screen with a scripted file chooser and a scripted reader, then checks
 * which files reached the reader, what the snack bars said and what the result list shows. open()
 * puts the overrides in the container, selects a company and builds the screen. pick() stores the
 * files for the chooser to hand back, clicks the add button and waits for the batch to end. open()
 * has to come first, because pick() uses the screen it creates.
 */
#include "features/tools/presentation/photo_to_excel_screen.h"

#include <QLabel>
#include <QPushButton>

#include "features/demo/data/demo_rows.h"
#include "features/invoices/data/invoice_reader.h"
#include "support/screen_fixture.h"
#include "ui/file_choosers.h"

namespace vt {
namespace {

// "blank" is no invoice; "quota" finds the month's reads used up.
class ScriptedReader : public InvoiceReader {
 public:
  // The name is logged before the outcome is chosen, so names also holds the files that end in an
  // error. An ordinary name such as F-1.jpg gives invoice number F-1 with two lines.
  Future<InvoiceDraft> read(QString, QString fileName, InvoiceKind, QString, QByteArray) override {
    names << fileName;
    if (fileName.startsWith("quota"))
      return Future<InvoiceDraft>::error(std::make_exception_ptr(InvoiceReadException("quota", 30, 30)));
    if (fileName.startsWith("blank")) return Future<InvoiceDraft>::value(InvoiceDraft{.isInvoice = false});
    return Future<InvoiceDraft>::value(InvoiceDraft{.partner = DraftPartner{.name = "Furnitori"},
                                                    .number = fileName.section('.', 0, 0),
                                                    .lines = {{.description = "a"}, {.description = "b"}},
                                                    .netTotal = 100,
                                                    .grossTotal = 118});
  }
  QStringList names;
};

// Every snack bar the window showed, in order.
class SnackBarLog : public QObject {
 public:
  explicit SnackBarLog(QWidget* window) { window->installEventFilter(this); }
  QStringList texts;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // ChildPolished comes once the child is fully constructed. At ChildAdded the QLabel part may
    // not exist yet, and the cast would give null.
    if (event->type() == QEvent::ChildPolished) {
      auto* label = qobject_cast<QLabel*>(static_cast<QChildEvent*>(event)->child());
      if (label && label->objectName() == QLatin1String("snackBar")) texts << label->text();
    }
    return false;
  }
};

PickedFile picked(const QString& name, qint64 size = 10) {
  // The size is stated apart from the bytes, which are built only when the callback runs.
  return {name, size, [size] { return QByteArray(size, 'x'); }};
}

class PhotoToExcelTest : public test::ScreenTest {
 protected:
  void open() {
    // The chooser reads picks_ when it is called, not when open() runs, so each pick() can supply
    // its own files.
    start({test::company("c1", "Drita")},
          {demoDayProvider.overrideWithValue(std::nullopt),
           invoiceReaderProvider.overrideWithValue(std::static_pointer_cast<InvoiceReader>(reader_)),
           openFilesChooserProvider.overrideWithValue(
               OpenFilesChooser([this](QWidget*, const QString&) { return Future<QList<PickedFile>>::value(picks_); }))});
    waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
    screen_ = std::make_unique<PhotoToExcelScreen>(*container);
    // Attached before show(), so that no snack bar of the visible screen is missed.
    log_ = std::make_unique<SnackBarLog>(screen_.get());
    screen_->resize(1100, 800);
    screen_->show();
    settle();
  }
  void pick(QList<PickedFile> files) {
    picks_ = std::move(files);
    screen_->findChild<QPushButton*>("photoAdd")->click();
    // An enabled add button is taken as the sign that the batch is over.
    runEventsUntil([&] { return screen_->findChild<QPushButton*>("photoAdd")->isEnabled(); }, std::chrono::seconds(5));
    for (int i = 0; i < 4; ++i) settle();
  }
  int rows() const {
    int count = 0;
    for (QWidget* row : screen_->findChildren<QWidget*>("photoRow"))
      if (row->isVisible()) ++count;
    return count;
  }

  std::shared_ptr<ScriptedReader> reader_ = std::make_shared<ScriptedReader>();
  QList<PickedFile> picks_;
  std::unique_ptr<PhotoToExcelScreen> screen_;
  // Declared after screen_, so it is destroyed first, while the window it watches still exists.
  std::unique_ptr<SnackBarLog> log_;
};

TEST_F(PhotoToExcelTest, AQuotaStopEndsTheReading) {
  open();
  EXPECT_NE(screen_->findChild<QWidget*>("photoEmpty"), nullptr);
  EXPECT_TRUE(screen_->findChild<QLabel*>("photoHint")->text().contains("read for Drita and counts"));
  pick({picked("F-1.jpg"), picked("quota.jpg"), picked("F-3.jpg"), picked("F-4.png"), picked("F-5.pdf")});
  // The three files after quota.jpg never reach the reader.
  EXPECT_EQ(reader_->names, (QStringList{"F-1.jpg", "quota.jpg"}));
  // The 30 comes from the exception. Only files that were tried are counted: F-1.jpg as read and
  // quota.jpg as not recognised, with the last three in neither figure.
  EXPECT_EQ(log_->texts, (QStringList{"This month's 30 document reads are used up. The quota renews on the 1st.",
                                      "1 read, 1 not recognised"}));
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(screen_->findChild<QLabel*>("photoSummary")->text(), "1 file · 2 rows");
  EXPECT_TRUE(screen_->findChild<QPushButton*>("photoDownload")->isVisible());
}

TEST_F(PhotoToExcelTest, AFileOverTheReadingLimitFailsAlone) {
  open();
  pick({picked("big.jpg", 5 * 1024 * 1024), picked("blank.png"), picked("F-2.pdf")});
  EXPECT_EQ(reader_->names, (QStringList{"blank.png", "F-2.pdf"})) << "the large photo is never sent";
  EXPECT_EQ(screen_->findChild<QLabel*>("photoFailures")->text(),
            "big.jpg: larger than 4 MB, the most a document read takes.");
  // The two are big.jpg, refused on its size, and blank.png, which the reader found to be no
  // invoice.
  EXPECT_EQ(log_->texts.last(), "1 read, 2 not recognised");
  EXPECT_EQ(rows(), 1);
}

}  // namespace
}  // namespace vt
