// The assistant's two speed figures, each against a floor in the same run:
//   exchange  a create-invoice exchange of four requests through a throwaway
//             server's "assistant" function (its scripted responder): the
//             request, the client's find_client call, the create_invoice
//             call, the summary, then a request to send the invoice by
//             e-mail; each reply read and its stop reason checked. The
//             tools' results are fixed, so only the service is timed.
//   writes    the floor: the same four states of the chat stored one after
//             the other as REST upserts of its "assistant_chats" row.
//   message   one new message in a 300-message conversation open in the
//             dialog, from the change to the first frame that draws it
//             scrolled into view.
//   list      the floor: the same 300 texts in a plain QListView, one text
//             appended and scrolled to, to its first frame.
// Rounds are interleaved, the order turning each round; medians are reported
// with the ratio to the floor (the target: within 2x). Offscreen unless
// QT_QPA_PLATFORM says otherwise.
//
//   assistant_bench [--rounds R]

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "features/assistant/data/assistant_repository.h"
#include "features/assistant/data/chats_repository.h"
#include "features/assistant/presentation/assistant_dialog.h"
#include "features/auth/domain/current_user.h"
#include "live_bench.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/id.h"

namespace {

using vt::Chat;
using vt::ChatMessage;
using vt::ChatRole;
using vt::Json;
using vt::bench::median;

// Makes a message of one text part and leaves raw at its default. It serves both roles: typed
// requests here, and the invented replies of the dialog's conversation.
ChatMessage said(ChatRole role, const QString& text) { return ChatMessage{.role = role, .parts = {vt::TextPart{text}}}; }

// Turns a real reply into the chat's next message. It carries the reply's content in raw beside
// the parsed parts, so the following request and the stored state hold both.
ChatMessage answered(const vt::AssistantReply& reply) {
  return ChatMessage{.role = ChatRole::assistant, .parts = reply.parts, .raw = reply.content};
}

// Answers the first tool call found in the reply, copying its id and name so that the result is
// tied to that call. Calls after the first get no answer here. A reply without a call throws,
// which ends the run. Moving value inside the loop is sound because the function returns at once.
ChatMessage result(const vt::AssistantReply& reply, Json value) {
  for (const vt::ChatPart& part : reply.parts)
    if (const auto* call = std::get_if<vt::ToolCallPart>(&part))
      return ChatMessage{.role = ChatRole::user,
                         .parts = {vt::ToolResultPart{call->id, call->name, std::move(value), false}}};
  throw std::runtime_error("the reply called no tool");
}

// The four requests of the exchange, made once by running it, and the stop
// reason each must get.
struct Exchange {
  // Each entry is the whole chat up to that request, not just the new message: 1, 3, 5 and 7
  // messages.
  std::vector<QList<ChatMessage>> requests;
  // Runs parallel to requests: stops[i] belongs to requests[i], and timeExchange indexes both with
  // one counter.
  std::vector<QString> stops;
  std::vector<QList<ChatMessage>> states;  // the chat after each reply
};

// Blocks until the reply is there, for at most 30 seconds. The stop reason is checked on every
// call, timed ones included, so a reply that took another path ends the run instead of entering
// the medians.
vt::AssistantReply ask(vt::AssistantRepository& assistant, const QList<ChatMessage>& request, const QString& stop) {
  vt::AssistantReply reply = vt::waitFor(assistant.send(request, QString(), QString()), std::chrono::seconds(30));
  if (reply.stopReason != stop)
    throw std::runtime_error("unexpected stop reason " + reply.stopReason.toStdString() + ", wanted " +
                             stop.toStdString());
  return reply;
}

// Plays the conversation once against the live service, since each request after the first
// contains the reply before it. The recorded requests can then be replayed without building
// anything while the clock runs.
Exchange makeExchange(vt::AssistantRepository& assistant, const QString& companyId) {
  Exchange made;
  QList<ChatMessage> chat{said(ChatRole::user, QStringLiteral("Create an invoice from Bench Co for Beta, consulting, 118 €"))};
  // Records the chat before sending it and again with the reply appended, so requests and states
  // differ by that one message. The caller must append a user message, either a tool result or
  // text, before the next step.
  const auto step = [&](const QString& stop) {
    made.requests.push_back(chat);
    made.stops.push_back(stop);
    const vt::AssistantReply reply = ask(assistant, chat, stop);
    chat << answered(reply);
    made.states.push_back(chat);
    return reply;
  };
  const vt::AssistantReply found = step(QStringLiteral("tool_use"));
  // The match carries the id of the company that was really added to the backend; the other fields
  // are fixed text.
  chat << result(found, Json{{"matches", Json::array({Json{{"id", companyId.toStdString()},
                                                           {"name", "Bench Co"},
                                                           {"legal_form", "SH.P.K."},
                                                           {"nui", "811000001"},
                                                           {"vat_registered", true}}})}});
  const vt::AssistantReply invoiced = step(QStringLiteral("tool_use"));
  // The amounts agree with the 118 € asked for in the first message: 100,00 net and 18,00 VAT make
  // 118,00 gross.
  chat << result(invoiced, Json{{"invoice_id", "bench-invoice"}, {"company_id", companyId.toStdString()},
                                {"number", "F-2026-001"}, {"client", "Bench Co"}, {"customer", "Beta"},
                                {"proforma", false}, {"net", "100,00 €"}, {"vat", "18,00 €"},
                                {"gross", "118,00 €"}});
  step(QStringLiteral("end_turn"));
  chat << said(ChatRole::user, QStringLiteral("Send it by e-mail to beta@example.com"));
  // The last reply has to ask for a tool again. That call is left unanswered, so the exchange ends
  // after four requests and the last state holds 8 messages.
  step(QStringLiteral("tool_use"));
  return made;
}

// Replays the recorded requests and drops the replies, so every round sends the same messages.
// Each reply is awaited before the next request goes out, and the nanoseconds are divided by 1e6
// to give milliseconds.
double timeExchange(vt::AssistantRepository& assistant, const Exchange& exchange) {
  QElapsedTimer clock;
  clock.start();
  for (std::size_t i = 0; i < exchange.requests.size(); ++i) ask(assistant, exchange.requests[i], exchange.stops[i]);
  return clock.nsecsElapsed() / 1e6;
}

// Takes a new chat id on each call, before the clock starts. The first save of a round therefore
// meets no earlier row of that id, and the three after it store longer versions of the same chat:
// 2, 4, 6 and 8 messages.
double timeWrites(vt::ChatsRepository& chats, const Exchange& exchange) {
  Chat chat{.id = vt::newId(), .title = QStringLiteral("Create an invoice from Bench Co for Beta, consulting, 11…")};
  QElapsedTimer clock;
  clock.start();
  for (const QList<ChatMessage>& state : exchange.states) {
    chat.messages = state;
    chat.updatedAt = QDateTime::currentDateTime();
    // Each save is awaited before the next begins, matching the one-at-a-time requests of
    // timeExchange.
    vt::waitFor(chats.save(chat), std::chrono::seconds(30));
  }
  return clock.nsecsElapsed() / 1e6;
}

// Notes the first paint of a widget of `window` once `ready` holds.
class FramePainted : public QObject {
 public:
  // The filter sits on the application, not on one widget, so it also sees widgets created after
  // this point, such as the label of a new message. Whatever ready captures by reference must stay
  // alive until painted is set.
  FramePainted(QWidget* window, std::function<bool(QWidget*)> ready) : window_(window), ready_(std::move(ready)) {
    qApp->installEventFilter(this);
  }
  ~FramePainted() override { qApp->removeEventFilter(this); }
  bool painted = false;

 protected:
  // Runs before the widget itself receives the event, and returns false so that painting goes on
  // as usual. The isWidgetType() test is what makes the static_cast valid. Once painted is set,
  // ready is not called again.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!painted && event->type() == QEvent::Paint && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->window() == window_ && ready_(widget)) painted = true;
    }
    return false;
  }

 private:
  QWidget* window_;
  std::function<bool(QWidget*)> ready_;
};

// The caller starts the clock before making its change. Events are handled in slices of about 5 ms
// and the time is read after the slice that painted, so it includes the rest of that slice. After
// 60 seconds without a matching frame it throws.
double waitPainted(const FramePainted& frame, const QElapsedTimer& clock) {
  while (!frame.painted) {
    if (clock.elapsed() > 60'000) throw std::runtime_error("no frame drawn");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return clock.nsecsElapsed() / 1e6;
}

// Alternates short requests at even positions with longer replies at odd ones, numbered from 1:
// index 0 gives "1 €" and index 1 gives "F-2026-2". timeDialog gives out the roles by the same
// parity.
QStringList conversationTexts(int count) {
  QStringList texts;
  for (int i = 0; i < count; ++i)
    texts << (i % 2 ? QStringLiteral("Invoice F-2026-%1 for Beta is issued: 118,00 €; it was posted to the journal "
                                     "and the customer's card shows it as open until it is paid.")
                    : QStringLiteral("Create an invoice from Bench Co for Beta, consulting, %1 €"))
                 .arg(i + 1);
  return texts;
}

// Must differ from every text of conversationTexts, because timeDialog recognises the new
// message's label by this text alone.
const QString kNewText = QStringLiteral("The VAT return for the month is due on the 20th; a weekend moves it to Monday.");

// Opens a new dialog for each measurement, so no round inherits widgets or scroll position from
// the one before. Opening it and showing the first 300 messages happen before the clock starts.
double timeDialog(vt::ProviderContainer& container, const QStringList& texts) {
  Chat chat{.id = QStringLiteral("bench-chat"), .title = QStringLiteral("Bench"), .updatedAt = QDateTime::currentDateTime()};
  for (int i = 0; i < texts.size(); ++i) chat.messages << said(i % 2 ? ChatRole::assistant : ChatRole::user, texts[i]);
  auto dialog = std::make_unique<vt::AssistantDialog>(container, nullptr, false);
  dialog->resize(1120, 760);
  dialog->layoutFor(1120);
  dialog->show();
  dialog->session().show(chat);
  // The condition never holds, so events run for the full 300 ms and the opening layout and
  // painting are over before the change is timed.
  vt::runEventsUntil([] { return false; }, std::chrono::milliseconds(300));
  QScrollBar* bar = dialog->findChild<QScrollArea*>(QStringLiteral("assistantMessages"))->verticalScrollBar();
  // The scroll range with 300 messages. A larger maximum later shows that the new message has been
  // laid out.
  const int before = bar->maximum();

  chat.messages << said(ChatRole::assistant, kNewText);
  // The label's text alone is not enough. Before the layout has grown, the bar can still stand at
  // its old maximum and look scrolled to the end, so the range must have grown as well.
  FramePainted frame(dialog.get(), [&](QWidget* widget) {
    auto* label = qobject_cast<QLabel*>(widget);
    return label && label->text() == kNewText && bar->maximum() > before && bar->value() == bar->maximum();
  });
  QElapsedTimer clock;
  clock.start();
  // Passes the same chat id with 301 messages. The message was appended before the clock started,
  // so only showing it is timed.
  dialog->session().show(chat);
  double elapsed = 0;
  try {
    elapsed = waitPainted(frame, clock);
  } catch (...) {
    // On a timeout, prints where the scroll bar stands and whether the label exists, is visible
    // and at which height in the dialog (-1 without a label), then rethrows so the run still
    // fails.
    QLabel* shown = nullptr;
    for (QLabel* label : dialog->findChildren<QLabel*>())
      if (label->text() == kNewText) shown = label;
    std::fprintf(stderr, "before %d, now %d of %d; label %s, visible %d, at %d\n", before, bar->value(), bar->maximum(),
                 shown ? "made" : "missing", shown && shown->isVisible(),
                 shown ? shown->mapTo(dialog.get(), QPoint()).y() : -1);
    throw;
  }
  // Closing is left out of the figure, which is already taken. The frame filter outlives the
  // dialog, but painted is true by now, so it no longer calls the lambda that uses bar.
  dialog.reset();
  QCoreApplication::processEvents();
  return elapsed;
}

// The counterpart of timeDialog, with the same size, settling time and new text. The model is
// declared before the view and so outlives it.
double timeList(const QStringList& texts) {
  QStringListModel model(texts);
  auto view = std::make_unique<QListView>();
  view->setWordWrap(true);
  view->setModel(&model);
  view->resize(1120, 760);
  view->show();
  view->scrollToBottom();
  vt::runEventsUntil([] { return false; }, std::chrono::milliseconds(300));
  QScrollBar* bar = view->verticalScrollBar();

  // An item view paints on its viewport, so the test compares with that and not with the view.
  // texts keeps its 300 entries while the model grows, so the row count must reach 301.
  FramePainted frame(view.get(), [&](QWidget* widget) {
    return widget == view->viewport() && model.rowCount() == texts.size() + 1 && bar->value() == bar->maximum();
  });
  QElapsedTimer clock;
  clock.start();
  // The row is inserted empty and then filled. No events are processed until waitPainted, so the
  // first frame after the change already has the text and the scroll position.
  model.insertRows(model.rowCount(), 1);
  model.setData(model.index(model.rowCount() - 1), kNewText);
  view->scrollToBottom();
  const double elapsed = waitPainted(frame, clock);
  view.reset();
  QCoreApplication::processEvents();
  return elapsed;
}

// The ratio is that of the two medians, not a median of per-round ratios: 30 ms over 20 ms prints
// 1.50.
void report(const char* name, const std::vector<double>& side, const char* floorName, const std::vector<double>& floor) {
  std::printf("%-9s median %8.2f ms   %-6s median %8.2f ms   ratio %.2f\n", name, median(side), floorName, median(floor),
              median(side) / median(floor));
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before the QApplication, which picks its platform plugin while it is constructed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  vt::loadAppFonts();
  vt::AppTheme::apply(vt::AppTheme::light());
  int rounds = 15;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--rounds") {
      // Text that is not a number becomes 0 here and is turned away by the range check below.
      rounds = std::atoi(argv[i + 1]);
    } else {
      std::fprintf(stderr, "usage: assistant_bench [--rounds R]\n");
      return 2;
    }
  }
  // The month's quota (300 answers) holds the warm-up and the rounds.
  if (rounds < 1 || rounds > 60) {
    std::fprintf(stderr, "assistant_bench: 1 to 60 rounds\n");
    return 2;
  }

  try {
    std::vector<double> exchanges, writes, messages, lists;
    {
      // The backend lives only in this block, so it is destroyed before the dialog rounds begin.
      vt::bench::LiveBackend backend(0);
      const QString company = backend.addCompany("Bench Co");
      vt::SupabaseAssistantRepository assistant(backend.client());
      vt::SupabaseChatsRepository chats(backend.client(), QString::fromStdString(backend.member().firmId));
      // Uses four answers of the quota, and each round four more: 60 rounds come to 4 + 240 = 244
      // of the 300. It also warms up the exchange side, so only the writes need a separate call.
      const Exchange exchange = makeExchange(assistant, company);
      timeWrites(chats, exchange);  // warm-up
      for (int round = 0; round < rounds; ++round) {
        if (round % 2) {
          writes.push_back(timeWrites(chats, exchange));
          exchanges.push_back(timeExchange(assistant, exchange));
        } else {
          exchanges.push_back(timeExchange(assistant, exchange));
          writes.push_back(timeWrites(chats, exchange));
        }
        std::printf("round %2d  exchange %8.2f ms  writes %8.2f ms\n", round + 1, exchanges.back(), writes.back());
        std::fflush(stdout);
      }
    }

    // Declared before the store and the container, so the folder is removed only after both are
    // gone.
    QTemporaryDir folder;
    auto store = vt::PreferencesStore::openFile(folder.filePath(QStringLiteral("preferences.ini")));
    // Gives the dialog a fixed user, the local backend, its own preferences file and English
    // texts, so this part needs nothing from the live server used above.
    vt::ProviderContainer container(std::vector<vt::Override>{
        vt::currentUserProvider.overrideWithValue(vt::AppUser{.id = QStringLiteral("u1"), .teamId = QStringLiteral("f")}),
        vt::backendProvider.overrideWithValue(vt::Backend::local),
        vt::sharedPreferencesProvider.overrideWithValue(store),
        vt::appL10nProvider.overrideWithValue(std::make_shared<const vt::AppL10nEn>()),
    });
    const QStringList texts = conversationTexts(300);
    timeDialog(container, texts);  // warm-up
    timeList(texts);
    for (int round = 0; round < rounds; ++round) {
      if (round % 2) {
        lists.push_back(timeList(texts));
        messages.push_back(timeDialog(container, texts));
      } else {
        messages.push_back(timeDialog(container, texts));
        lists.push_back(timeList(texts));
      }
      std::printf("round %2d  message %8.2f ms  list %8.2f ms\n", round + 1, messages.back(), lists.back());
      std::fflush(stdout);
    }
    report("exchange", exchanges, "writes", writes);
    report("message", messages, "list", lists);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "assistant_bench: %s\n", error.what());
    // A failed run ends with 1, while wrong arguments end with 2.
    return 1;
  }
  return 0;
}
