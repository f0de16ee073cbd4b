#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "platform/async/async_errors.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

class QScrollArea;

namespace vt {

// The modal surface an add or edit form opens in: on a compact window a
// sheet along the window's bottom edge (top corners 22, a drag handle), on a
// wide one a dialog with corners of 16, at least 24 from the window's edges
// and no wider than `maxWidth`. Both lie over a dimmed window that takes no
// input meanwhile (no key, click or shortcut reaches the page beneath); a
// click on the dimmed part or Escape closes without a result.
class FormSheet : public QDialog {
  Q_OBJECT

 public:
  enum class Presentation { bottomSheet, dialog };

  FormSheet(QWidget* context, int maxWidth);
  ~FormSheet() override;

  // The form inside; the sheet takes it.
  void setForm(QWidget* form);
  Presentation presentation() const { return presentation_; }
  // The panel that holds the form (in this widget's coordinates).
  QWidget* panel() const { return panel_; }
  // Opens the sheet; the future completes when it closes (also when it is
  // destroyed unclosed).
  Future<void> present();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  QPointer<QWidget> window_;
  QWidget* panel_ = nullptr;
  QScrollArea* scroller_ = nullptr;
  QObject* guard_ = nullptr;
  int maxWidth_;
  Presentation presentation_;
  Completer<void> closed_;
};

// Asked before any form sheet opens; false keeps it closed. The program puts
// the client change confirmation here (createAppContainer); by default every
// form opens.
using FormSheetGate = std::function<Future<bool>(QWidget* context, ProviderContainer& container)>;
extern const Provider<FormSheetGate> formSheetGateProvider;

// The company the page beneath a sheet shows. A sheet belongs to the company
// it was opened for: when this changes from one company to another while the
// sheet is open, the sheet closes without a result. The program puts the
// selected company here (createAppContainer); by default it is always "".
extern const Provider<QString> formSheetScopeProvider;

// What a form does to close its sheet: with a result, or with nothing.
template <class T>
using CloseForm = std::function<void(std::optional<T> result)>;

// Opens the form that `buildForm` makes in a FormSheet once the gate lets it;
// the result is what the form closed with, or nothing when it was dismissed,
// the gate refused, `context` is gone or the company changed meanwhile.
template <class T>
Future<std::optional<T>> showFormSheet(QWidget* context, ProviderContainer& container,
                                       std::function<QWidget*(CloseForm<T> close)> buildForm, int maxWidth) {
  QPointer<QWidget> asker(context);
  Future<bool> confirmation = container.read(formSheetGateProvider)(context, container);
  const bool confirmed = co_await confirmation;
  if (!confirmed || !asker) co_return std::nullopt;

  auto result = std::make_shared<std::optional<T>>();
  QPointer<FormSheet> sheet = new FormSheet(asker, maxWidth);
  sheet->setForm(buildForm([sheet, result](std::optional<T> value) {
    *result = std::move(value);
    if (sheet) sheet->accept();
  }));
  const QString scope = container.read(formSheetScopeProvider);
  Subscription scoped = container.listen(formSheetScopeProvider, [sheet, scope](const QString*, const QString& now) {
    if (sheet && !scope.isEmpty() && !now.isEmpty() && now != scope) sheet->reject();
  });
  Future<void> closed = sheet->present();
  co_await closed;
  co_return *result;
}

}  // namespace vt
