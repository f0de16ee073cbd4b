#include "ui/compact_dialogs.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/async/wait_for.h"

namespace vt {
namespace {

// A dialog sized for a wide window: a fixed width, or a least width its
// content asks for.
QDialog* wideDialog(QWidget& window, bool fixed) {
  auto* dialog = new QDialog(&window);
  auto* column = new QVBoxLayout(dialog);
  auto* text = new QLabel(QStringLiteral("A sentence long enough to wrap onto several lines on a phone's width."));
  text->setWordWrap(true);
  column->addWidget(text);
  if (fixed)
    dialog->setFixedWidth(900);
  else
    dialog->resize(1100, 300);
  return dialog;
}

// Over a compact window a dialog takes the window's width whatever it asked
// for, follows the window as it narrows, and gets its own width back once
// the window is wide; over a wide window it keeps what it asked for.
TEST(CompactDialogsTest, ADialogOverACompactWindowTakesTheWindowsWidth) {
  CompactDialogs::install();
  for (const bool fixed : {true, false}) {
    SCOPED_TRACE(fixed ? "fixed width" : "resized wide");
    QWidget window;
    window.resize(420, 800);
    window.show();
    QPointer<QDialog> dialog = wideDialog(window, fixed);
    dialog->open();
    drainEvents();
    EXPECT_EQ(dialog->width(), 420);
    window.resize(390, 800);
    drainEvents();
    EXPECT_EQ(dialog->width(), 390);
    window.resize(1280, 800);
    drainEvents();
    if (fixed)
      EXPECT_EQ(dialog->width(), 900);
    else
      EXPECT_EQ(dialog->maximumWidth(), QWIDGETSIZE_MAX);
    delete dialog;
  }
  // Over a wide window nothing changes.
  QWidget window;
  window.resize(1280, 800);
  window.show();
  QPointer<QDialog> dialog = wideDialog(window, true);
  dialog->open();
  drainEvents();
  EXPECT_EQ(dialog->width(), 900);
  delete dialog;
}

}  // namespace
}  // namespace vt
