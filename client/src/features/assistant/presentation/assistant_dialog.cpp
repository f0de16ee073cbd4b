/*
 * Builds the assistant's chat window and the button that opens it. The session holds the
 * conversation; refresh redraws usage, error, history and messages from it, from the watched chats
 * and from the pending question. A tool that needs consent comes in through the host's ask, which
 * keeps a Completer in pending_ until a click on the card, a newer question or the end of the
 * dialog answers it. Messages already on screen stay, and new ones are appended, unless the chat
 * changes or shrinks. Callbacks given to the tool host reach the dialog through a QPointer.
 */
#include "features/assistant/presentation/assistant_dialog.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "features/assistant/assistant_texts.h"
#include "features/assistant/data/chats_repository.h"
#include "features/assistant/presentation/assistant_widgets.h"
#include "features/companies/data/acting_as_company.h"
#include "features/companies/data/selected_company.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"
#include "ui/clear_layout.h"
#include "ui/flow_layout.h"
#include "ui/icon_view.h"

namespace vt {

namespace {

namespace texts = assistant_texts;

constexpr char16_t kSparkle = 0xe65f;
constexpr char16_t kHistory = 0xe889;
constexpr char16_t kClose = 0xe5cd;
constexpr char16_t kAdd = 0xe145;
constexpr char16_t kChat = 0xe0b7;
constexpr char16_t kDelete = 0xe872;
constexpr char16_t kSend = 0xe5d8;

// Font and colour are taken from the theme once, so an existing label does not follow a later
// change of theme. HexArgb keeps the alpha of a translucent colour, which the plain name() would
// drop.
QLabel* styledLabel(const QString& text, TextRole role, const QColor& colour, QWidget* parent) {
  auto* made = new QLabel(text, parent);
  made->setFont(AppTheme::of(parent).text(role).font);
  made->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb)));
  return made;
}

QToolButton* iconButton(char16_t icon, const QString& tip, int size, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  auto* view = new IconView(AppIcon{icon}, size, button);
  // Lets clicks pass through the icon to the button below it.
  view->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(view, 0, Qt::AlignCenter);
  // An icon of 18 makes a button of 34 by 34. The send button's corner radius of 17 is half of
  // that, which makes it round.
  button->setFixedSize(size + 16, size + 16);
  return button;
}

// A message's selectable text. Such a label measures its height by laying
// out a whole text document on every call, and while a long list grows its
// layouts ask each message again, at more than one width: the heights are
// kept for the last few widths.
class MessageText : public QLabel {
 public:
  // The kept heights belong to this text. Nothing below clears them when the text changes, so a
  // label needs its final text here.
  MessageText(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  int heightForWidth(int width) const override {
    for (const auto& [known, height] : measured_)
      if (known == width) return height;
    const int height = QLabel::heightForWidth(width);
    // Drops the width measured first, even if it was asked for again since; the list never holds
    // more than four.
    if (measured_.size() == kKept) measured_.erase(measured_.begin());
    measured_.emplace_back(width, height);
    return height;
  }

 protected:
  void changeEvent(QEvent* event) override {
    // A new font or style changes the height at every width, so all kept values go.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::ContentsRectChange)
      measured_.clear();
    QLabel::changeEvent(event);
  }

 private:
  static constexpr std::size_t kKept = 4;
  // Mutable because heightForWidth is const yet has to remember what it measured.
  mutable std::vector<std::pair<int, int>> measured_;
};

QLabel* messageLabel(const QString& text, const QColor& colour, QWidget* parent) {
  auto* made = new MessageText(text, parent);
  made->setFont(AppTheme::of(parent).text(TextRole::bodyMedium).font);
  made->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb)));
  return made;
}

// The message box sends on Enter; Shift+Enter starts a new line.
class MessageBox : public QPlainTextEdit {
 public:
  MessageBox(std::function<void()> submit, QWidget* parent) : QPlainTextEdit(parent), submit_(std::move(submit)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Key_Return is the main key, Key_Enter the one on the keypad. Returning without the base
    // class call keeps the line feed out of the text.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & Qt::ShiftModifier)) {
      submit_();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }

 private:
  std::function<void()> submit_;
};

// A row of the chat list: a click shows its chat.
class ChatRow : public QFrame {
 public:
  ChatRow(std::function<void()> onClick, QWidget* parent) : QFrame(parent), onClick_(std::move(onClick)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QFrame::mouseReleaseEvent(event);
    // A release outside the row cancels the click, as with a button. The callback comes last
    // because showing a chat rebuilds the very list this row belongs to.
    if (rect().contains(event->position().toPoint()) && onClick_) onClick_();
  }

 private:
  std::function<void()> onClick_;
};

// A coroutine whose arguments are copies: the repository and the id live through the wait, and the
// QPointer turns null if the dialog is destroyed meanwhile.
Future<void> removeChat(std::shared_ptr<ChatsRepository> chats, QString id, QPointer<AssistantDialog> dialog) {
  try {
    Future<void> removing = chats->remove(id);
    co_await removing;
  } catch (...) {
    // A failed deletion leaves the dialog as it was.
    co_return;
  }
  // Runs only after the removal succeeded, so a chat that could not be deleted stays open.
  if (dialog) dialog->session().forget(id);
}

// Builds the page shown while there are no messages. Each card keeps its own copy of onPick and of
// its prompt, since both outlive this call.
QWidget* welcomeView(const AppL10n& l10n, const std::function<void(const QString&)>& onPick, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("assistantWelcome"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  const AppTheme& theme = AppTheme::of(parent);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 32, 24, 24);
  column->setSpacing(12);
  // One share of the spare height goes above the content and two shares below, which places it
  // somewhat above the middle.
  column->addStretch(1);
  column->addWidget(new AssistantSpark(72, content), 0, Qt::AlignHCenter);
  QLabel* heading = styledLabel(texts::welcome.in(l10n), TextRole::headlineSmall, theme.colors().onSurface, content);
  column->addWidget(heading, 0, Qt::AlignHCenter);
  QLabel* line = styledLabel(texts::welcomeLine.in(l10n), TextRole::bodyMedium, theme.muted(), content);
  line->setAlignment(Qt::AlignCenter);
  line->setWordWrap(true);
  column->addWidget(line);
  auto* cards = new QWidget(content);
  auto* flow = new FlowLayout(cards, 12);
  flow->setCentred(true);
  for (const auto& suggestion : texts::suggestions) {
    const QString prompt = suggestion.prompt.in(l10n);
    auto* card = new ChatRow([onPick, prompt] { onPick(prompt); }, cards);
    card->setObjectName(QStringLiteral("assistantSuggestion"));
    card->setCursor(Qt::PointingHandCursor);
    card->setFixedWidth(220);
    card->setStyleSheet(QStringLiteral("#assistantSuggestion { border: 1px solid %1; border-radius: 12px; "
                                       "background: %2; }")
                            .arg(theme.colors().outlineVariant.name(), theme.colors().surfaceContainerLow.name()));
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(12, 10, 12, 10);
    inner->setSpacing(2);
    auto* icon = new IconView(AppIcon{static_cast<char16_t>(suggestion.icon)}, 20, card);
    icon->setColor(theme.colors().primary);
    inner->addWidget(icon, 0, Qt::AlignLeft);
    for (QLabel* text : {styledLabel(suggestion.title.in(l10n), TextRole::titleSmall, theme.colors().onSurface, card),
                         styledLabel(suggestion.subtitle.in(l10n), TextRole::bodySmall, theme.muted(), card)}) {
      // Mouse events pass through the labels to the card, which handles the click for its whole
      // area.
      text->setAttribute(Qt::WA_TransparentForMouseEvents);
      inner->addWidget(text);
    }
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    flow->addWidget(card);
  }
  // Room for two cards of 220 and the gap of 12, 452 in all; further cards wrap to the next line.
  cards->setMaximumWidth(2 * 220 + 12);
  column->addWidget(cards, 0, Qt::AlignHCenter);
  column->addStretch(2);
  scroll->setWidget(content);
  return scroll;
}

}  // namespace

// The order of the body matters. refresh uses the session and the widgets without checking them,
// so it is called last; it is also where the watcher first watches a provider.
AssistantDialog::AssistantDialog(ProviderContainer& container, AppRouter* router, bool onClientPage, QWidget* parent)
    : QDialog(parent),
      watcher_(container, [this] { refresh(); }),
      container_(container),
      router_(router),
      onClientPage_(onClientPage) {
  setObjectName(QStringLiteral("assistantDialog"));
  const AppL10n& l10n = *container.read(appL10nProvider);
  const AppTheme& theme = AppTheme::of(this);
  setWindowTitle(texts::title.in(l10n));

  // The host's callbacks move into the session, which is shared and may outlive the dialog. They
  // test this pointer before using the dialog.
  QPointer<AssistantDialog> self(this);
  AssistantToolHost host{
      .container = &container,
      .l10n = [&container]() -> const AppL10n& { return *container.read(appL10nProvider); },
      .isOpen = [self] { return self && self->isVisible(); },
      .goNamed = [router](const QString& name) { if (router) router->goNamed(name); },
      .ask = [self](const ToolCallPart& call, const ToolProposal& proposal) {
        // With the dialog gone nobody could answer, so the question is closed at once and the tool
        // does not wait forever.
        if (!self) return Future<ToolConsent>::value(ToolConsent::closed);
        return self->ask(call, proposal);
      },
      .openUrl = [](const QUrl& link) { QDesktopServices::openUrl(link); },
  };
  session_ = std::make_shared<AssistantSession>(container, std::move(host), [self] {
    return self ? self->selectedClientName() : QString();
  });
  // Holds a bare this, so it must not run once the dialog is gone; both done and the destructor
  // call detach on the session.
  session_->setOnChange([this] { refresh(); });

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  historyPane_ = new QWidget(this);
  historyPane_->setObjectName(QStringLiteral("assistantHistoryPane"));
  historyPane_->setFixedWidth(260);
  historyPane_->setAutoFillBackground(true);
  historyPane_->setStyleSheet(QStringLiteral("#assistantHistoryPane { background: %1; }")
                                  .arg(theme.colors().surfaceContainerLow.name()));
  auto* pane = new QVBoxLayout(historyPane_);
  pane->setContentsMargins(16, 16, 12, 16);
  pane->setSpacing(10);
  auto* paneTitle = new QHBoxLayout;
  paneTitle->addWidget(new AssistantSpark(30, historyPane_));
  paneTitle->addWidget(styledLabel(texts::title.in(l10n), TextRole::titleMedium, theme.colors().onSurface, historyPane_), 1);
  pane->addLayout(paneTitle);
  // This call also sets historyRows_, the layout that refreshHistory fills. The list is empty
  // until then.
  pane->addWidget(historyList(historyPane_, false), 1);
  row->addWidget(historyPane_);

  auto* conversation = new QWidget(this);
  auto* column = new QVBoxLayout(conversation);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  historyButton_ = iconButton(kHistory, texts::recent.in(l10n), 20, conversation);
  historyButton_->setObjectName(QStringLiteral("assistantHistoryButton"));
  connect(historyButton_, &QToolButton::clicked, this, [this] { openHistorySheet(); });
  header->addWidget(historyButton_);
  header->addWidget(new AssistantSpark(24, conversation));
  header->addWidget(styledLabel(texts::title.in(l10n), TextRole::titleMedium, theme.colors().onSurface, conversation));
  header->addStretch(1);
  usage_ = styledLabel(QString(), TextRole::bodySmall, theme.muted(), conversation);
  usage_->setObjectName(QStringLiteral("assistantUsage"));
  header->addWidget(usage_);
  QToolButton* close = iconButton(kClose, texts::close.in(l10n), 20, conversation);
  close->setObjectName(QStringLiteral("assistantClose"));
  // reject leads to the overridden done, so this button and the Escape key both close the pending
  // question too.
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  header->addWidget(close);
  column->addLayout(header);

  body_ = new QStackedWidget(conversation);
  // The order of the pages counts: refresh selects the welcome page as index 0 and the messages as
  // index 1.
  body_->addWidget(welcomeView(l10n, [this](const QString& prompt) { pick(prompt); }, body_));
  scroll_ = new QScrollArea(body_);
  scroll_->setObjectName(QStringLiteral("assistantMessages"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  messages_ = new QWidget(scroll_);
  messageRows_ = new QVBoxLayout(messages_);
  messageRows_->setContentsMargins(4, 8, 4, 8);
  messageRows_->setSpacing(12);
  // This stretch has to stay the last item. It holds a short conversation at the top, and
  // refreshMessages inserts each row just before it.
  messageRows_->addStretch(1);
  scroll_->setWidget(messages_);
  // A new message grows the list only once it is laid out, after the step
  // that added it: the end is followed as the range grows.
  QScrollBar* bar = scroll_->verticalScrollBar();
  connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
    if (followEnd_) bar->setValue(maximum);
  });
  // The signal comes from the user's moves of the bar and not from setValue, so following the end
  // does not switch itself off. A new message or a pending question switches it on again.
  connect(bar, &QScrollBar::actionTriggered, this, [this] { followEnd_ = false; });
  body_->addWidget(scroll_);
  column->addWidget(body_, 1);

  error_ = styledLabel(QString(), TextRole::bodySmall, theme.colors().error, conversation);
  error_->setObjectName(QStringLiteral("assistantError"));
  error_->setWordWrap(true);
  column->addWidget(error_);

  auto* box = new QFrame(conversation);
  box->setObjectName(QStringLiteral("assistantInputBox"));
  box->setStyleSheet(QStringLiteral("#assistantInputBox { border: 1px solid %1; border-radius: 16px; background: %2; }")
                         .arg(theme.colors().outlineVariant.name(), theme.colors().surfaceContainerLowest.name()));
  auto* boxRow = new QHBoxLayout(box);
  boxRow->setContentsMargins(12, 6, 6, 6);
  input_ = new MessageBox([this] { sendInput(); }, box);
  input_->setObjectName(QStringLiteral("assistantInput"));
  input_->setPlaceholderText(texts::hint.in(l10n));
  input_->setFrameShape(QFrame::NoFrame);
  input_->setStyleSheet(QStringLiteral("background: transparent;"));
  // Room for two lines of text and 12 pixels around them.
  input_->setFixedHeight(QFontMetrics(input_->font()).lineSpacing() * 2 + 12);
  boxRow->addWidget(input_, 1);
  send_ = iconButton(kSend, texts::send.in(l10n), 18, box);
  send_->setObjectName(QStringLiteral("assistantSend"));
  send_->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 17px; }")
                           .arg(theme.colors().primary.name()));
  connect(send_, &QToolButton::clicked, this, [this] { sendInput(); });
  boxRow->addWidget(send_, 0, Qt::AlignBottom);
  column->addWidget(box);
  QLabel* footer = styledLabel(texts::footer.in(l10n), TextRole::labelSmall, theme.muted(), conversation);
  footer->setAlignment(Qt::AlignCenter);
  footer->setWordWrap(true);
  column->addWidget(footer);
  row->addWidget(conversation, 1);

  // The size for a dialog opened without a parent window; showAssistant sets another when there is
  // one.
  resize(1120, 760);
  refresh();
}

// Covers a dialog destroyed without done, for example along with its parent. After done the
// question is already answered, and answerPending does nothing.
AssistantDialog::~AssistantDialog() {
  answerPending(ToolConsent::closed);
  session_->detach();
}

// The question is answered before QDialog::done, which emits finished and thereby completes the
// future returned by showAssistant.
void AssistantDialog::done(int result) {
  answerPending(ToolConsent::closed);
  session_->detach();
  QDialog::done(result);
}

QString AssistantDialog::selectedClientName() const {
  // Off a client page and without an owner company the name stays empty, even if a company is
  // selected.
  if (!onClientPage_ && !container_.read(ownerCompanyIdProvider)) return {};
  const std::optional<Company> company = container_.read(selectedCompanyProvider);
  return company ? company->name : QString();
}

// Holds one question at a time. An older one is answered as closed before it is replaced, since
// its tool would otherwise wait on a completer nobody can reach. refresh then draws the card from
// pending_.
Future<ToolConsent> AssistantDialog::ask(const ToolCallPart& call, const ToolProposal& proposal) {
  answerPending(ToolConsent::closed);
  pending_ = Pending{call, proposal, Completer<ToolConsent>()};
  Future<ToolConsent> answer = pending_->answer.future();
  refresh();
  return answer;
}

void AssistantDialog::answerPending(ToolConsent consent) {
  if (!pending_) return;
  const Completer<ToolConsent> answer = pending_->answer;
  // Emptied before completing, because the answer can let the waiting tool go on to its next
  // question; a reset afterwards would wipe out that new one.
  pending_.reset();
  answer.complete(consent);
}

// Only fills the box, with the cursor at the end, so the user can edit the prompt before sending
// it.
void AssistantDialog::pick(const QString& prompt) {
  input_->setPlainText(prompt);
  QTextCursor cursor = input_->textCursor();
  cursor.movePosition(QTextCursor::End);
  input_->setTextCursor(cursor);
  input_->setFocus();
}

void AssistantDialog::sendInput() {
  const QString text = input_->toPlainText();
  // The button is disabled while the session is busy, but Enter still arrives here. Returning
  // before clear keeps what was typed.
  if (text.trimmed().isEmpty() || session_->busy()) return;
  input_->clear();
  // The future is dropped on purpose: progress and errors reach the screen through the session's
  // change callback.
  std::ignore = session_->send(text);
}

// Shows either the history pane or the button that opens the same list in a sheet, never both.
// showAssistant also calls this before it sets the size.
void AssistantDialog::layoutFor(int width) {
  const bool wide = width >= kHistoryWidth;
  historyPane_->setVisible(wide);
  historyButton_->setVisible(!wide);
}

void AssistantDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  layoutFor(width());
}

// Redraws everything that depends on the session or the watched providers. It serves as the
// callback of both, so it has to give the right result at any time and however often it runs.
void AssistantDialog::refresh() {
  // Watched, not just read, so that a change of language or of the stored chats calls refresh
  // again.
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<Chat>>& chats = watcher_.watch(chatsProvider);
  // Empty while the chats are loading or when reading failed without an earlier value.
  chats_ = chats.hasValue() ? *chats.valueOrNull() : QList<Chat>();
  refreshHistory();
  const AssistantSession& session = *session_;
  // Both counts are needed: 3 used of 50 shows "3/" and then the usage text for 50.
  if (session.used() && session.limit()) {
    usage_->setText(QString::number(*session.used()) + QLatin1Char('/') + texts::usage.of(l10n, *session.limit()));
  } else {
    usage_->clear();
  }
  // An empty label is hidden, not just blank, so that it takes no room in the header.
  usage_->setVisible(!usage_->text().isEmpty());
  error_->setText(session.error().value_or(QString()));
  error_->setVisible(session.error().has_value());
  send_->setEnabled(!session.busy());
  const bool empty = !session.chat() || session.chat()->messages.isEmpty();
  // A pending question brings up the message page even without messages, because its card is shown
  // there.
  body_->setCurrentIndex(empty && !pending_ ? 0 : 1);
  refreshMessages();
}

// Builds the row for one message in one of three forms: cards for tool results, a bubble on the
// right for the user's text, or a spark and text for the assistant's. The caller inserts the row
// into the layout.
QWidget* AssistantDialog::messageView(const ChatMessage& message) {
  const AppL10n& l10n = *container_.read(appL10nProvider);
  const AppTheme& theme = AppTheme::of(this);
  auto* holder = new QWidget(messages_);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  const QList<ToolResultPart> results = message.toolResults();
  // Tool results are stored in messages with the user's role, so they are tested before the plain
  // user text.
  if (message.role == ChatRole::user && !results.isEmpty()) {
    auto* stack = new QVBoxLayout;
    stack->setSpacing(8);
    for (const ToolResultPart& result : results) {
      stack->addWidget(new ToolCard(container_, router_, result, l10n, [this] { reject(); }, holder));
    }
    // The spark's 24 and the row's spacing of 12 make 36, which lines the cards up with the
    // assistant's text.
    row->addSpacing(36);
    row->addLayout(stack, 1);
    return holder;
  }
  const QString text = message.text();
  if (message.role == ChatRole::user) {
    QLabel* bubble = messageLabel(text, theme.colors().onPrimary, holder);
    bubble->setObjectName(QStringLiteral("assistantUserBubble"));
    bubble->setMaximumWidth(560);
    // Replaces the style sheet that messageLabel set, so the text colour has to be given again.
    bubble->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 14px; padding: 8px 12px;")
                              .arg(theme.colors().primary.name(), theme.colors().onPrimary.name()));
    row->addStretch(1);
    row->addWidget(bubble);
    return holder;
  }
  // A message that holds only tool calls has no text to show. It still gets a hidden row, since
  // refreshMessages inserts one widget per message.
  if (text.isEmpty()) {
    holder->hide();
    return holder;
  }
  row->addWidget(new AssistantSpark(24, holder), 0, Qt::AlignTop);
  QLabel* said = messageLabel(text, theme.colors().onSurface, holder);
  said->setObjectName(QStringLiteral("assistantReply"));
  row->addWidget(said, 1);
  return holder;
}

// Brings the list up to date with few changes: it removes the temporary last row, rebuilds only
// for another or a shorter chat, appends the missing messages and then adds a consent card or
// typing row if one is due. A message changed in place, with the count unchanged, is not drawn
// again.
void AssistantDialog::refreshMessages() {
  const std::optional<Chat>& chat = session_->chat();
  const QString id = chat ? chat->id : QString();
  const int count = chat ? static_cast<int>(chat->messages.size()) : 0;
  // The typing row and the waiting card always come last. Later: the card
  // may be the sender of the click that answered it.
  for (QWidget** last : {&typing_, &consent_}) {
    if (!*last) continue;
    (*last)->hide();
    // Taken out at once because deleteLater acts only in the event loop; until then the old row
    // would remain in the layout beside its successor.
    messageRows_->removeWidget(*last);
    (*last)->deleteLater();
    *last = nullptr;
  }
  // Without a chat the id is empty and the count 0, so leaving a conversation also clears its
  // rows.
  if (id != shownChatId_ || count < shownMessages_) {
    clearLayout(messageRows_);
    messageRows_->addStretch(1);
    shownChatId_ = id;
    shownMessages_ = 0;
  }
  // With 5 rows shown and 7 messages, only those at 5 and 6 are built. The position count() - 1 is
  // the place just before the closing stretch.
  for (int i = shownMessages_; i < count; ++i)
    messageRows_->insertWidget(messageRows_->count() - 1, messageView(chat->messages.at(i)));
  // Has to be worked out before shownMessages_ takes the new count.
  const bool grew = count > shownMessages_;
  shownMessages_ = count;
  // The question takes precedence over the typing row: a busy session that waits for consent shows
  // only the card.
  if (pending_) {
    const AppL10n& l10n = *container_.read(appL10nProvider);
    auto* holder = new QWidget(messages_);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(36, 0, 0, 0);
    row->addWidget(new ConsentCard(pending_->proposal, l10n,
                                   [this](bool confirmed) {
                                     answerPending(confirmed ? ToolConsent::confirmed : ToolConsent::declined);
                                     // answerPending empties pending_ but draws nothing, so this
                                     // call is what takes the card away.
                                     refresh();
                                   },
                                   holder));
    consent_ = holder;
    messageRows_->insertWidget(messageRows_->count() - 1, consent_);
  } else if (session_->busy()) {
    typing_ = new QWidget(messages_);
    typing_->setObjectName(QStringLiteral("assistantTyping"));
    auto* row = new QHBoxLayout(typing_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new AssistantSpark(24, typing_));
    row->addWidget(styledLabel(QStringLiteral("…"), TextRole::titleMedium, AppTheme::of(this).muted(), typing_));
    row->addStretch(1);
    messageRows_->insertWidget(messageRows_->count() - 1, typing_);
  }
  // Other refreshes, such as a new usage count, leave the reader's scroll position alone.
  if (grew || pending_) {
    followEnd_ = true;
    // Waits for the next turn of the event loop, when the new rows can be laid out and the maximum
    // includes them.
    QTimer::singleShot(0, scroll_, [scroll = QPointer<QScrollArea>(scroll_)] {
      if (scroll) scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    });
  }
}

// Builds the new-chat button and an empty list, for the pane or for the sheet. refreshHistory adds
// the rows later and finds the list through historyRows_ or, in a sheet, through the property
// "sheetRows".
QWidget* AssistantDialog::historyList(QWidget* parent, bool inSheet) {
  const AppL10n& l10n = *container_.read(appL10nProvider);
  const AppTheme& theme = AppTheme::of(this);
  auto* holder = new QWidget(parent);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* fresh = new QPushButton(texts::newChat.in(l10n), holder);
  fresh->setObjectName(QStringLiteral("assistantNewChat"));
  connect(fresh, &QPushButton::clicked, this, [this, holder, inSheet] {
    // In a sheet holder->window() is the sheet. In the pane it would be the dialog itself, hence
    // the condition.
    if (inSheet) holder->window()->close();
    session_->show(std::nullopt);
  });
  column->addWidget(fresh);
  column->addWidget(styledLabel(texts::recent.in(l10n).toUpper(), TextRole::labelSmall, theme.muted(), holder));
  auto* scroll = new QScrollArea(holder);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* rows = new QWidget(scroll);
  auto* rowsLayout = new QVBoxLayout(rows);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  rowsLayout->setSpacing(2);
  rowsLayout->addStretch(1);
  scroll->setWidget(rows);
  column->addWidget(scroll, 1);
  if (!inSheet) historyRows_ = rowsLayout;
  else rows->setProperty("sheetRows", true);
  return holder;
}

// Fills the pane's list and that of an open sheet from chats_, rebuilding each from nothing.
void AssistantDialog::refreshHistory() {
  QList<QVBoxLayout*> lists;
  if (historyRows_) lists << historyRows_;
  // Sheets are searched for each time, so no pointer to one has to be kept and cleared when it
  // closes. The cast relies on "sheetRows" being set only on widgets with a QVBoxLayout.
  for (QWidget* sheet : findChildren<QWidget*>())
    if (sheet->property("sheetRows").toBool()) lists << static_cast<QVBoxLayout*>(sheet->layout());
  const AppL10n& l10n = *container_.read(appL10nProvider);
  const AppTheme& theme = AppTheme::of(this);
  const QString selected = session_->chat() ? session_->chat()->id : QString();
  for (QVBoxLayout* list : lists) {
    clearLayout(list);
    for (const Chat& chat : chats_) {
      // The click handler needs its own copy, because chats_ is replaced on every refresh.
      const Chat picked = chat;
      QWidget* owner = list->parentWidget()->window();
      auto* row = new ChatRow(
          [this, picked, owner] {
            // The owner is the dialog for the pane's list and the sheet for the other, so picking
            // a chat closes only a sheet.
            if (owner != this) owner->close();
            session_->show(picked);
          },
          list->parentWidget());
      row->setObjectName(QStringLiteral("assistantChatRow"));
      row->setCursor(Qt::PointingHandCursor);
      if (chat.id == selected)
        row->setStyleSheet(QStringLiteral("#assistantChatRow { background: %1; border-radius: 8px; }")
                               .arg(theme.colors().secondaryContainer.name()));
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(8, 4, 2, 4);
      auto* icon = new IconView(AppIcon{kChat}, 16, row);
      icon->setColor(theme.muted());
      line->addWidget(icon);
      auto* texts2 = new QVBoxLayout;
      texts2->setSpacing(0);
      QLabel* title = styledLabel(QString(), TextRole::bodyMedium, theme.colors().onSurface, row);
      // The title is set after the label exists because cutting it to 170 pixels needs the label's
      // own font.
      title->setText(QFontMetrics(title->font()).elidedText(chat.title, Qt::ElideRight, 170));
      texts2->addWidget(title);
      texts2->addWidget(styledLabel(chat.updatedAt.toString(QStringLiteral("dd.MM.yyyy")), TextRole::labelSmall,
                                    theme.muted(), row));
      line->addLayout(texts2, 1);
      QToolButton* remove = iconButton(kDelete, texts::remove.in(l10n), 16, row);
      remove->setObjectName(QStringLiteral("assistantDeleteChat"));
      const QString id = chat.id;
      connect(remove, &QToolButton::clicked, this, [this, id] {
        // The repository is read at the click, so the removal goes to the one that is current
        // then. The button takes the click itself, so the row does not open the chat as well.
        std::ignore = removeChat(container_.read(chatsRepositoryProvider), id, QPointer<AssistantDialog>(this));
      });
      line->addWidget(remove);
      row->setProperty("chatId", chat.id);
      list->addWidget(row);
    }
    // clearLayout has removed the stretch along with the rows; without a new one a short list
    // would spread over the full height.
    list->addStretch(1);
  }
}

void AssistantDialog::openHistorySheet() {
  auto* sheet = new QDialog(this);
  sheet->setObjectName(QStringLiteral("assistantHistorySheet"));
  // Deletes the sheet when it closes, after which refreshHistory no longer finds it.
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(sheet);
  layout->addWidget(historyList(sheet, true));
  // A sheet over the dialog's bottom edge.
  sheet->resize(width(), static_cast<int>(height() * 0.8));
  sheet->move(mapToGlobal(QPoint(0, height() - sheet->height())));
  // The new list has no rows yet, so it is filled before the sheet opens.
  refreshHistory();
  sheet->open();
}

// Opens the dialog and returns at once; the future completes when the dialog finishes. The dialog
// is modal but deletes itself on closing, so nobody has to keep the pointer.
Future<void> showAssistant(QWidget* parent, ProviderContainer& container, AppRouter* router) {
  // Drops the query, so "/a?b=1" is looked up as "/a".
  const QString path = router ? router->location().section(QLatin1Char('?'), 0, 0) : QString();
  const bool onClientPage = router && router->routes().isClientLocation(path);
  auto* dialog = new AssistantDialog(container, router, onClientPage, parent ? parent->window() : nullptr);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  Completer<void> closed;
  QObject::connect(dialog, &QDialog::finished, dialog, [closed] { closed.complete(); });
  const QWidget* window = parent ? parent->window() : nullptr;
  const int width = window ? window->width() : 1200;
  if (width < AssistantDialog::kCompactWidth && window) {
    // Full screen, without margins.
    dialog->layoutFor(width);
    dialog->setMinimumSize(0, 0);
    dialog->resize(window->size());
    dialog->move(window->mapToGlobal(QPoint(0, 0)));
  } else if (window) {
    // Leaves 32 free in each direction, up to a limit: a window of 1000 by 700 gives 968 by 668,
    // one of 1400 by 900 gives 1120 by 760.
    const int shown = std::min(width - 32, 1120);
    dialog->layoutFor(shown);
    dialog->resize(shown, std::min(window->height() - 32, 760));
  }
  dialog->setModal(true);
  dialog->show();
  return closed.future();
}

// The closing refresh sets the look and also starts the watching, without which later changes
// would not reach the button.
AssistantFab::AssistantFab(ProviderContainer& container, AppRouter* router, bool extended, QWidget* parent)
    : QPushButton(parent), watcher_(container, [this] { refresh(); }), router_(router), extended_(extended) {
  setObjectName(QStringLiteral("assistantFab"));
  setCursor(Qt::PointingHandCursor);
  setProperty("variant", QStringLiteral("filled"));
  connect(this, &QPushButton::clicked, this, [this] { std::ignore = showAssistant(this, watcher_.container(), router_); });
  refresh();
}

// Runs again when the language or the permission changes, and hides the button while the assistant
// is not allowed.
void AssistantFab::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const bool allowed = watcher_.watch(assistantAllowedProvider);
  setVisible(allowed);
  const QString label = texts::ask.in(l10n);
  setToolTip(label);
  setIcon(AppIcon{kSparkle}.toIcon(18, AppTheme::of(this).filledButtonText()));
  setIconSize(QSize(18, 18));
  setText(extended_ ? label : QString());
  // With its label the button is 48 high and as wide as the text needs. Without it the button is
  // 56 by 56, and the radius of 28 makes it a circle.
  setFixedHeight(extended_ ? 48 : 56);
  if (!extended_) setFixedWidth(56);
  setStyleSheet(QStringLiteral("QPushButton#assistantFab { border-radius: %1px; padding: 0 18px; }")
                    .arg(extended_ ? 16 : 28));
}

}  // namespace vt
