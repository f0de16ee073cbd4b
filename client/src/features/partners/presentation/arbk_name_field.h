#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "features/partners/domain/arbk_business.h"
#include "platform/async/future.h"
#include "platform/l10n/inline_text.h"
#include "platform/state/watcher.h"

class QLabel;
class QLineEdit;
class QTimer;
class QVBoxLayout;

namespace vt {

class AppCard;

// A business name field that offers the registry's entries while the user
// types (three characters or more, 220 ms after the last keystroke). Picking
// an entry writes its name into the field and calls `onPick`, which fills
// the surrounding form's NUI and town. The form reads the name with text().
class ArbkNameField : public QWidget {
  Q_OBJECT

 public:
  using Check = std::function<std::optional<QString>(const QString& text)>;

  ArbkNameField(ProviderContainer& container, InlineText label, Check check,
                std::function<void(const ArbkBusiness&)> onPick, bool autofocus, QWidget* parent = nullptr);

  QLineEdit* edit() const { return edit_; }
  QString text() const;
  // With `search` false the text is taken as it stands (a stored name being
  // shown), not as a query.
  void setText(const QString& text, bool search = true);
  // Runs the check and shows its message under the field; true when it
  // passes.
  bool validate();

  const QList<ArbkBusiness>& suggestions() const { return suggestions_; }
  bool isBusy() const { return busy_; }
  // False after an empty answer to a query of four or more characters: the
  // registry has no data yet.
  bool isReady() const { return ready_; }
  void pick(const ArbkBusiness& entry);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void changed();
  Future<void> search(QString query);
  void showSuggestions(QList<ArbkBusiness> entries);

  Watcher watcher_;
  InlineText label_;
  Check check_;
  std::function<void(const ArbkBusiness&)> onPick_;
  QLabel* caption_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QLabel* busyMark_ = nullptr;
  QWidget* searchMark_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* error_ = nullptr;
  AppCard* box_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QTimer* debounce_ = nullptr;
  QString pending_;
  QList<ArbkBusiness> suggestions_;
  bool ready_ = true;
  bool busy_ = false;
  bool checked_ = false;
  bool quiet_ = false;
  QString lastPicked_;
};

}  // namespace vt
