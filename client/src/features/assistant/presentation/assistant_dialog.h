#pragma once

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <optional>

#include "features/assistant/presentation/assistant_session.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QToolButton;

namespace vt {

class AppRouter;

// The assistant over the current page: the chats, the conversation with its
// tool cards, the month's usage and the message box.
class AssistantDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kHistoryWidth = 900;
  static constexpr int kCompactWidth = 760;

  // `onClientPage`: opened over one of a client's pages, so that the
  // selected client is named to the service.
  AssistantDialog(ProviderContainer& container, AppRouter* router, bool onClientPage, QWidget* parent = nullptr);
  ~AssistantDialog() override;

  AssistantSession& session() { return *session_; }
  // Puts a suggestion into the message box; nothing is sent.
  void pick(const QString& prompt);
  // Sends the message box's text.
  void sendInput();
  // Lays the dialog out for a window `width` wide (history pane from 900).
  void layoutFor(int width);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void done(int result) override;

 private:
  struct Pending {
    ToolCallPart call;
    ToolProposal proposal;
    Completer<ToolConsent> answer;
  };

  Future<ToolConsent> ask(const ToolCallPart& call, const ToolProposal& proposal);
  void answerPending(ToolConsent consent);
  void refresh();
  void refreshHistory();
  void refreshMessages();
  QWidget* messageView(const ChatMessage& message);
  QWidget* historyList(QWidget* parent, bool inSheet);
  void openHistorySheet();
  QString selectedClientName() const;

  Watcher watcher_;
  ProviderContainer& container_;
  AppRouter* router_;
  bool onClientPage_;
  std::shared_ptr<AssistantSession> session_;
  std::optional<Pending> pending_;

  QWidget* historyPane_ = nullptr;
  QVBoxLayout* historyRows_ = nullptr;
  QToolButton* historyButton_ = nullptr;
  QLabel* usage_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* messages_ = nullptr;
  QVBoxLayout* messageRows_ = nullptr;
  QWidget* typing_ = nullptr;
  QWidget* consent_ = nullptr;
  QLabel* error_ = nullptr;
  QPlainTextEdit* input_ = nullptr;
  QToolButton* send_ = nullptr;
  QString shownChatId_;
  int shownMessages_ = 0;
  // The message list keeps to its end as it grows, until the user scrolls.
  bool followEnd_ = false;
  QList<Chat> chats_;
};

// Opens the assistant over the current page; completes when it closes.
Future<void> showAssistant(QWidget* parent, ProviderContainer& container, AppRouter* router);

// The launcher the shell keeps over every signed-in page: a round button
// (narrow layout) or one with its label (wide layout). Takes no space while
// the assistant is not offered.
class AssistantFab : public QPushButton {
 public:
  AssistantFab(ProviderContainer& container, AppRouter* router, bool extended, QWidget* parent = nullptr);

 private:
  void refresh();
  Watcher watcher_;
  AppRouter* router_;
  bool extended_;
};

}  // namespace vt
