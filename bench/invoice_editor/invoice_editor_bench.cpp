// Opens the invoice editor (wide, with its live preview) on a stored sale of
// many lines (by default 300) and on one of 20 lines, the floor, and times on
// each:
//   keystroke  one digit typed over a middle line's quantity until the
//              editor's totals show the new figures and the frame is drawn;
//   preview    the live preview's render of the edited invoice (its delay
//              cut to nothing), until the sheet is drawn.
// The editors are opened once (not timed). Rounds are interleaved, the order
// turning each round; medians are reported with the long invoice's ratio to
// the floor. Offscreen unless QT_QPA_PLATFORM says otherwise.
//
//   invoice_editor_bench [--lines N] [--rounds R]

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "app/app_route_table.h"
#include "bench_measure.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/presentation/editor/invoice_editor_rules.h"
#include "features/invoices/presentation/editor/invoice_editor_screen.h"
#include "navigation/app_router.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/preferences/preferences_store.h"
#include "platform/state/state.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/money_format.h"

namespace {

using vt::bench::median;

using namespace vt;

// Notes paints of one widget.
class Paints : public QObject {
 public:
  void follow(QWidget* widget) {
    if (widget == widget_) return;
    if (widget_) widget_->removeEventFilter(this);
    widget_ = widget;
    widget_->installEventFilter(this);
  }
  bool drawn = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::Paint) drawn = true;
    return false;
  }

 private:
  QWidget* widget_ = nullptr;
};

// A key pressed and released on the widget, as the keyboard sends it.
void type(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(widget, &press);
  QCoreApplication::sendEvent(widget, &release);
}

// Runs what is posted (layouts, paints) until nothing is left.
void drain() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

bool waitUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 60000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

Invoice longSale(int lines) {
  Invoice sale{.id = "bench-" + QString::number(lines),
               .companyId = "c1",
               .kind = InvoiceKind::sale,
               .number = "F-" + QString::number(lines),
               .partnerName = "Blerësi",
               .date = QDate(2026, 3, 2),
               .dueDate = QDate(2026, 4, 1)};
  for (int i = 0; i < lines; ++i)
    sale.lines.push_back(InvoiceLine{.description = "Artikulli " + QString::number(i + 1),
                                     .quantity = 1.0 + i % 7,
                                     .unit = "copë",
                                     .unitPrice = 3.5 + i % 11,
                                     .vatRate = i % 3 ? VatRate::standard : VatRate::reduced});
  return sale;
}

// One editor open on a stored sale of `lines` lines.
class EditorRun {
 public:
  explicit EditorRun(int lines) : lines_(lines) {
    container_ = std::make_unique<ProviderContainer>(std::vector<Override>{
        sharedPreferencesProvider.overrideWithValue(
            PreferencesStore::openFile(folder_.filePath(QStringLiteral("preferences.ini")))),
        backendProvider.overrideWithValue(Backend::local),
        demoDayProvider.overrideWithValue(std::nullopt),
        currentUserProvider.overrideWithValue(std::optional<AppUser>(AppUser{.id = "u1", .teamId = "f1"})),
        companiesStreamProvider.overrideWithValue(QList<Company>{Company{
            .id = "c1", .firmId = "f1", .name = "Alfa", .vatNumber = "330000001", .isVatRegistered = true}}),
        appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
    });
    router_ = std::make_unique<AppRouter>(appRouteTable(), QStringLiteral("/"));
    waitFor(container_->notifier(selectedCompanyIdProvider).select("c1"));
    const Invoice sale = longSale(lines);
    waitFor(container_->read(invoicesRepositoryProvider)->upsert(sale));
    listening_ = container_->listen(invoicesStreamProvider, {});
    screen_ = std::make_unique<InvoiceEditorScreen>(*container_, *router_, InvoiceKind::sale, sale.id);
    screen_->resize(1680, 1000);
    screen_->show();
    if (!waitUntil([&] { return screen_->findChildren<QLineEdit*>("lineQuantity").size() == lines; })) std::abort();
    quantity_ = screen_->findChildren<QLineEdit*>("lineQuantity").at(lines / 2);
    for (QTimer* timer : screen_->findChildren<QTimer*>())
      // The preview's delay.
      if (timer->isSingleShot() && timer->interval() == 250) previewTimer_ = timer;
    if (!previewTimer_) std::abort();
    if (!waitUntil([&] { return screen_->findChild<QWidget*>("invoiceLivePreview") != nullptr; })) std::abort();
    drain();
  }

  // A digit typed over the quantity, until the totals show it and are drawn.
  double keystroke(int digit) {
    type(quantity_, Qt::Key_A, Qt::ControlModifier);
    drain();
    paints_.follow(screen_.get());
    paints_.drawn = false;
    QElapsedTimer clock;
    clock.start();
    type(quantity_, Qt::Key_0 + digit, Qt::NoModifier, QString::number(digit));
    drain();
    const double elapsed = clock.nsecsElapsed() / 1e6;
    previewTimer_->stop();
    const InvoiceForm& form = screen_->form();
    if (form.lines.at(static_cast<std::size_t>(lines_ / 2)).quantity != digit) std::abort();
    if (!totalsShow(formatMoney(cents(editor_rules::net(form) + editor_rules::vat(form))))) std::abort();
    return elapsed;
  }

  // The live preview rendered at once, until the sheet is drawn.
  double preview() {
    QWidget* paper = screen_->findChild<QWidget*>("invoiceLivePreview");
    paints_.follow(paper);
    paints_.drawn = false;
    const int delay = previewTimer_->interval();
    previewTimer_->setInterval(0);
    QElapsedTimer clock;
    clock.start();
    previewTimer_->start();
    if (!waitUntil([&] { return paints_.drawn && !previewTimer_->isActive(); })) std::abort();
    const double elapsed = clock.nsecsElapsed() / 1e6;
    previewTimer_->setInterval(delay);
    return elapsed;
  }

 private:
  bool totalsShow(const QString& total) const {
    const QWidget* totals = screen_->findChild<QWidget*>("invoiceTotals");
    if (!totals) return false;
    for (const QLabel* label : totals->findChildren<QLabel*>())
      if (label->text() == total) return true;
    return false;
  }

  int lines_;
  QTemporaryDir folder_;
  std::unique_ptr<ProviderContainer> container_;
  std::unique_ptr<AppRouter> router_;
  Subscription listening_;
  std::unique_ptr<InvoiceEditorScreen> screen_;
  QLineEdit* quantity_ = nullptr;
  QTimer* previewTimer_ = nullptr;
  Paints paints_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  vt::loadAppFonts();
  vt::AppTheme::apply(vt::AppTheme::light());

  int lines = 300;
  int rounds = 31;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--lines") {
      lines = std::atoi(argv[i + 1]);
    } else if (option == "--rounds") {
      rounds = std::atoi(argv[i + 1]);
    } else {
      std::fprintf(stderr, "usage: invoice_editor_bench [--lines N] [--rounds R]\n");
      return 2;
    }
  }
  constexpr int kFloorLines = 20;
  std::printf("editor on %d lines against %d lines, %d rounds\n", lines, kFloorLines, rounds);

  EditorRun longInvoice(lines);
  EditorRun shortInvoice(kFloorLines);
  EditorRun* sessions[] = {&longInvoice, &shortInvoice};
  std::vector<double> keys[2], previews[2];
  // One round first that is not counted: fonts, styles and caches warm up.
  for (EditorRun* session : sessions) {
    session->keystroke(9);
    session->preview();
  }
  for (int round = 0; round < rounds; ++round) {
    const int digit = 1 + round % 8;
    for (int k = 0; k < 2; ++k) {
      const int side = (k + round) % 2;
      keys[side].push_back(sessions[side]->keystroke(digit));
      previews[side].push_back(sessions[side]->preview());
    }
  }

  std::printf("keystroke  %4d lines  median %7.2f ms  (%.2f x floor)\n", lines, median(keys[0]),
              median(keys[0]) / median(keys[1]));
  std::printf("keystroke  %4d lines  median %7.2f ms  (floor)\n", kFloorLines, median(keys[1]));
  std::printf("preview    %4d lines  median %7.2f ms  (%.2f x floor)\n", lines, median(previews[0]),
              median(previews[0]) / median(previews[1]));
  std::printf("preview    %4d lines  median %7.2f ms  (floor)\n", kFloorLines, median(previews[1]));
  return 0;
}
