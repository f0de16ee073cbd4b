// Renders one page of the program to a PNG file, offscreen, signed in as a
// demonstration user of the local backend, at a given window size, look and
// language. For tests and reviews; scripts/screenshot runs it.

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QPainter>
#include <algorithm>
#include <cstdio>

#include "app/go_router.h"
#include "invoice_samples.h"
#include "hr_samples.h"
#include "ink_samples.h"
#include "onboarding_samples.h"
#include "page_scrim.h"
#include "rental_samples.h"
#include "scene.h"
#include "table_samples.h"

namespace vt {
namespace {

int run(const QCommandLineParser& options) {
  const QString out = options.value(QStringLiteral("out"));
  if (out.isEmpty()) {
    std::fprintf(stderr, "%s", qPrintable(options.helpText()));
    return 2;
  }
  QString error;
  const std::unique_ptr<Scene> scene = openScene(options, error);
  if (!scene) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 2;
  }
  ProviderContainer& container = *scene->container;
  MirovaldApp& window = *scene->window;
  const QStringList size = options.value(QStringLiteral("size")).split(QLatin1Char('x'));
  const QString sample = options.value(QStringLiteral("sample"));
  const QString dialog = options.value(QStringLiteral("dialog"));
  // A page that holds the window wider than asked is a fault to mend, not
  // a picture to keep.
  if (window.width() != size[0].toInt()) {
    std::fprintf(stderr, "the page holds the window at %d wide, not %d\n", window.width(), size[0].toInt());
    return 3;
  }
  if (!dialog.isEmpty()) {
    const QImage over = dialog.startsWith(QLatin1String("ink:"))   ? inkDialogPicture(window, container, dialog)
                        : dialog.startsWith(QLatin1String("rent:")) ? rentDialogPicture(window, container, dialog)
                            : dialogPicture(window, container, *container.read(goRouterProvider), dialog);
    if (over.isNull() || !over.save(out, "PNG")) {
      std::fprintf(stderr, "no dialog %s, or cannot write %s\n", qPrintable(dialog), qPrintable(out));
      return 1;
    }
    return 0;
  }
  const bool drawsItself =
      !sample.isEmpty() && sample != QLatin1String("closings") && sample != QLatin1String("declarations") &&
      sample != QLatin1String("ink") && sample != QLatin1String("books") && sample != QLatin1String("forms") &&
      !sample.startsWith(QLatin1String("documents")) &&
      sample != QLatin1String("assistant");
  QImage picture = sample == QLatin1String("import")   ? importPreviewPicture(window, container)
                         : sample == QLatin1String("report") ? reportPicture(window.size(), container)
                         : sample == QLatin1String("invoice-design") ? invoiceDesignPicture(window.size(), container)
                         : sample.startsWith(QLatin1String("hr-")) ? hrPdfPicture(sample.mid(3), window.size(), container)
                         : sample == QLatin1String("rental-contract") ? rentalContractPicture(window.size(), container)
                         : sample.startsWith(QLatin1String("invoice-"))
                             ? invoicePdfPicture(sample.mid(8), window.size(), container)
                                                             : window.grab().toImage();
  // A form sheet opened by the click lies over the window; a dialog stands in
  // its middle.
  // The samples draw their own dialogs.
  // A dialog opened from another dialog lies over it.
  QWidgetList tops = QApplication::topLevelWidgets();
  const auto depth = [](QWidget* top) {
    int levels = 0;
    for (QWidget* up = top->parentWidget(); up; up = up->parentWidget()) ++levels;
    return levels;
  };
  std::stable_sort(tops.begin(), tops.end(), [&](QWidget* a, QWidget* b) { return depth(a) < depth(b); });
  for (QWidget* top : tops) {
    if (drawsItself || top == &window || !top->isVisible()) continue;
    const bool sheet = top->objectName() == QLatin1String("formSheet");
    if (!sheet && !qobject_cast<QDialog*>(top)) continue;
    QPainter painter(&picture);
    // A sheet shows its panel alone; the window's picture holds its scrim.
    const QRect part = sheet ? static_cast<FormSheet*>(top)->panel()->geometry() : top->rect();
    const QImage shown = top->grab(part).toImage();
    // A dialog opened from another one stands where it was placed.
    const bool placed = sheet || qobject_cast<QDialog*>(top->parentWidget());
    QPoint at = placed ? top->mapToGlobal(part.topLeft()) - window.mapToGlobal(QPoint(0, 0))
                       : QPoint((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 3);
    // The offscreen screen may have nudged it: it stays inside the picture.
    at.setX(std::clamp(at.x(), 0, std::max(0, picture.width() - shown.width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, picture.height() - shown.height())));
    if (!sheet) dimUnderDialog(painter, picture, window, QColor(0, 0, 0, 90));
    painter.drawImage(at, shown);
  }
  if (!picture.save(out, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace vt

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vantorel"));
  QCommandLineParser options;
  options.setApplicationDescription(QStringLiteral("Renders a page of the program to a PNG file."));
  options.addHelpOption();
  vt::addSceneOptions(options);
  options.addOption({QStringLiteral("out"), QStringLiteral("The PNG file to write."), QStringLiteral("file")});
  options.process(application);
  return vt::run(options);
}
