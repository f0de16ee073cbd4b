/*
 * Checks that opening a modal dialog lays a dimming child widget over its parent window and that
 * the widget goes when the dialog closes or is destroyed. The backdrops are found by object name
 * among the window's children, so the tests depend on that name. Events are drained after each
 * opening, resize and closing, before the window is inspected.
 */
#include "ui/modal_backdrop.h"

#include <QDialog>
#include <QPointer>
#include <gtest/gtest.h>

#include "platform/async/wait_for.h"
#include "platform/theme/app_theme.h"
#include "ui/action_dialog.h"
#include "ui/form_sheet.h"
#include "ui/modal_dialog.h"

namespace vt {
namespace {

// Looks at direct children only, so a backdrop nested deeper would not count, and leaves out
// hidden ones.
QList<QWidget*> backdrops(const QWidget& window) {
  QList<QWidget*> shown;
  for (QWidget* backdrop : window.findChildren<QWidget*>(QStringLiteral("modalBackdrop"), Qt::FindDirectChildrenOnly))
    if (backdrop->isVisible()) shown.append(backdrop);
  return shown;
}

class SampleAction : public ActionDialog {
 public:
  using ActionDialog::ActionDialog;

 protected:
  void refresh() override {}
};

// A modal dialog over the window, however it opens, dims the whole window
// (also after the window grows) until it closes; a dialog that is not modal
// and a form sheet, which dims the window itself, lay none.
TEST(ModalBackdropTest, AModalDialogDimsItsWindowUntilItCloses) {
  // Both tests call this, so each can run alone and a second call in one process must do no harm.
  ModalBackdrops::install();
  struct Case {
    const char* name;
    std::function<QDialog*(QWidget&)> open;
    bool dims;
  };
  const Case cases[] = {
      {"showModal",
       [](QWidget& window) {
         auto* dialog = new QDialog(&window);
         std::ignore = showModal<int>(dialog, [](QDialog&, int code) { return code; });
         return dialog;
       },
       true},
      {"open",
       [](QWidget& window) {
         auto* dialog = new SampleAction(&window);
         dialog->open();
         return static_cast<QDialog*>(dialog);
       },
       true},
      {"shown beside the window",
       [](QWidget& window) {
         auto* dialog = new QDialog(&window);
         dialog->show();
         return dialog;
       },
       false},
      {"form sheet",
       [](QWidget& window) {
         auto* sheet = new FormSheet(&window, 480);
         std::ignore = sheet->present();
         return static_cast<QDialog*>(sheet);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.resize(900, 600);
    window.show();
    // The pointer turns null if the dialog is deleted by closing, which makes the delete at the
    // end of the loop harmless either way.
    QPointer<QDialog> dialog = c.open(window);
    drainEvents();
    // An assertion that stops the test, because front() below needs a list that is not empty.
    ASSERT_EQ(backdrops(window).size(), c.dims ? 1 : 0);
    if (c.dims) {
      EXPECT_EQ(backdrops(window).front()->geometry(), window.rect());
      window.resize(1200, 700);
      drainEvents();
      EXPECT_EQ(backdrops(window).front()->geometry(), window.rect());
    }
    dialog->reject();
    drainEvents();
    EXPECT_TRUE(backdrops(window).isEmpty());
    delete dialog;
  }
}

// A dialog destroyed while it is shown takes its backdrop with it.
TEST(ModalBackdropTest, ADialogDestroyedOpenLeavesNoBackdrop) {
  ModalBackdrops::install();
  QWidget window;
  window.resize(800, 600);
  window.show();
  auto* dialog = new QDialog(&window);
  dialog->open();
  drainEvents();
  ASSERT_EQ(backdrops(window).size(), 1);
  delete dialog;
  drainEvents();
  // Stricter than the helper: this search goes through all descendants and counts hidden widgets
  // too.
  EXPECT_TRUE(window.findChildren<QWidget*>(QStringLiteral("modalBackdrop")).isEmpty());
}

}  // namespace
}  // namespace vt
