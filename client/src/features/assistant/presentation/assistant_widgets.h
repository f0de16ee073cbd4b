#pragma once

#include <QFrame>
#include <QWidget>
#include <functional>

#include "features/assistant/domain/chat.h"
#include "features/assistant/presentation/assistant_tools.h"

namespace vt {

class AppL10n;
class AppRouter;
class ProviderContainer;

// The assistant's mark: a dark rounded square with a gold sparkle.
class AssistantSpark : public QWidget {
 public:
  explicit AssistantSpark(int size, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int size_;
};

// One tool result: what the tool did in one line, with the invoice's PDF
// and a way to open what it made.
class ToolCard : public QFrame {
 public:
  // `closeDialog` runs before "Open" moves the application.
  ToolCard(ProviderContainer& container, AppRouter* router, const ToolResultPart& result, const AppL10n& l10n,
           std::function<void()> closeDialog, QWidget* parent = nullptr);

  // The card's title and detail line for `result` (the detail may be empty).
  static std::pair<QString, QString> describe(const ToolResultPart& result, const AppL10n& l10n);
};

// A tool call waiting for the user: what it will do, Confirm and Decline.
class ConsentCard : public QFrame {
 public:
  ConsentCard(const ToolProposal& proposal, const AppL10n& l10n, std::function<void(bool confirmed)> answer,
              QWidget* parent = nullptr);
};

}  // namespace vt
