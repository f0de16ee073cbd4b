#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "features/assistant/domain/chat.h"
#include "features/assistant/presentation/assistant_tools.h"
#include "platform/async/future.h"

namespace vt {

class AppL10n;
class ProviderContainer;

// The conversation on screen in one assistant dialog and the exchange that
// runs it: a sent text is stored, answered, its tool calls run and their
// results answered again, up to four requests, the chat stored after every
// step. An exchange goes on after its dialog closed; it then only stores.
class AssistantSession : public std::enable_shared_from_this<AssistantSession> {
 public:
  static constexpr int kPasses = 4;

  // `clientName` gives the client named to the service with every request;
  // the selected company goes with them as the company they are asked in.
  AssistantSession(ProviderContainer& container, AssistantToolHost tools, std::function<QString()> clientName);

  const std::optional<Chat>& chat() const { return chat_; }
  bool busy() const { return busy_; }
  const std::optional<QString>& error() const { return error_; }
  std::optional<int> used() const { return used_; }
  std::optional<int> limit() const { return limit_; }

  // Shows another chat (none: a new one) and clears the error line.
  void show(std::optional<Chat> chat);
  // Leaves the error line as it is.
  void forget(const QString& chatId);

  // Sends `text` (trimmed; nothing for blank text or while busy).
  Future<void> send(QString text);

  // Called after every change while the dialog is shown.
  void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
  // The dialog closed: no more changes reach it.
  void detach() {
    attached_ = false;
    onChange_ = nullptr;
  }
  bool attached() const { return attached_; }

 private:
  static Future<void> exchange(std::shared_ptr<AssistantSession> self, QString text);
  void changed() const;
  QString errorText(std::exception_ptr failure) const;

  ProviderContainer& container_;
  AssistantToolHost tools_;
  std::function<QString()> clientName_;
  std::function<void()> onChange_;
  bool attached_ = true;
  std::optional<Chat> chat_;
  bool busy_ = false;
  std::optional<QString> error_;
  std::optional<int> used_;
  std::optional<int> limit_;
};

}  // namespace vt
