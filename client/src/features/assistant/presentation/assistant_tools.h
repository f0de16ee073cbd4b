#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "features/assistant/domain/chat.h"
#include "platform/async/future.h"

namespace vt {

class AppL10n;
class ProviderContainer;

// What a tool call that changes the books will do, shown on its card until
// the user confirms or declines it.
struct ToolProposal {
  QString title;
  QStringList lines;
};

enum class ToolConsent { confirmed, declined, closed };

// What the tools borrow from the dialog that runs them.
struct AssistantToolHost {
  ProviderContainer* container = nullptr;
  // The language of texts the tools write (mails, messages, proposals).
  std::function<const AppL10n&()> l10n;
  // The dialog is still shown.
  std::function<bool()> isOpen;
  // Goes to a named route.
  std::function<void(const QString& routeName)> goNamed;
  // Shows `proposal` on the call's card and waits for the user's answer;
  // `closed` when the dialog goes first.
  std::function<Future<ToolConsent>(const ToolCallPart& call, const ToolProposal& proposal)> ask;
  // Opens a link in another application.
  std::function<void(const QUrl& link)> openUrl;
};

// Runs the model's tool calls with the signed-in user's data. find_client
// and open_page run at once; every other tool first works out what it
// would do, shows it and acts only after Confirm: a decline answers
// {"error": "declined by the user"}, closing the dialog {"error": "closed"}.
class AssistantTools {
 public:
  explicit AssistantTools(AssistantToolHost host) : host_(std::move(host)) {}

  // Never fails: a failure is a result with "error".
  Future<ToolResultPart> run(ToolCallPart call);

  // Whether a tool changes something only after the user's Confirm.
  static bool needsConsent(const QString& tool);

 private:
  AssistantToolHost host_;
};

}  // namespace vt
