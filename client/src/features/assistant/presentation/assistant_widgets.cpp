/*
 * Draws the assistant's cards: ToolCard shows a finished tool call and ConsentCard a proposal
 * waiting for an answer, with AssistantSpark as the small painted emblem. ToolCard takes the JSON
 * result of a tool, lets describe() turn it into a title and a detail, and adds buttons that use
 * the ids in that result. ConsentCard reports the user's choice through a callback and changes no
 * data itself. The keys read here must match those the tools write, because a missing one shows as
 * empty text and raises no error.
 */
#include "features/assistant/presentation/assistant_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/assistant/assistant_texts.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/firm/data/firm_lists.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/invoice_documents.h"
#include "features/partners/data/partners_repository.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/async/first_value.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"
#include "ui/icon_view.h"
#include "ui/pdf_share.h"
#include "ui/snack_bar.h"

namespace vt {

namespace {

namespace texts = assistant_texts::cards;

constexpr char16_t kSparkle = 0xe65f;
constexpr char16_t kCheck = 0xe86c;
constexpr char16_t kError = 0xe000;

// Reads a value as text whatever its type: a missing key or null gives an empty string, a string
// is taken as it is, and anything else is dumped, so the number 12 becomes "12". find() gives
// end() on a value that is not an object, so such a result also reads as empty.
QString textAt(const Json& map, const char* key) {
  const auto found = map.find(key);
  if (found == map.end() || found->is_null()) return {};
  return found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString::fromStdString(found->dump());
}

// The colour goes through the style sheet as #AARRGGBB, which keeps its opacity. The transparent
// background lets the card's own colour show behind the text.
QLabel* label(const QString& text, TextRole role, const QColor& colour, QWidget* parent) {
  auto* made = new QLabel(text, parent);
  const TextStyle style = AppTheme::of(parent).text(role);
  made->setFont(style.font);
  made->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb)));
  made->setWordWrap(true);
  return made;
}

// Builds and offers the invoice's PDF; every outcome is a snack bar.
Future<void> downloadPdf(QPointer<QWidget> from, ProviderContainer* container, QString invoiceId, QString companyId) {
  // The caller drops the returned future, so nothing would see an exception from it. That is why
  // the work below sits in a try block whose handler reports to the user.
  const AppL10n& l10n = *container->read(appL10nProvider);
  try {
    std::optional<Invoice> invoice;
    // The firm's list is tried first, as it may already be loaded. The invoice is copied out
    // because the list's pointer should not be relied on once the coroutine has waited.
    if (const QList<Invoice>* all = container->read(firmInvoicesProvider).valueOrNull())
      for (const Invoice& each : *all)
        if (each.id == invoiceId) invoice = each;
    if (!invoice) {
      // Falls back to the company's own invoices when the firm's list has not loaded or does not
      // contain this one.
      Future<QList<Invoice>> own = firstValue(container->read(invoicesRepositoryProvider)->watch(companyId));
      for (const Invoice& each : co_await own)
        if (each.id == invoiceId) invoice = each;
    }
    std::optional<Company> company;
    // Unlike the tools' own lookup, this one does not filter out archived companies, so the PDF of
    // an earlier result can still be made after its company was archived.
    for (const Company& each : container->read(firmCompaniesProvider))
      if (each.id == companyId) company = each;
    if (!invoice || !company) {
      // The widget may have been destroyed during a wait. QPointer then turns null, and the
      // message is skipped.
      if (from) showSnackBar(from, texts::notDone.in(l10n));
      co_return;
    }
    Future<QList<Partner>> partners = firstValue(container->read(partnersRepositoryProvider)->watch(companyId));
    std::optional<Partner> partner;
    // No match leaves the partner empty, and the PDF is built without one.
    for (const Partner& each : co_await partners)
      if (each.id == invoice->partnerId) partner = each;
    Future<QByteArray> building = invoicePdfBytes(*company, *invoice, l10n, partner);
    const QByteArray pdf = co_await building;
    sharePdf(from, pdf, QStringLiteral("Fatura-") + invoice->number + QStringLiteral(".pdf"));
  } catch (...) {
    if (from) showSnackBar(from, texts::notSaved.in(l10n) + errorMessage(std::current_exception()));
  }
}

QPushButton* textButton(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setProperty("variant", QStringLiteral("text"));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

// The widget is fixed to a square of `size`, and painting scales from the same value, so the two
// must stay equal.
AssistantSpark::AssistantSpark(int size, QWidget* parent) : QWidget(parent), size_(size) { setFixedSize(size, size); }

void AssistantSpark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xFF24272B));
  // Corner radius and icon are shares of the size: at 40 pixels the corners get a radius of 11.2
  // and the icon is 22 high.
  painter.drawRoundedRect(rect(), 0.28 * size_, 0.28 * size_);
  AppIcon{kSparkle}.paint(painter, rect(), 0.55 * size_, QColor(0xFFE6B422));
}

// Gives the title and the detail line for a successful result. Errors do not come here from
// ToolCard, which handles them first. Each branch reads the keys its tool writes, so a tool and
// its branch have to change together.
std::pair<QString, QString> ToolCard::describe(const ToolResultPart& result, const AppL10n& l10n) {
  const Json& map = result.result;
  const QString name = result.name;
  const QString dot = QStringLiteral(" · ");
  if (name == QLatin1String("create_invoice")) {
    // contains() comes first because operator[] on a const Json with a missing key is undefined
    // behaviour, not an empty value. The array tests below are guarded in the same way.
    const bool proforma = map.contains("proforma") && map["proforma"] == true;
    return {(proforma ? texts::proformaCreated : texts::invoiceCreated).in(l10n),
            textAt(map, "number") + dot + textAt(map, "customer") + dot + textAt(map, "gross")};
  }
  if (name == QLatin1String("produce_atk_book")) {
    QStringList parts;
    if (map.contains("books") && map["books"].is_array()) {
      for (const Json& book : map["books"]) {
        const QString kind = textAt(book, "kind") == QLatin1String("sales")
                                 ? tr3(l10n, QStringLiteral("Sales book"), QStringLiteral("Libri i shitjes"),
                                       QStringLiteral("Knjiga prodaje"))
                                 : tr3(l10n, QStringLiteral("Purchase book"), QStringLiteral("Libri i blerjes"),
                                       QStringLiteral("Knjiga nabavke"));
        // "rows" is stored as a number; textAt turns it into text and toLongLong() back into a
        // count, so that rows.of() can word it. A missing count reads as 0.
        parts << kind + QLatin1Char(' ') + textAt(book, "period") + QStringLiteral(": ") +
                     texts::rows.of(l10n, textAt(book, "rows").toLongLong()) + QStringLiteral(", ") + textAt(book, "total");
      }
    }
    return {texts::booksProduced.in(l10n), parts.join(dot)};
  }
  if (name == QLatin1String("prepare_declaration")) {
    return {texts::declarationPrepared.in(l10n), textAt(map, "type") + dot + textAt(map, "client") + dot +
                                                     textAt(map, "period") + dot + textAt(map, "total_due")};
  }
  if (name == QLatin1String("send_invoice_email"))
    return {texts::sentByEmail.in(l10n), textAt(map, "number") + QStringLiteral(" → ") + textAt(map, "sent_to")};
  if (name == QLatin1String("whatsapp_invoice"))
    return {texts::whatsAppOpened.in(l10n), textAt(map, "opened_whatsapp_to")};
  if (name == QLatin1String("find_client")) {
    QStringList names;
    if (map.contains("matches") && map["matches"].is_array())
      for (const Json& match : map["matches"]) names << textAt(match, "name");
    return {texts::clientsFound.in(l10n), names.join(QStringLiteral(", "))};
  }
  if (name == QLatin1String("open_page")) return {texts::pageOpened.in(l10n), textAt(map, "opened")};
  // A tool without a branch of its own shows its raw name and no detail, so a newly added tool
  // still gets a card.
  return {name, QString()};
}

// Builds the card once from the result; nothing updates it later. `router` may be null, which
// leaves out the Open button, and `closeDialog` may be empty.
ToolCard::ToolCard(ProviderContainer& container, AppRouter* router, const ToolResultPart& result,
                   const AppL10n& l10n, std::function<void()> closeDialog, QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("assistantToolCard"));
  const ColorScheme& colors = AppTheme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 8, 8);
  row->setSpacing(10);
  // A failed call gets its error text and returns early. The success layout and the buttons below
  // need ids that an error result does not carry.
  if (result.isError) {
    setStyleSheet(QStringLiteral("#assistantToolCard { background: transparent; }"));
    auto* icon = new IconView(AppIcon{kError}, 18, this);
    icon->setColor(colors.error);
    row->addWidget(icon, 0, Qt::AlignTop);
    QLabel* text = label(texts::notDone.in(l10n) + QStringLiteral(": ") + textAt(result.result, "error"),
                         TextRole::bodySmall, colors.error, this);
    text->setObjectName(QStringLiteral("assistantToolError"));
    row->addWidget(text, 1);
    return;
  }
  // The selector names this object, so the background and rounded corners apply to the card and
  // are not inherited by the labels and buttons inside it.
  setStyleSheet(QStringLiteral("#assistantToolCard { background: %1; border-radius: 12px; }")
                    .arg(withOpacity(colors.tertiaryContainer, 0.6).name(QColor::HexArgb)));
  auto* icon = new IconView(AppIcon{kCheck}, 20, this);
  icon->setColor(colors.tertiary);
  row->addWidget(icon, 0, Qt::AlignVCenter);
  const auto [title, detail] = describe(result, l10n);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  QLabel* titleLabel = label(title, TextRole::titleSmall, colors.onSurface, this);
  titleLabel->setObjectName(QStringLiteral("assistantToolTitle"));
  column->addWidget(titleLabel);
  if (!detail.isEmpty()) {
    QLabel* detailLabel = label(detail, TextRole::bodySmall, colors.onSurfaceVariant, this);
    QFont mono = detailLabel->font();
    mono.setFamily(QStringLiteral("JetBrains Mono"));
    detailLabel->setFont(mono);
    detailLabel->setObjectName(QStringLiteral("assistantToolDetail"));
    column->addWidget(detailLabel);
  }
  row->addLayout(column, 1);

  // Copies, because the click handlers below run long after the constructor, when the caller's
  // `result` may no longer exist.
  const Json map = result.result;
  const QString name = result.name;
  if (name == QLatin1String("create_invoice")) {
    auto* pdf = textButton(QStringLiteral("PDF"), this);
    pdf->setObjectName(QStringLiteral("assistantToolPdf"));
    row->addWidget(pdf);
    // Using this card as context ends the connection when the card is destroyed. The window, not
    // the card, is handed over for messages, so they can still appear if the card goes while the
    // PDF is being built. The container is captured by reference and must outlive the card.
    connect(pdf, &QPushButton::clicked, this, [this, &container, map] {
      std::ignore = downloadPdf(QPointer<QWidget>(window()), &container, textAt(map, "invoice_id"),
                                textAt(map, "company_id"));
    });
  }
  // The tools whose result has a page to look at. Mail, WhatsApp and the read-only tools get no
  // Open button.
  const bool opens = name == QLatin1String("create_invoice") || name == QLatin1String("produce_atk_book") ||
                     name == QLatin1String("prepare_declaration");
  if (opens && router) {
    auto* open = textButton(texts::open.in(l10n), this);
    open->setObjectName(QStringLiteral("assistantToolOpen"));
    row->addWidget(open);
    connect(open, &QPushButton::clicked, this, [&container, router, map, name, closeDialog] {
      if (closeDialog) closeDialog();
      if (name == QLatin1String("create_invoice")) {
        const QString companyId = textAt(map, "company_id");
        // The tool may have acted on a company other than the selected one, so that company is
        // selected before its invoice is opened. An empty id leaves the selection as it is.
        if (!companyId.isEmpty()) container.notifier(selectedCompanyIdProvider).select(companyId);
        router->goNamed(QStringLiteral("saleDetail"), {{QStringLiteral("invoiceId"), textAt(map, "invoice_id")}});
      } else {
        router->goNamed(name == QLatin1String("produce_atk_book") ? QStringLiteral("books")
                                                                  : QStringLiteral("declarations"));
      }
    });
  }
}

// Shows the proposal's title and lines and passes the choice on: true for Confirm, false for
// Decline. The texts are copied into labels, so `proposal` need not outlive the constructor.
ConsentCard::ConsentCard(const ToolProposal& proposal, const AppL10n& l10n, std::function<void(bool)> answer,
                         QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("assistantConsentCard"));
  const ColorScheme& colors = AppTheme::of(this).colors();
  setStyleSheet(QStringLiteral("#assistantConsentCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                    .arg(colors.surfaceContainerHigh.name(QColor::HexArgb), colors.primary.name(QColor::HexArgb)));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(4);
  column->addWidget(label(proposal.title, TextRole::titleSmall, colors.onSurface, this));
  for (const QString& line : proposal.lines) {
    QLabel* text = label(line, TextRole::bodySmall, colors.onSurfaceVariant, this);
    QFont mono = text->font();
    mono.setFamily(QStringLiteral("JetBrains Mono"));
    text->setFont(mono);
    column->addWidget(text);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* decline = new QPushButton(assistant_texts::decline.in(l10n), this);
  decline->setObjectName(QStringLiteral("assistantDecline"));
  auto* confirm = new QPushButton(assistant_texts::confirm.in(l10n), this);
  confirm->setObjectName(QStringLiteral("assistantConfirm"));
  confirm->setProperty("variant", QStringLiteral("filled"));
  buttons->addWidget(decline);
  buttons->addWidget(confirm);
  column->addSpacing(6);
  column->addLayout(buttons);
  // Each handler keeps its own copy of `answer`, as the parameter is gone by the time of a click.
  // It is called without a test, so the caller must pass a callable one.
  connect(confirm, &QPushButton::clicked, this, [answer] { answer(true); });
  connect(decline, &QPushButton::clicked, this, [answer] { answer(false); });
}

}  // namespace vt
