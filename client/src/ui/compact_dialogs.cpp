#include "ui/compact_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <algorithm>

#include "platform/theme/responsive_context.h"
#include "ui/form_sheet.h"

namespace vt {
namespace {

// The widths a dialog asked for, kept while it is held to a compact window.
constexpr const char* kAskedMin = "compactDialogAskedMinWidth";
constexpr const char* kAskedMax = "compactDialogAskedMaxWidth";

QWidget* windowUnder(const QDialog* dialog) {
  return dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
}

bool watched(const QObject* object) {
  const auto* dialog = qobject_cast<const QDialog*>(object);
  return dialog && dialog->isWindow() && windowUnder(dialog) && !qobject_cast<const FormSheet*>(dialog);
}

void fit(QDialog* dialog) {
  const QWidget* window = windowUnder(dialog);
  const bool held = dialog->property(kAskedMin).isValid();
  if (!ResponsiveContext::isCompact(window)) {
    if (!held) return;
    dialog->setMaximumWidth(dialog->property(kAskedMax).toInt());
    dialog->setMinimumWidth(dialog->property(kAskedMin).toInt());
    dialog->setProperty(kAskedMin, QVariant());
    dialog->setProperty(kAskedMax, QVariant());
    dialog->adjustSize();
    return;
  }
  if (!held) {
    dialog->setProperty(kAskedMin, dialog->minimumWidth());
    dialog->setProperty(kAskedMax, dialog->maximumWidth());
  }
  const int width = window->width();
  if (dialog->minimumWidth() == width && dialog->maximumWidth() == width && dialog->width() == width) return;
  dialog->setMinimumWidth(width);
  dialog->setMaximumWidth(width);
  // Words that wrap at the narrower width take more lines.
  dialog->resize(width, std::max(dialog->height(), dialog->heightForWidth(width)));
}

}  // namespace

void CompactDialogs::install() {
  static QPointer<CompactDialogs> installed;
  if (installed || !qApp) return;
  installed = new CompactDialogs(qApp);
  qApp->installEventFilter(installed);
}

bool CompactDialogs::eventFilter(QObject* object, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::Resize) return false;
  // A dialog that sizes itself as it shows (or later) is held again.
  if (watched(object) && static_cast<QDialog*>(object)->isVisible()) fit(static_cast<QDialog*>(object));
  // The window under shown dialogs (the program's, or a dialog a further one
  // was opened from) changed its width.
  if (type == QEvent::Resize && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow()) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (watched(top) && top->isVisible() && windowUnder(static_cast<QDialog*>(top)) == object)
        fit(static_cast<QDialog*>(top));
  }
  return false;
}

}  // namespace vt
