/*
 * Lists the partners with their balances, filtered by a search text and a side, and leads from
 * there to the editor, the partner's card and the import. Every change, whether from the watched
 * partners, invoices and localisation, from the filters or from crossing the width limit, ends in
 * refresh(). That method sets the texts, decides between error, empty state and list, and rebuilds
 * the rows only when a key made from their content differs from shownKey_. Importing runs as a
 * coroutine beside this, comparing the file with the partners known at its start and writing
 * through the repository.
 */
#include "features/partners/presentation/partners_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/partners/domain/partner_import.h"
#include "features/partners/domain/partner_list.h"
#include "features/partners/partners_texts.h"
#include "features/partners/presentation/partner_editor.h"
#include "features/reports/reports_module.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/app_pill.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/filter_chips.h"
#include "ui/flow_layout.h"
#include "ui/import_dialog.h"
#include "ui/table_texts.h"
#include "ui/left_out_rows.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = partners_texts;
namespace {

// From this width in pixels on, each row also carries the pill with the partner's kind.
constexpr int kWide = 760;

// A round badge with the first letter of the name.
class Initial : public QLabel {
 public:
  // An empty name gives an empty badge, still drawn at full size so that the rows stay aligned.
  explicit Initial(const QString& name) : QLabel(name.isEmpty() ? QString() : name.left(1).toUpper()) {
    setFixedSize(36, 36);
    setAlignment(Qt::AlignCenter);
    setTextStyle(this, TextRole::titleSmall);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(AppTheme::of(this).colors().primary, 0.14));
    painter.drawEllipse(QRectF(rect()));
    // The label's own painting opens another painter on this widget, and only one may be active at
    // a time. The circle goes first so that the letter lies on top.
    painter.end();
    QLabel::paintEvent(event);
  }
};

QString kindText(PartnerKind kind, const AppL10n& l10n) {
  switch (kind) {
    case PartnerKind::customer:
      return texts::customer.in(l10n);
    case PartnerKind::supplier:
      return texts::supplier.in(l10n);
    case PartnerKind::both:
      // Leaves the switch for the final return, which also gives the function a result on every
      // path.
      break;
  }
  return texts::both.in(l10n);
}

// Empty parts are skipped together with their separator: NUI 123, no VAT number and the city
// Prizren give "NUI 123 · Prizren". Used for the rows, their key and the import preview, so a
// change here shows in all three.
QString detailOf(const Partner& partner) {
  QStringList parts;
  if (!partner.nui.isEmpty()) parts << QStringLiteral("NUI ") + partner.nui;
  if (!partner.vatNumber.isEmpty()) parts << QStringLiteral("TVSH ") + partner.vatNumber;
  if (!partner.city.isEmpty()) parts << partner.city;
  return parts.join(QStringLiteral(" · "));
}

}  // namespace

// Widgets are created once with empty texts; the closing refresh() fills them and starts the
// watching, so it has to follow the creation of all of them.
PartnersScreen::PartnersScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("PartnersScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(12);

  add_ = new QPushButton;
  add_->setObjectName(QStringLiteral("partnerNew"));
  add_->setProperty("variant", "filled");
  add_->setIcon(AppIcon{0xe145}.toIcon(18, [](const AppTheme& theme) { return theme.colors().onPrimary; }));
  connect(add_, &QPushButton::clicked, this, [this] { showPartnerEditor(this, watcher_.container()); });
  import_ = new QPushButton;
  import_->setObjectName(QStringLiteral("partnerImport"));
  import_->setProperty("variant", "outlined");
  connect(import_, &QPushButton::clicked, this, [this] { importPartners(); });
  header_ = new PageHeader(QString(), QString(), {}, {import_, add_}, content);
  column->addWidget(header_);

  auto* filters = new QWidget;
  auto* flow = new FlowLayout(filters, 12);
  flow->setContentsMargins(0, 0, 0, 0);
  searchField_ = new QLineEdit;
  searchField_->setObjectName(QStringLiteral("partnerSearch"));
  searchField_->setFixedWidth(260);
  searchField_->addAction(AppIcon{0xe8b6}.toIcon(18, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; }),
                          QLineEdit::LeadingPosition);
  connect(searchField_, &QLineEdit::textChanged, this, [this](const QString& text) {
    search_ = text;
    refresh();
  });
  flow->addWidget(searchField_);
  // The values are 0 for all, 1 for customers and 2 for suppliers, in the same order as the texts
  // in refresh(). Value 0 becomes an empty side_, meaning no filter by kind.
  chips_ = new FilterChips<int>({{0, QString()}, {1, QString()}, {2, QString()}}, 0, [this](const int& chosen) {
    side_ = chosen == 0 ? std::nullopt : std::optional(chosen == 1 ? PartnerKind::customer : PartnerKind::supplier);
    chips_->setSelected(chosen);
    refresh();
  });
  chips_->setObjectName(QStringLiteral("partnerSides"));
  flow->addWidget(chips_);
  column->addWidget(filters);

  failed_ = new ErrorView(container);
  failed_->setObjectName(QStringLiteral("partnersFailed"));
  // Either list can be behind the error, so both are loaded afresh.
  failed_->setRetry([this] {
    watcher_.container().invalidate(partnersStreamProvider);
    watcher_.container().invalidate(invoicesStreamProvider);
  });
  column->addWidget(failed_);
  empty_ = new EmptyState(AppIcon{0xe7ef}, QString(), QString());
  empty_->setObjectName(QStringLiteral("partnersEmpty"));
  column->addWidget(empty_);
  list_ = new QWidget;
  rows_ = new QVBoxLayout(list_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(8);
  column->addWidget(list_);
  column->addStretch(1);

  setScrollingPage(this, content, 1180);
  refresh();
}

void PartnersScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool wide = width() >= kWide;
  // Only crossing the limit matters: going from 759 to 760 rebuilds the rows, going from 900 to
  // 1000 does nothing.
  if (wide != wide_) {
    wide_ = wide;
    shownKey_.clear();
    refresh();
  }
}

// All three providers are watched before any early return, so a change in one of them brings
// control back here even while the others are still loading.
void PartnersScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<Partner>>& partners = watcher_.watch(partnersStreamProvider);
  const AsyncValue<QList<Invoice>>& invoices = watcher_.watch(invoicesStreamProvider);

  header_->setTitle(texts::customersSuppliers.in(l10n));
  add_->setText(texts::newPartner.in(l10n));
  import_->setText(texts::import.in(l10n));
  searchField_->setPlaceholderText(texts::search.in(l10n));
  const QStringList sides{texts::all.in(l10n), texts::customer.in(l10n), texts::supplier.in(l10n)};
  for (int i = 0; i < sides.size(); ++i) chips_->chips()[i]->setText(sides[i]);
  empty_->setMessage(texts::noPartners.in(l10n));

  // A balance from half the documents would be wrong: both lists or an error.
  const bool failed = (!partners.hasValue() && partners.hasError()) || (!invoices.hasValue() && invoices.hasError());
  // An error counts only when there is no value to show; a list that has a value stays on screen.
  failed_->setVisible(failed);
  if (failed) failed_->setError(partners.hasError() ? partners.error() : invoices.error());
  // While a list is still loading, neither `failed` nor `ready` need be true, and then error,
  // empty state and list are all hidden.
  const bool ready = partners.hasValue() && invoices.hasValue();
  const QList<Partner> listed =
      ready ? listedPartners(*partners.valueOrNull(), side_, search_) : QList<Partner>{};
  empty_->setVisible(ready && listed.isEmpty());
  list_->setVisible(ready && !listed.isEmpty());
  if (!ready) return;

  const QList<Invoice>& all = *invoices.valueOrNull();
  // The key collects the language, the width class and each row's id, name, detail, kind and
  // balance. Comparing it spares rebuilding the widgets when, say, another typed letter leaves the
  // same partners listed.
  QString key = l10n.localeName() + QString::number(wide_);
  // Kept in step with `listed`, so that balances[i] belongs to listed[i] when the rows are built
  // below.
  QList<double> balances;
  for (const Partner& partner : listed) {
    balances.append(partnerBalance(partner, all));
    key += partner.id + u'|' + partner.name + u'|' + detailOf(partner) + u'|' + toName(partner.kind) + u'|' +
           QString::number(balances.last()) + u'\n';
  }
  if (key == shownKey_) return;
  // Stored only when the rows are about to be rebuilt, so that the key describes what rows_ holds.
  shownKey_ = key;
  clearLayout(rows_);
  const AppTheme& theme = AppTheme::current();
  for (int i = 0; i < listed.size(); ++i) {
    const Partner& partner = listed[i];
    auto* body = new QWidget;
    auto* line = new QHBoxLayout(body);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(new Initial(partner.name));
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    auto* name = new ElidedLabel(partner.name);
    setTextStyle(name, TextRole::titleSmall);
    words->addWidget(name);
    const QString detail = detailOf(partner);
    if (!detail.isEmpty()) {
      auto* small = new ElidedLabel(detail);
      setTextStyle(small, TextRole::bodySmall);
      words->addWidget(small);
    }
    line->addLayout(words, 1);
    const double balance = balances[i];
    // A settled partner shows a dash instead of a zero amount; below zero the amount takes the
    // error tone.
    auto* amount = new QLabel(balance == 0 ? QStringLiteral("–") : formatMoney(balance));
    amount->setObjectName(QStringLiteral("partnerBalance"));
    amount->setFont(MonoTextStyle::monoStrong(theme).font);
    if (balance < 0) setTone(amount, QStringLiteral("error"));
    line->addWidget(amount);
    if (wide_) {
      auto* pill = new AppPill(kindText(partner.kind, l10n));
      pill->setObjectName(QStringLiteral("partnerKindPill"));
      line->addWidget(pill);
    }
    auto* open = new QToolButton;
    open->setObjectName(QStringLiteral("partnerOpenCard"));
    open->setToolTip(texts::openCard.in(l10n));
    open->setAutoRaise(true);
    open->setIcon(AppIcon{0xe89e}.toIcon(20, [](const AppTheme& t) { return t.colors().onSurfaceVariant; }));
    // The id is copied into the handler because `partner` refers into `listed`, which ends with
    // this call, while the button lives on.
    connect(open, &QToolButton::clicked, this, [this, id = partner.id] {
      router_.goNamed(routes::cards, {}, {{QStringLiteral("tab"), QStringLiteral("partner")}, {QStringLiteral("id"), id}});
    });
    line->addWidget(open);
    auto* card = new AppCard(body, QMargins(14, 10, 10, 10));
    card->setObjectName(QStringLiteral("partner:") + partner.id);
    card->setOnTap([this, partner] { showPartnerEditor(this, watcher_.container(), partner); });
    rows_->addWidget(card);
  }
}

// Prepares everything the import dialog needs, waits for it to close and then reports. The lambdas
// capture their data by value or shared pointer because they are used after this coroutine has
// been suspended.
Future<void> PartnersScreen::importPartners() {
  ProviderContainer& container = watcher_.container();
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  const AsyncValue<QList<Partner>>& stored = container.read(partnersStreamProvider);
  // Without the stored partners nothing could be matched: no import.
  if (!companyId || !stored.hasValue()) co_return;
  // A copy, since the provider's list can change while the dialog is open. Rows of the file are
  // matched against this snapshot throughout.
  const QList<Partner> existing = *stored.valueOrNull();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  // Written by `parse` inside the dialog and read afterwards, `known` by `onFile` and `notes` by
  // the final report, hence the shared ownership.
  auto notes = std::make_shared<QStringList>();
  auto known = std::make_shared<int>(0);
  std::shared_ptr<EntityRepository<Partner>> repository = container.read(partnersRepositoryProvider);
  ImportRequest<Partner> request{
      .title = texts::importPartners.in(*l10n),
      .explanation = texts::importExplanation.in(*l10n),
      .templateSheet = PartnerImport::templateSheet(),
      .templateFileName = QStringLiteral("partneret"),
      .parse =
          [companyId, existing, l10n, notes, known](const ImportedTable& table) {
            // Splits the file into new partners, ones already stored and rows left out. With 10
            // rows parsed, 7 of them new, and 2 left out, `known` is 3 and the result is the 7
            // partners with a count of 2 + 3 = 5 skipped.
            auto [parsed, leftOut] = PartnerImport::parse(table, *companyId);
            QList<Partner> fresh = PartnerImport::newOnly(parsed, existing);
            *notes = leftOutTexts(leftOut, *l10n);
            *known = static_cast<int>(parsed.size() - fresh.size());
            // `notes` and `known` are assigned afresh on each run, so parsing a second file does
            // not add to the first one's counts; this line then appends to the new notes.
            if (*known > 0) notes->append(texts::alreadyThere.in(*l10n).arg(*known));
            return std::pair<QList<Partner>, int>(fresh, static_cast<int>(leftOut.size()) + *known);
          },
      .describe =
          [](const Partner& partner) {
            // The name stands alone when there is no detail, which avoids a trailing separator.
            const QString detail = detailOf(partner);
            return detail.isEmpty() ? partner.name : partner.name + QStringLiteral(" · ") + detail;
          },
      .write = [repository](const Partner& partner) { return repository->upsert(partner); },
      .matchNote = table_texts::matchLeftAlone.in(*l10n),
      .onFile = [known] { return *known; },
  };
  // Guards against the screen being destroyed while the dialog is open.
  QPointer<PartnersScreen> self(this);
  Future<std::optional<QList<Partner>>> importing = showImportDialog(this, container, std::move(request));
  const std::optional<QList<Partner>> written = co_await importing;
  // No value means the dialog ended without an import, so there is nothing to report.
  if (!self || !written) co_return;
  // The number written comes first, followed by the notes on rows left out or already there, all
  // joined into a single message.
  QStringList report{texts::imported.in(*l10n).arg(written->size())};
  report << *notes;
  showSnackBar(self, report.join(QStringLiteral("; ")));
}

}  // namespace vt
