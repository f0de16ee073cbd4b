/*
 * Drives the real assistant dialog with in-process data and looks at its widgets, found by object
 * name, and at the stored invoices. The first test follows one writing tool call from the typed
 * text to the confirm card and on to the declined result sent back to the model. The second
 * replaces the shown chat with a longer one and watches the scroll bar. Both call drainEvents
 * after an action, because replies, cards and layout arrive through the event loop.
 */
#include "features/assistant/presentation/assistant_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "features/assistant/data/assistant_repository.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/firm/data/firm_lists.h"
#include "features/invoices/data/invoices_repository.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

// Asks for one invoice, then ends with a text; counts its requests.
class InvoiceAsker : public AssistantRepository {
 public:
  int requests = 0;
  // The messages of the latest request, from which the test reads the tool result the dialog sent
  // back.
  QList<ChatMessage> last;
  Future<AssistantReply> send(QList<ChatMessage> messages, QString, QString) override {
    ++requests;
    last = messages;
    AssistantReply reply;
    // The first answer asks for the tool; later ones carry text and no calls, which lets the
    // exchange end.
    if (requests == 1) {
      reply.stopReason = QStringLiteral("tool_use");
      reply.parts << ToolCallPart{"t1", "create_invoice",
                                  Json{{"client_id", "alfa"},
                                       {"customer_name", "Drita"},
                                       {"lines", Json::array({Json{{"unit_price", 50}}})}}};
    } else {
      reply.parts << TextPart{QStringLiteral("done")};
    }
    // The usage equals the number of requests, so the label shown after the second one must begin
    // with 2/100.
    reply.used = requests;
    reply.limit = 100;
    return Future<AssistantReply>::value(reply);
  }
};

TEST(AssistantDialog, AWritingToolWaitsOnItsCardAndADeclineWritesNothing) {
  test::TemporaryPreferences preferences;
  auto asker = std::make_shared<InvoiceAsker>();
  ProviderContainer container(std::vector<Override>{
      currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1"), .teamId = QStringLiteral("f")}),
      backendProvider.overrideWithValue(Backend::local),
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
      assistantRepositoryProvider.overrideWithValue(std::shared_ptr<AssistantRepository>(asker)),
  });
  // The tool call names the client "alfa", so that company has to exist, in the same firm as the
  // signed-in user, before the message is sent.
  waitFor(container.read(companiesRepositoryProvider)->upsert({.id = "alfa", .firmId = "f", .name = "Alfa"}));
  // Held for the whole test to keep the firm's company list live; the drain below lets its first
  // value arrive before the dialog looks up the client.
  const Subscription companies = container.listen(firmCompaniesProvider, {});
  drainEvents();

  AssistantDialog dialog(container, nullptr, false);
  dialog.resize(1000, 700);
  dialog.show();
  // A suggestion only fills the box.
  auto* input = dialog.findChild<QPlainTextEdit*>("assistantInput");
  // Old text is put in first to show that picking a suggestion replaces the contents and sends no
  // request.
  input->setPlainText("old");
  dialog.pick(QStringLiteral("Create an invoice"));
  EXPECT_EQ(input->toPlainText(), "Create an invoice");
  EXPECT_EQ(asker->requests, 0);

  // After this the run is suspended: one request has gone out, the card offers its decline button,
  // and the invoice store is still empty. The null check is an ASSERT because the button is
  // clicked below.
  dialog.sendInput();
  drainEvents();
  QPushButton* decline = dialog.findChild<QPushButton*>("assistantDecline");
  ASSERT_NE(decline, nullptr);
  EXPECT_EQ(asker->requests, 1);
  EXPECT_TRUE(waitFor(firstValue(container.read(invoicesRepositoryProvider)->watch("alfa"))).isEmpty());

  // Declining doesn't end the exchange. It completes the waiting tool call with an error result,
  // and the session sends that to the model in a second request.
  QTest::mouseClick(decline, Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(asker->requests, 2);
  // The declined result travels as the last message of that request, which is how the model learns
  // that no invoice was made.
  const QList<ToolResultPart> answered = asker->last.last().toolResults();
  ASSERT_EQ(answered.size(), 1);
  EXPECT_EQ(answered[0].result, (Json{{"error", "declined by the user"}}));
  EXPECT_TRUE(waitFor(firstValue(container.read(invoicesRepositoryProvider)->watch("alfa"))).isEmpty());
  // Just the first five characters are compared, leaving the wording after the counts free.
  EXPECT_EQ(dialog.findChild<QLabel*>("assistantUsage")->text().left(5), "2/100");
  // The answered card must be gone, or the user could click it a second time.
  EXPECT_EQ(dialog.findChild<QPushButton*>("assistantDecline"), nullptr);
}

// A long conversation shows each new message: the list keeps to its end
// once the message is laid out, not only as far as it reached before.
TEST(AssistantDialog, ALongConversationScrollsToEachNewMessage) {
  test::TemporaryPreferences preferences;
  ProviderContainer container(std::vector<Override>{
      currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1"), .teamId = QStringLiteral("f")}),
      backendProvider.overrideWithValue(Backend::local),
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
  });
  AssistantDialog dialog(container, nullptr, false);
  dialog.resize(1000, 700);
  dialog.show();
  Chat chat{.id = QStringLiteral("long"), .title = QStringLiteral("Long"), .updatedAt = QDateTime::currentDateTime()};
  // Sixty messages overflow a window 700 pixels high, so the list has something to scroll. Even
  // numbers come from the user and odd ones from the assistant.
  for (int i = 0; i < 60; ++i)
    chat.messages << ChatMessage{.role = i % 2 ? ChatRole::assistant : ChatRole::user,
                                 .parts = {TextPart{QStringLiteral("Message %1 of a long conversation").arg(i)}}};
  dialog.session().show(chat);
  drainEvents();
  QScrollBar* bar = dialog.findChild<QScrollArea*>("assistantMessages")->verticalScrollBar();
  // Read after the events have run, when the messages have been laid out. A maximum of zero would
  // mean that everything fits, and the comparison below would prove nothing.
  const int before = bar->maximum();
  ASSERT_GT(before, 0);

  // Repeated twelve times so that the text wraps: the label's final height is known once its width
  // is, and that moves the end of the list again.
  chat.messages << ChatMessage{.role = ChatRole::assistant,
                               .parts = {TextPart{QStringLiteral("A reply long enough to wrap. ").repeated(12)}}};
  dialog.session().show(chat);
  drainEvents();
  EXPECT_GT(bar->maximum(), before);
  // Comparing with the new maximum is what catches a scroll made too early: a bar left at the old
  // end would stand at the earlier maximum, below the present one.
  EXPECT_EQ(bar->value(), bar->maximum());
}

}  // namespace
}  // namespace vt
