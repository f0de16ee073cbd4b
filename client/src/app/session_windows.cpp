/*
 * Closes the program's other top-level windows when the signed-in user leaves or is replaced. An
 * object parented to the main window listens to the current user and compares the ids before and
 * after each change. On a difference it sweeps the visible top-level windows and spares the main
 * one.
 */
#include "app/session_windows.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "features/auth/domain/current_user.h"
#include "platform/state/state.h"

namespace vt {
namespace {

void closeWindowsBut(const QWidget* kept) {
  // Closing one window may take others with it (its children, a dialog's
  // scrim): each is looked at only while it still stands.
  QList<QPointer<QWidget>> windows;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != kept && window->isVisible()) windows.append(window);
  for (const QPointer<QWidget>& window : windows) {
    if (!window || !window->isVisible()) continue;
    // reject() ends a dialog with the Rejected code, so whoever waits for its result sees a
    // cancel.
    if (auto* dialog = qobject_cast<QDialog*>(window.data()))
      dialog->reject();
    else
      window->close();
  }
}

class SessionWindows : public QObject {
 public:
  SessionWindows(ProviderContainer& container, QWidget* mainWindow) : QObject(mainWindow), mainWindow_(mainWindow) {
    user_ = container.listen(currentUserProvider,
                             [this](const std::optional<AppUser>* before, const std::optional<AppUser>& now) {
                               // Going from no user to a signed-in one closes nothing. Below, new
                               // details under the same id close nothing either.
                               if (!before || !*before) return;
                               if (!now || now->id != (*before)->id) closeWindowsBut(mainWindow_);
                             });
  }

 private:
  QWidget* mainWindow_;
  Subscription user_;
};

}  // namespace

void closeWindowsWhenSessionEnds(ProviderContainer& container, QWidget* mainWindow) {
  new SessionWindows(container, mainWindow);
}

}  // namespace vt
