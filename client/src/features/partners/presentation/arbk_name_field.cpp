/*
 * Turns typing into registry lookups and a clicked suggestion into a filled-in name. A text change
 * reaches changed(), which starts the debounce timer for a long enough query; the timer calls
 * search(), which awaits the repository and hands the answer to showSuggestions(); a clicked row
 * calls pick(), which ends in the form's onPick_. busy_, ready_ and suggestions_ carry the state
 * between these steps, and refresh() has to follow a change of busy_ or ready_ before the marks
 * and the hint show it. makeRegistryNameField() wraps the field in a handle of plain widgets and
 * functions.
 */
#include "features/partners/presentation/arbk_name_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "features/partners/data/arbk_repository.h"
#include "features/partners/partners_texts.h"
#include "features/partners/registry_name_field.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "ui/app_card.h"
#include "ui/clear_layout.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = partners_texts;
namespace {

// Each keystroke restarts the wait: "alb" at 0 ms and "alba" at 100 ms lead to one lookup, for
// "alba", at 320 ms.
constexpr int kDebounceMs = 220;
// How long the list outlives the field's focus, so that a click on a row can still finish.
constexpr int kCloseDelayMs = 200;

// One suggestion: name, "NUI … · caption", and a no-entry mark when the
// business is not active. A click picks it.
class SuggestionRow : public QWidget {
 public:
  SuggestionRow(const ArbkBusiness& entry, std::function<void()> onPick) : onPick_(std::move(onPick)) {
    setObjectName(QStringLiteral("arbkSuggestion"));
    setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(12, 6, 12, 6);
    auto* words = new QVBoxLayout;
    words->setSpacing(0);
    auto* name = new ElidedLabel(entry.name);
    setTextStyle(name, TextRole::bodyMedium);
    auto* detail = new ElidedLabel(QStringLiteral("NUI ") + entry.nui + QStringLiteral(" · ") + entry.caption());
    detail->setObjectName(QStringLiteral("arbkSuggestionDetail"));
    setTextStyle(detail, TextRole::bodySmall);
    words->addWidget(name);
    words->addWidget(detail);
    line->addLayout(words, 1);
    if (!entry.isActive()) {
      auto* mark = new IconView(AppIcon{0xe14b}, 18);
      mark->setThemeColour([](const AppTheme& theme) { return theme.colors().error; });
      mark->setObjectName(QStringLiteral("arbkInactive"));
      line->addWidget(mark);
    }
  }

 protected:
  // Acts on release inside the row, so pressing and then dragging off it cancels. onPick_ runs
  // within this row's own event handler, so it must not delete the row.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onPick_();
  }

 private:
  std::function<void()> onPick_;
};

}  // namespace

ArbkNameField::ArbkNameField(ProviderContainer& container, InlineText label, Check check,
                             std::function<void(const ArbkBusiness&)> onPick, bool autofocus, QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      label_(label),
      check_(std::move(check)),
      onPick_(std::move(onPick)) {
  setObjectName(QStringLiteral("arbkNameField"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  caption_ = makeLabel(QString(), TextRole::labelMedium);
  setTone(caption_, QStringLiteral("muted"));
  column->addWidget(caption_);

  auto* fieldRow = new QHBoxLayout;
  fieldRow->setSpacing(6);
  edit_ = new QLineEdit;
  edit_->setObjectName(QStringLiteral("arbkName"));
  edit_->installEventFilter(this);
  fieldRow->addWidget(edit_, 1);
  busyMark_ = makeLabel(QStringLiteral("…"), TextRole::titleMedium);
  busyMark_->setObjectName(QStringLiteral("arbkBusy"));
  // Same width as the globe below: refresh() shows one of the two at a time, and the edit keeps
  // its size when they swap.
  busyMark_->setFixedWidth(22);
  busyMark_->setAlignment(Qt::AlignCenter);
  fieldRow->addWidget(busyMark_);
  auto* globe = new IconView(AppIcon{0xe2db}, 20);
  globe->setThemeColour([](const AppTheme& theme) { return theme.colors().onSurfaceVariant; });
  globe->setFixedWidth(22);
  searchMark_ = globe;
  fieldRow->addWidget(searchMark_);
  column->addLayout(fieldRow);

  error_ = makeLabel(QString(), TextRole::bodySmall);
  error_->setObjectName(QStringLiteral("arbkNameError"));
  setTone(error_, QStringLiteral("error"));
  error_->hide();
  column->addWidget(error_);

  hint_ = makeLabel(QString(), TextRole::bodySmall);
  hint_->setObjectName(QStringLiteral("arbkHint"));
  hint_->setWordWrap(true);
  column->addWidget(hint_);

  auto* list = new QWidget;
  rows_ = new QVBoxLayout(list);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  auto* scroller = new QScrollArea;
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setWidget(list);
  // The card's own surface shows through (setWidget turns filling on), also
  // on the always-dark onboarding pages.
  scroller->viewport()->setAutoFillBackground(false);
  list->setAutoFillBackground(false);
  scroller->setMaximumHeight(260);
  box_ = new AppCard(scroller, QMargins(0, 4, 0, 4));
  box_->setObjectName(QStringLiteral("arbkSuggestions"));
  box_->hide();
  column->addWidget(box_);

  debounce_ = new QTimer(this);
  debounce_->setSingleShot(true);
  debounce_->setInterval(kDebounceMs);
  connect(debounce_, &QTimer::timeout, this, [this] { search(pending_); });
  // Once validate() has run, the message is renewed with each change, so it goes away as soon as
  // the text passes the check.
  connect(edit_, &QLineEdit::textChanged, this, [this] {
    changed();
    if (checked_) validate();
  });
  // Focus waits for the next turn of the event loop, when the caller has finished building the
  // form around the field; the edit may be gone by then.
  if (autofocus) QTimer::singleShot(0, edit_, [edit = QPointer<QLineEdit>(edit_)] {
      if (edit) edit->setFocus();
    });
  // Comes last because it writes to the labels and marks created above.
  refresh();
}

QString ArbkNameField::text() const { return edit_->text(); }

// textChanged is emitted inside edit_->setText(), so quiet_ needs to hold for that one call only.
// A check that is already active still runs on the new text.
void ArbkNameField::setText(const QString& text, bool search) {
  quiet_ = !search;
  edit_->setText(text);
  quiet_ = false;
}

// Also switches on the check at every later change. Without a check function any text passes.
bool ArbkNameField::validate() {
  checked_ = true;
  const std::optional<QString> message = check_ ? check_(edit_->text()) : std::nullopt;
  error_->setText(message.value_or(QString()));
  error_->setVisible(message.has_value());
  return !message;
}

void ArbkNameField::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  caption_->setText(label_.in(l10n));
  hint_->setText(ready_ ? texts::registryHint.in(l10n) : texts::registryNotLoaded.in(l10n));
  busyMark_->setVisible(busy_);
  searchMark_->setVisible(!busy_);
}

void ArbkNameField::changed() {
  if (quiet_) return;
  const QString query = edit_->text().trimmed();
  // The picked name is not looked up again. The second condition matters before the first pick:
  // lastPicked_ is empty then, and clearing the field must still reach the branch that closes the
  // list.
  if (query == lastPicked_ && !lastPicked_.isEmpty()) return;
  debounce_->stop();
  // Counts the trimmed text: " al " has two characters and closes the list, "alb" starts the wait.
  if (query.size() >= 3) {
    busy_ = true;
    pending_ = query;
    debounce_->start();
  } else {
    busy_ = false;
    showSuggestions({});
  }
  refresh();
}

// The query is taken by value because pending_ can change while the answer is awaited. self tells
// after the wait whether the field still exists.
Future<void> ArbkNameField::search(QString query) {
  QPointer<ArbkNameField> self(this);
  std::shared_ptr<ArbkRepository> registry = watcher_.container().read(arbkRepositoryProvider);
  try {
    Future<QList<ArbkBusiness>> asking = registry->suggest(query);
    QList<ArbkBusiness> found = co_await asking;
    // Drops an answer the user has typed past: one for "alb" is ignored when the field already
    // says "alba".
    if (!self || self->edit_->text().trimmed() != query) co_return;
    self->busy_ = false;
    // Three characters without a match prove nothing, so "abc" leaves the field ready, while an
    // empty answer to "abcd" switches the hint.
    self->ready_ = !found.isEmpty() || query.size() <= 3;
    self->showSuggestions(std::move(found));
    self->refresh();
  } catch (...) {
    // A registry that cannot be asked offers nothing; typing asks again.
    if (!self) co_return;
    self->busy_ = false;
    self->showSuggestions({});
    self->refresh();
  }
}

void ArbkNameField::showSuggestions(QList<ArbkBusiness> entries) {
  suggestions_ = std::move(entries);
  clearLayout(rows_);
  // Each row's function holds its own copy of the entry, which stays valid when suggestions_ is
  // replaced or cleared.
  for (const ArbkBusiness& entry : suggestions_) rows_->addWidget(new SuggestionRow(entry, [this, entry] { pick(entry); }));
  box_->setVisible(!suggestions_.isEmpty());
}

void ArbkNameField::pick(const ArbkBusiness& entry) {
  // Set before the text below, whose textChanged runs changed() at once; a match with lastPicked_
  // is what stops it from starting a lookup for the picked name.
  lastPicked_ = entry.name.trimmed();
  debounce_->stop();
  busy_ = false;
  edit_->setText(entry.name);
  // Removing the rows would delete the row whose click is being handled.
  QTimer::singleShot(0, this, [this] { showSuggestions({}); });
  // Emptied and hidden right away although the rows go later, so the focus-out filter finds
  // nothing left to close.
  suggestions_.clear();
  box_->hide();
  refresh();
  // Called last, when the field already holds the name and the list is closed.
  if (onPick_) onPick_(entry);
}

bool ArbkNameField::eventFilter(QObject* watched, QEvent* event) {
  // Clicking in the list can take the focus from the edit. Closing at once would remove the row
  // before its mouse release, so the list goes after the delay, and only if the focus has not come
  // back.
  if (watched == edit_ && event->type() == QEvent::FocusOut && !suggestions_.isEmpty()) {
    QTimer::singleShot(kCloseDelayMs, this, [this] {
      if (!edit_->hasFocus()) showSuggestions({});
    });
  }
  return QWidget::eventFilter(watched, event);
}

// The handle's functions guard against a field that has been deleted: setText then does nothing
// and validate answers false.
RegistryNameFieldHandle makeRegistryNameField(ProviderContainer& container, InlineText label, RegistryNameCheck check,
                                              std::function<void(const ArbkBusiness&)> onPick, bool autofocus,
                                              QWidget* parent) {
  auto* field = new ArbkNameField(container, label, std::move(check), std::move(onPick), autofocus, parent);
  QPointer<ArbkNameField> guarded(field);
  return RegistryNameFieldHandle{.widget = field,
                                 .edit = field->edit(),
                                 .setText =
                                     [guarded](const QString& text) {
                                       // Passes false for search, so a name set by the form opens
                                       // no suggestions.
                                       if (guarded) guarded->setText(text, false);
                                     },
                                 .validate = [guarded] { return guarded && guarded->validate(); }};
}

}  // namespace vt
