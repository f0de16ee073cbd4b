/*
 * Builds the widgets that show a card: a headline figure, the grid of an account or partner
 * statement, and one collapsible account of the general ledger. cardTableView turns a statement
 * into a grid whose row taps lead to the line's document, or into an empty message. AccountBlock
 * draws its header from figures it is handed and calls its card function the first time it is
 * expanded, then puts cardTableView's widget in a box of fixed height. Later toggles just show and
 * hide that box, so the card is not computed again.
 */
#include "features/reports/presentation/card_views.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "features/reports/cards_texts.h"
#include "features/reports/presentation/card_tables.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/theme/responsive_context.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/empty_state.h"
#include "ui/report_grid.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = cards_texts;

namespace {

constexpr AppIcon kTableRows{0xf101};
constexpr AppIcon kExpandMore{0xe5cf};
constexpr AppIcon kExpandLess{0xe5ce};

// The block's header line: a click or Space/Enter with focus toggles.
class TapLine : public QWidget {
 public:
  explicit TapLine(std::function<void()> onTap) : onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The release has to land inside the line, so a press that is dragged off the header before
    // letting go does not toggle.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      onTap_();
      return;
    }
    QWidget::keyPressEvent(event);
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

FactView::FactView(const QString& label, const QString& value, bool strong, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("cardFact"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 24, 0);
  column->setSpacing(2);
  auto* caption = new QLabel(label.toUpper());
  caption->setObjectName(QStringLiteral("cardFactLabel"));
  setTextStyle(caption, TextRole::labelSmall);
  setTone(caption, QStringLiteral("muted"));
  QFont captionFont = caption->font();
  captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  caption->setFont(captionFont);
  column->addWidget(caption);
  auto* figure = new QLabel(value);
  figure->setObjectName(QStringLiteral("cardFactValue"));
  const AppTheme& theme = AppTheme::current();
  QFont font = (strong ? MonoTextStyle::monoStrong(theme) : MonoTextStyle::mono(theme)).font;
  font.setPixelSize(strong ? 18 : 15);
  figure->setFont(font);
  figure->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(figure);
}

// The added one is the opening row: 0 lines give 1 row, 5 give 6, and 12 or more give 13. Clamping
// before the cast keeps a huge count within int.
int accountBlockRows(qsizetype lines) { return static_cast<int>(std::clamp<qsizetype>(lines + 1, 1, 13)); }

QWidget* cardTableView(const AppL10n& l10n, const CardStatement& statement, const OpenInvoice& open, bool partner) {
  // A card without lines still gets a grid when its opening is not zero, since the opening row
  // then has a balance to show.
  if (statement.lines.isEmpty() && statement.opening == 0) {
    auto* empty = new EmptyState(kTableRows, texts::noRows.in(l10n), QString());
    empty->setObjectName(QStringLiteral("cardEmpty"));
    return empty;
  }
  const ReportTable table = partner ? financialCardTable(l10n, QString(), QString(), statement)
                                    : accountCardTable(l10n, QString(), QString(), statement);
  // A list of its own for the callback, which outlives the statement passed in. Row 1 is lines[0];
  // with 3 lines the rows 1 to 3 are taken and a row past them is turned away.
  const QList<CardLine> lines = statement.lines;
  auto* grid = new ReportGrid(table, [lines, open](int row) {
    // Row 0 is the opening.
    if (row < 1 || row > lines.size() || !open) return;
    const CardLine& line = lines[row - 1];
    if (line.invoiceId && line.kind) open(*line.invoiceId, *line.kind);
  });
  grid->setObjectName(QStringLiteral("cardGrid"));
  return grid;
}

AccountBlock::AccountBlock(std::shared_ptr<const AppL10n> language, Account account, Heading heading,
                           std::function<CardStatement()> makeCard, OpenInvoice open, bool expanded, QWidget* parent)
    : QWidget(parent),
      l10n_(std::move(language)),
      account_(std::move(account)),
      heading_(heading),
      card_(std::move(makeCard)),
      open_(std::move(open)) {
  setObjectName(QStringLiteral("accountBlock"));
  const AppL10n& l10n = *l10n_;
  setProperty("code", account_.code);
  const AppTheme& theme = AppTheme::current();
  auto* inside = new QWidget;
  auto* column = new QVBoxLayout(inside);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new TapLine([this] { toggle(); });
  header->setObjectName(QStringLiteral("accountBlockHeader"));
  header_ = new QGridLayout(header);
  header_->setContentsMargins(12, 10, 12, 10);
  header_->setHorizontalSpacing(10);
  header_->setVerticalSpacing(2);
  arrow_ = new QLabel;
  header_->addWidget(arrow_, 0, 0);
  auto* code = new QLabel(account_.code);
  code->setFont(MonoTextStyle::mono(theme).font);
  code->setFixedWidth(56);
  header_->addWidget(code, 0, 1);
  auto* name = new ElidedLabel(account_.name);
  setTextStyle(name, TextRole::titleSmall);
  header_->addWidget(name, 0, 2);
  header_->setColumnStretch(2, 1);
  sums_ = new QLabel(QString::number(heading_.lines) + QStringLiteral(" · ") + l10n.debit + u' ' +
                          formatMoney(heading_.debit) + QStringLiteral(" · ") + l10n.credit + u' ' +
                          formatMoney(heading_.credit));
  sums_->setObjectName(QStringLiteral("accountBlockSums"));
  setTextStyle(sums_, TextRole::bodySmall);
  auto* closing = new QLabel(formatMoney(heading_.closing));
  closing->setObjectName(QStringLiteral("accountBlockClosing"));
  closing->setFont(MonoTextStyle::monoStrong(theme).font);
  closing->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  closing->setFixedWidth(120);
  header_->addWidget(closing, 0, 4);
  placeSums(ResponsiveContext::isCompact(this));
  column->addWidget(header);

  column_ = column;
  auto* card = new AppCard(inside, QMargins(0, 0, 0, 0));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(card);
  // Comes last because it needs arrow_ and column_, and with expanded true it makes the card right
  // here. onToggled is not called, as toggle alone reports changes.
  setExpanded(expanded);
}

void AccountBlock::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeSums(ResponsiveContext::isCompact(this));
}

void AccountBlock::placeSums(bool below) {
  // An empty sumsBelow_ equals neither true nor false, so the first call goes through. Later ones
  // return at once until the window changes between compact and wide, which spares the header a
  // new layout on each resize.
  if (sumsBelow_ == below) return;
  sumsBelow_ = below;
  header_->removeWidget(sums_);
  // Below, the sums start under the code and wrap at their spaces.
  sums_->setWordWrap(below);
  // Side by side the sums take column 3, between the name and the closing balance; below they take
  // row 1 from column 1 across 4 columns, leaving the arrow's column free.
  if (below)
    header_->addWidget(sums_, 1, 1, 1, 4);
  else
    header_->addWidget(sums_, 0, 3);
}

void AccountBlock::toggle() {
  setExpanded(!expanded_);
  if (onToggled) onToggled(expanded_);
}

void AccountBlock::setExpanded(bool expanded) {
  expanded_ = expanded;
  arrow_->setPixmap((expanded ? kExpandLess : kExpandMore)
                        .toIcon(20, [](const AppTheme& t) { return t.colors().onSurfaceVariant; })
                        .pixmap(20, 20));
  // body_ doubles as the mark that the card was made: it is set once and kept when the block
  // closes, so a later opening shows the same grid.
  if (expanded && !body_) {
    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("accountBlockBody"));
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    const CardStatement statement = card_();
    QWidget* table = cardTableView(*l10n_, statement, open_, false);
    // A table wider than the block scrolls sideways inside it, the list of
    // blocks stays within its width.
    auto* sideways = new QScrollArea;
    sideways->setFrameShape(QFrame::NoFrame);
    sideways->setWidgetResizable(true);
    sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideways->setWidget(table);
    sideways->viewport()->setAutoFillBackground(false);
    column->addWidget(sideways, 1);
    // The box gets a fixed height added up from its parts. A card of 4 lines gets room for 5 rows
    // and one of 40 for 13; the sideways area has its vertical bar off, so the grid has to scroll
    // the rest itself.
    int height = divider->sizeHint().height();
    if (auto* grid = qobject_cast<ReportGrid*>(table)) {
      grid->setFitFigures(true);
      height += grid->heightForRows(accountBlockRows(statement.lines.size()));
    } else {
      height += table->sizeHint().height();
    }
    // On a compact window room is set aside for the sideways bar, so that it does not take the
    // last row's place. This is settled when the card is built, not on a later resize.
    if (ResponsiveContext::isCompact(this)) height += sideways->horizontalScrollBar()->sizeHint().height();
    body_->setFixedHeight(height);
    column_->addWidget(body_);
  }
  if (body_) body_->setVisible(expanded);
}

}  // namespace vt
