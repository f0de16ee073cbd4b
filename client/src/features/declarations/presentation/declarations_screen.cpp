#include "features/declarations/presentation/declarations_screen.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "features/declarations/declarations_texts.h"
#include "features/declarations/domain/declaration_list.h"
#include "features/declarations/new_declaration.h"
#include "features/declarations/download_declaration.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_icon.h"
#include "ui/app_pill.h"
#include "ui/modal_dialog.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"
#include "ui/weighted_table.h"

namespace vt {
namespace texts = declarations_texts;
namespace {

// A row that opens its boxes when clicked outside its buttons.
class ClickableRow : public QWidget {
 public:
  explicit ClickableRow(std::function<void()> onClick) : onClick_(std::move(onClick)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onClick_();
  }

 private:
  std::function<void()> onClick_;
};

// A box's value by its label: rates in percent, counts whole, else money.
QString boxValue(const QString& label, double amount) {
  if (label.startsWith(QStringLiteral("Norma")) && label.contains(QStringLiteral("%)"))) {
    return formatNumber(amount, 0) + QStringLiteral(" %");
  }
  if (label.startsWith(QStringLiteral("Numri"))) return formatNumber(amount, 0);
  return formatMoney(amount);
}

QString statusText(DeclarationStatus status, const AppL10n& l10n) {
  return status == DeclarationStatus::submitted ? texts::submitted.in(l10n) : texts::draft.in(l10n);
}

}  // namespace

DeclarationsScreen::DeclarationsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("DeclarationsScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(16);

  add_ = new QPushButton;
  add_->setObjectName(QStringLiteral("newDeclaration"));
  add_->setProperty("variant", "filled");
  add_->setIcon(AppIcon{0xe145}.toIcon(18, [](const AppTheme& theme) { return theme.colors().onPrimary; }));
  connect(add_, &QPushButton::clicked, this, [this] { showNewDeclarationDialog(this, watcher_.container()); });
  header_ = new PageHeader(QString(), QString(), {}, {add_});
  column->addWidget(header_);

  emptyAdd_ = new QPushButton;
  emptyAdd_->setObjectName(QStringLiteral("emptyNewDeclaration"));
  emptyAdd_->setProperty("variant", "filled");
  connect(emptyAdd_, &QPushButton::clicked, this, [this] { showNewDeclarationDialog(this, watcher_.container()); });
  table_ = new WeightedTable(container, QStringLiteral("declarations"), {4, 1, 2, 1, 2, 2, 2, 2}, AppIcon{0xe873},
                             emptyAdd_, 900);
  table_->setRetry([this] { watcher_.container().invalidate(firmDeclarationsProvider); });
  search_ = table_->search();
  search_->setObjectName(QStringLiteral("declarationSearch"));
  connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
  type_ = new QComboBox;
  type_->setObjectName(QStringLiteral("declarationType"));
  type_->setFixedWidth(150);
  type_->addItem(QString(), -1);
  for (const DeclarationType type : kDeclarationTypes) type_->addItem(codeOf(type), static_cast<int>(type));
  connect(type_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  table_->addFilter(type_);
  status_ = new QComboBox;
  status_->setObjectName(QStringLiteral("declarationStatus"));
  status_->setFixedWidth(170);
  status_->addItem(QString(), -1);
  status_->addItem(QString(), static_cast<int>(DeclarationStatus::draft));
  status_->addItem(QString(), static_cast<int>(DeclarationStatus::submitted));
  connect(status_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  table_->addFilter(status_);
  column->addWidget(table_);
  count_ = new QLabel;
  count_->setObjectName(QStringLiteral("declarationsCount"));
  setTextStyle(count_, TextRole::bodySmall);
  column->addWidget(count_);
  column->addStretch(1);

  setScrollingPage(this, content, 1400);
  refresh();
}

void DeclarationsScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<Declaration>>& stream = watcher_.watch(firmDeclarationsProvider);

  const QString title = texts::declarations.in(l10n);
  header_->setTitle(title);
  header_->setSubtitle(texts::subtitle.in(l10n));
  add_->setText(texts::newDeclaration.in(l10n));
  emptyAdd_->setText(texts::newDeclaration.in(l10n));
  search_->setPlaceholderText(texts::search.in(l10n));
  type_->setItemText(0, texts::all.in(l10n));
  status_->setItemText(0, texts::all.in(l10n));
  status_->setItemText(1, texts::draft.in(l10n));
  status_->setItemText(2, texts::submitted.in(l10n));
  type_->setToolTip(texts::type.in(l10n));
  status_->setToolTip(texts::status.in(l10n));
  table_->setEmptyTexts(texts::emptyTitle.in(l10n), texts::emptyMessage.in(l10n));
  table_->setHeadings({texts::client.in(l10n), texts::type.in(l10n), texts::period.in(l10n), texts::boxes.in(l10n),
                       texts::total.in(l10n), texts::status.in(l10n), texts::created.in(l10n), QString()});

  const QList<Declaration>* all = table_->showState(stream);
  count_->setVisible(all != nullptr);
  if (!all) return;

  const int typeValue = type_->currentData().toInt();
  const int statusValue = status_->currentData().toInt();
  const QList<Declaration> listed = listedDeclarations(
      *all, typeValue < 0 ? std::nullopt : std::optional(static_cast<DeclarationType>(typeValue)),
      statusValue < 0 ? std::nullopt : std::optional(static_cast<DeclarationStatus>(statusValue)), search_->text());
  count_->setText(QString::number(listed.size()) + QLatin1Char(' ') + title.toLower());
  table_->setListed(!listed.isEmpty());

  QString key = l10n.localeName();
  for (const Declaration& d : listed) {
    key += d.id + u'|' + toName(d.status) + u'|' + QString::number(d.total, 'f', 2) + u'|' +
           QString::number(d.boxes.size()) + u'|' + d.companyName + u'\n';
  }
  if (key == shownKey_) return;
  shownKey_ = key;
  table_->clearRows();
  for (const Declaration& declaration : listed) addRow(declaration, l10n);
}

void DeclarationsScreen::addRow(const Declaration& declaration, const AppL10n& l10n) {
  const AppTheme& theme = AppTheme::current();
  const QFont mono = MonoTextStyle::mono(theme).font;
  const QFont strong = MonoTextStyle::monoStrong(theme).font;
  auto* row = new ClickableRow([this, declaration] { showBoxes(declaration); });
  row->setObjectName(QStringLiteral("declarationRow"));
  row->setProperty("declarationId", declaration.id);
  QLabel* total = textCell(formatMoney(declaration.total), TextRole::bodyMedium, &strong);
  total->setObjectName(QStringLiteral("declarationTotal"));
  const bool submitted = declaration.status == DeclarationStatus::submitted;
  auto* pill = new AppPill(statusText(declaration.status, l10n), submitted ? PillTone::success : PillTone::neutral);
  pill->setObjectName(QStringLiteral("declarationStatusPill"));

  QToolButton* download = rowAction(QStringLiteral("declarationDownload"), AppIcon{0xf090}, QStringLiteral("Excel"));
  connect(download, &QToolButton::clicked, this,
          [this, declaration] { downloadDeclaration(this, watcher_.container(), declaration); });
  QToolButton* toggle =
      rowAction(QStringLiteral("declarationToggleStatus"), submitted ? AppIcon{0xe166} : AppIcon{0xe2e6},
                submitted ? texts::backToDraft.in(l10n) : texts::markSubmitted.in(l10n));
  connect(toggle, &QToolButton::clicked, this, [this, declaration] { setStatus(declaration); });
  QToolButton* erase = rowAction(QStringLiteral("declarationDelete"), AppIcon{0xe872}, texts::remove.in(l10n));
  connect(erase, &QToolButton::clicked, this, [this, declaration] { remove(declaration); });
  table_->addRow(row, {textCell(declaration.companyName, TextRole::bodyMedium),
                       textCell(codeOf(declaration.type), TextRole::bodyMedium, &strong),
                       textCell(declaration.period, TextRole::bodyMedium, &mono),
                       textCell(QString::number(declaration.boxes.size()), TextRole::bodyMedium, &mono), total,
                       alignedCell({pill}, Qt::AlignLeft),
                       textCell(declaration.createdAt ? formatDate(declaration.createdAt->date()) : QString(),
                                TextRole::bodyMedium),
                       alignedCell({download, toggle, erase}, Qt::AlignRight)});
}

void DeclarationsScreen::setStatus(const Declaration& declaration) {
  ProviderContainer& container = watcher_.container();
  const Declaration changed = withStatusToggled(declaration, QDateTime::currentDateTime());
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  container.read(declarationsRepositoryProvider)
      ->upsert(changed)
      .then([] {}, [self = QPointer<DeclarationsScreen>(this), l10n](std::exception_ptr error) {
        if (self) showSnackBar(self, texts::changeFailed.in(*l10n) + errorMessage(error));
      });
}

void DeclarationsScreen::remove(const Declaration& declaration) {
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  container.read(declarationsRepositoryProvider)
      ->remove(declaration.id)
      .then([] {}, [self = QPointer<DeclarationsScreen>(this), l10n](std::exception_ptr error) {
        if (self) showSnackBar(self, texts::changeFailed.in(*l10n) + errorMessage(error));
      });
}

void DeclarationsScreen::showBoxes(const Declaration& declaration) {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  auto* dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("declarationBoxes"));
  const QString dot = QStringLiteral(" · ");
  dialog->setWindowTitle(codeOf(declaration.type) + dot + declaration.companyName + dot + declaration.period);
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(24, 24, 24, 16);
  column->setSpacing(12);
  auto* title = new QLabel(dialog->windowTitle());
  title->setWordWrap(true);
  setTextStyle(title, TextRole::titleLarge);
  column->addWidget(title);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(6);
  const QFont mono = MonoTextStyle::mono(AppTheme::current()).font;
  int row = 0;
  for (const auto& [label, amount] : declaration.boxes) {
    auto* name = new QLabel(label);
    name->setWordWrap(true);
    setTextStyle(name, TextRole::bodyMedium);
    auto* value = new QLabel(boxValue(label, amount));
    value->setObjectName(QStringLiteral("boxValue"));
    value->setFont(mono);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(name, row, 0);
    grid->addWidget(value, row, 1);
    ++row;
  }
  grid->setColumnStretch(0, 1);
  auto* boxes = new QWidget;
  boxes->setLayout(grid);
  // The boxes are 440 wide; on a compact window the dialog takes the
  // window's width and the boxes what it leaves.
  dialog->setMinimumWidth(440 + 48);
  column->addWidget(boxes);
  auto* close = new QPushButton(texts::close.in(l10n));
  close->setObjectName(QStringLiteral("boxesClose"));
  close->setProperty("variant", "text");
  connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close);
  column->addLayout(buttons);
  showModal<bool>(dialog, [](QDialog&, int) { return true; });
}

}  // namespace vt
