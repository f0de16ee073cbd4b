/*
 * Watches the show and hide events of the whole application and gives each modal dialog with a
 * parent a scrim over that parent's window. The scrim remembers its dialog, which is how a later
 * event finds it again among the window's children.
 */
#include "ui/modal_backdrop.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

#include "ui/form_sheet.h"
#include "ui/window_scrim.h"

namespace vt {
namespace {

// The scrim over one window for one dialog.
class Backdrop : public WindowScrim {
 public:
  Backdrop(QWidget* window, QDialog* dialog) : WindowScrim(window), dialog_(dialog) {
    setObjectName(QStringLiteral("modalBackdrop"));
  }

  const QDialog* dialog() const { return dialog_; }

 private:
  // Turns null once the dialog is destroyed, so a leftover scrim matches no other dialog.
  QPointer<QDialog> dialog_;
};

Backdrop* backdropOf(const QDialog* dialog) {
  const QWidget* over = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
  if (!over) return nullptr;
  // Backdrop has no Q_OBJECT macro, so qobject_cast could not single it out.
  for (QObject* child : over->children())
    if (auto* backdrop = dynamic_cast<Backdrop*>(child); backdrop && backdrop->dialog() == dialog) return backdrop;
  return nullptr;
}

}  // namespace

void ModalBackdrops::install() {
  static QPointer<ModalBackdrops> installed;
  if (installed || !qApp) return;
  installed = new ModalBackdrops(qApp);
  qApp->installEventFilter(installed);
}

bool ModalBackdrops::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::Hide) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (!dialog || !dialog->isWindow() || !dialog->parentWidget() || qobject_cast<FormSheet*>(dialog)) return false;
  Backdrop* shown = backdropOf(dialog);
  if (type == QEvent::Hide) {
    // Deleting null is harmless, so a dialog without a scrim needs no test.
    delete shown;
  } else if (!shown && dialog->windowModality() != Qt::NonModal) {
    auto* backdrop = new Backdrop(dialog->parentWidget()->window(), dialog);
    // Covers a dialog destroyed while its scrim is still there.
    QObject::connect(dialog, &QObject::destroyed, backdrop, &QObject::deleteLater);
  }
  return false;
}

}  // namespace vt
