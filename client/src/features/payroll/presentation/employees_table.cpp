/*
 * Shows the employees as a grid with a search field and chips for the kind of employment. Data
 * comes in through setEmployees; from then on that call, each change of the search and each chip
 * choice lead to fill, which filters the full list into the shown one and rebuilds all rows from
 * it. Row numbers in the grid are therefore indexes into the shown list, and the two must change
 * together. Edits, contracts and leave requests go out through the callbacks with the row's
 * employee.
 */
#include "features/payroll/presentation/employees_table.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/payroll/domain/payslip.h"
#include "features/payroll/payroll_texts.h"
#include "features/payroll/presentation/payroll_labels.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/app_pill.h"
#include "ui/filter_chips.h"
#include "ui/flow_layout.h"
#include "ui/section_title.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = payroll_texts;

namespace {

constexpr AppIcon kSearch{0xe8b6};
constexpr AppIcon kEdit{0xe3c9};
constexpr AppIcon kMore{0xe5d4};

// The order here is the order on screen, and fill lists its headings in the same order. A new
// column needs an enumerator before columnCount and a heading at the same place.
enum Column { number, name, position, kindColumn, statusColumn, gross, net, start, ends, actionsColumn, columnCount };

// Matches the chips from the second on: chip 0 stands for all kinds, and chip 2 gives kKinds[1],
// part time. The chip texts in fill follow the same order.
const EmploymentType kKinds[] = {EmploymentType::fullTime, EmploymentType::partTime, EmploymentType::intern};

// Makes a plain text cell. The caller hands it to the table with setItem, which takes ownership.
QTableWidgetItem* item(const QString& text, bool numeric = false, const QFont* font = nullptr) {
  auto* cell = new QTableWidgetItem(text);
  // Enabled and nothing more: the cell can be clicked to open the row, but not selected or edited.
  cell->setFlags(Qt::ItemIsEnabled);
  if (numeric) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (font) cell->setFont(*font);
  return cell;
}

// Runs `onTap` when the widget it watches is clicked: the cells that are
// widgets take the click before the table sees it.
class TapFilter : public QObject {
 public:
  TapFilter(QObject* parent, std::function<void()> onTap) : QObject(parent), onTap_(std::move(onTap)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) onTap_();
    return false;
  }

 private:
  std::function<void()> onTap_;
};

QWidget* nameCell(const Employee& employee, std::function<void()> onTap) {
  auto* cell = new QWidget;
  // The filter is a child of the cell, so it lives as long as the widget it watches and goes when
  // the row is rebuilt.
  cell->installEventFilter(new TapFilter(cell, std::move(onTap)));
  auto* line = new QHBoxLayout(cell);
  line->setContentsMargins(6, 2, 6, 2);
  line->setSpacing(8);
  // The first letter of the name in upper case, or a question mark when the name is empty.
  auto* avatar = new QLabel(employee.name.isEmpty() ? QStringLiteral("?") : employee.name.left(1).toUpper());
  avatar->setObjectName(QStringLiteral("employeeAvatar"));
  avatar->setAlignment(Qt::AlignCenter);
  avatar->setFixedSize(28, 28);
  const AppTheme& theme = AppTheme::current();
  // A radius of 14 on a 28 by 28 label makes a circle. The colours are written into the style
  // sheet as they are now, so they change only when the cell is built again.
  avatar->setStyleSheet(QStringLiteral("border-radius: 14px; background: %1; color: %2; font-weight: 600;")
                            .arg(theme.colors().primaryContainer.name(), theme.colors().onPrimaryContainer.name()));
  line->addWidget(avatar);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  texts->addWidget(makeLabel(employee.name, TextRole::bodyMedium));
  // Without a personal number the second line is left out, so the name stands alone in the cell.
  if (!employee.personalNumber.isEmpty()) {
    auto* number = new QLabel(employee.personalNumber);
    number->setFont(monoFont(11));
    setTone(number, QStringLiteral("muted"));
    texts->addWidget(number);
  }
  line->addLayout(texts, 1);
  return cell;
}

}  // namespace

QList<Employee> employeesShown(const QList<Employee>& employees, const QString& search,
                               std::optional<EmploymentType> kind) {
  // The query is put into lower case once, and the name and position are lowered to meet it: " Ana
  // " becomes "ana" and finds "Diana". A query of blanks becomes empty and filters nothing.
  const QString query = search.trimmed().toLower();
  QList<Employee> shown;
  for (const Employee& e : employees) {
    // No kind means no limit. With one set, an employee must pass both this test and the search.
    if (kind && e.employmentType != *kind) continue;
    if (!query.isEmpty() && !e.name.toLower().contains(query) && !e.position.toLower().contains(query) &&
        !e.personalNumber.contains(query))
      continue;
    shown.append(e);
  }
  return shown;
}

EmployeesTable::EmployeesTable(Action onEdit, Action onContract, Action onLeaveRequest, QWidget* parent)
    : QWidget(parent), onEdit_(std::move(onEdit)), onContract_(std::move(onContract)),
      onLeaveRequest_(std::move(onLeaveRequest)) {
  setObjectName(QStringLiteral("EmployeesTable"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  title_ = new SectionTitle(QString());
  column->addWidget(title_);

  auto* filters = new QWidget;
  auto* flow = new FlowLayout(filters, 8);
  search_ = new QLineEdit;
  search_->setObjectName(QStringLiteral("employeeSearch"));
  search_->setFixedWidth(260);
  search_->setClearButtonEnabled(true);
  search_->addAction(kSearch.toIcon(18, [](const AppTheme& look) { return look.muted(); }), QLineEdit::LeadingPosition);
  // Typing before setEmployees has been called does no harm, as fill returns until it has texts.
  connect(search_, &QLineEdit::textChanged, this, [this] { fill(); });
  flow->addWidget(search_);
  // The four chips start without text because the language is not known yet; fill writes their
  // labels by index and relies on there being four.
  kinds_ = new ChoiceChipRow({QString(), QString(), QString(), QString()}, 0, [this](int index) {
    kind_ = index == 0 ? std::nullopt : std::optional(kKinds[index - 1]);
    kinds_->setSelectedIndex(index);
    fill();
  });
  kinds_->setObjectName(QStringLiteral("employeeKinds"));
  flow->addWidget(kinds_);
  column->addWidget(filters);

  table_ = new QTableWidget(0, columnCount);
  table_->setObjectName(QStringLiteral("employeesGrid"));
  table_->verticalHeader()->hide();
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setShowGrid(false);
  table_->setFrameShape(QFrame::NoFrame);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // No vertical bar is needed, since fill makes the table tall enough for every row and leaves
  // scrolling to what surrounds it.
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The same 48 is used in fill to work out the table's height; change both together or rows are
  // cut off or leave a gap.
  table_->verticalHeader()->setDefaultSectionSize(48);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // The cells of these two are widgets, which sizing to contents does not see.
  table_->horizontalHeader()->setSectionResizeMode(name, QHeaderView::Fixed);
  table_->setColumnWidth(name, 230);
  table_->horizontalHeader()->setSectionResizeMode(actionsColumn, QHeaderView::Fixed);
  table_->setColumnWidth(actionsColumn, 76);
  // The status pill is a cell widget too, so this column also gets its width by hand.
  table_->horizontalHeader()->setSectionResizeMode(statusColumn, QHeaderView::Fixed);
  table_->setColumnWidth(statusColumn, 110);
  table_->horizontalHeader()->setStretchLastSection(false);
  // The clicked row is looked up in shown_, not employees_, because a filter may have left rows
  // out.
  connect(table_, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (row >= 0 && row < shown_.size()) onEdit_(shown_[row]);
  });
  column->addWidget(new AppCard(table_, {8, 8, 8, 8}));
}

// Replaces the data and redraws at once, keeping the search text and the chosen kind. The month
// decides the period for which net pay is worked out.
void EmployeesTable::setEmployees(const QList<Employee>& employees, QDate month, std::shared_ptr<const AppL10n> l10n) {
  employees_ = employees;
  month_ = month;
  l10n_ = std::move(l10n);
  fill();
}

// Rewrites the texts and builds every row anew from the stored state. Nothing is kept between
// runs, so it can be called after any change.
void EmployeesTable::fill() {
  if (!l10n_) return;
  const AppL10n& l10n = *l10n_;
  // The title counts all employees, whatever the search and the kind filter hide.
  title_->setTitle(texts::directory.in(l10n) + QStringLiteral(" · ") +
                   texts::employeesCount.of(l10n, employees_.size()));
  search_->setPlaceholderText(texts::searchEmployees.in(l10n));
  const InlineText kindTexts[] = {texts::allKinds, texts::fullTime, texts::partTime, texts::intern};
  for (int i = 0; i < 4; ++i) kinds_->chips()[i]->setText(kindTexts[i].in(l10n));
  const InlineText headings[] = {{"NR.", "NR.", "NR."}, texts::fullName, texts::position, texts::kindOfEmployment,
                                 texts::status,        texts::grossSalary, texts::net,    texts::startOfWork,
                                 texts::contractEnds,  {"", "", ""}};
  QStringList labels;
  for (const InlineText& heading : headings) labels.append(heading.in(l10n).toUpper());
  // Must come before the alignment below: it creates the header items on the first run, and
  // horizontalHeaderItem would give null without them.
  table_->setHorizontalHeaderLabels(labels);
  for (int c : {gross, net}) table_->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);

  shown_ = employeesShown(employees_, search_->text(), kind_);
  const AppTheme& theme = AppTheme::of(this);
  const QFont mono = MonoTextStyle::mono(theme).font;
  const QFont strong = MonoTextStyle::monoStrong(theme).font;
  // Going through zero removes the old items and cell widgets, so no row keeps anything from the
  // last fill.
  table_->setRowCount(0);
  table_->setRowCount(static_cast<int>(shown_.size()));
  for (int r = 0; r < shown_.size(); ++r) {
    const Employee& e = shown_[r];
    table_->setItem(r, number, item(QString::number(r + 1)));
    // The callback holds its own copy of the employee, as the buttons below do, because a
    // reference into shown_ would not survive the next fill.
    table_->setCellWidget(r, name, nameCell(e, [this, e] { onEdit_(e); }));
    table_->setItem(r, position, item(e.position.isEmpty() ? QStringLiteral("—") : e.position));
    table_->setItem(r, kindColumn, item(employmentTypeLabel(l10n, e.employmentType)));
    auto* pillHost = new QWidget;
    auto* pillLine = new QHBoxLayout(pillHost);
    pillLine->setContentsMargins(6, 0, 6, 0);
    pillLine->addWidget(new AppPill(e.isActive ? texts::active.in(l10n) : texts::inactive.in(l10n),
                                    e.isActive ? PillTone::success : PillTone::neutral));
    table_->setCellWidget(r, statusColumn, pillHost);
    table_->setItem(r, gross, item(formatMoney(e.grossSalary), true, &strong));
    // The dash stays when the salary is one the payslip calculation refuses, so one such employee
    // does not stop the rest of the table from being filled.
    QString netText = QStringLiteral("—");
    try {
      netText = formatMoney(Payslip::compute(e, QString(), month_.month(), month_.year()).net);
    } catch (const InvalidSalary&) {
    }
    table_->setItem(r, net, item(netText, true, &mono));
    table_->setItem(r, start, item(e.startDate ? formatDate(*e.startDate) : QStringLiteral("—")));
    // An end date counts only for a fixed contract; one stored with another kind of contract is
    // shown as a dash.
    table_->setItem(r, ends, item(e.contractKind == ContractKind::fixed && e.endDate ? formatDate(*e.endDate)
                                                                                      : QStringLiteral("—")));
    auto* buttons = new QWidget;
    auto* line = new QHBoxLayout(buttons);
    line->setContentsMargins(4, 0, 4, 0);
    line->setSpacing(2);
    auto* editButton = new QToolButton;
    editButton->setObjectName(QStringLiteral("employeeEdit"));
    editButton->setAutoRaise(true);
    editButton->setToolTip(texts::edit.in(l10n));
    editButton->setIcon(kEdit.toIcon(18, [](const AppTheme& look) { return look.colors().onSurface; }));
    connect(editButton, &QToolButton::clicked, this, [this, e] { onEdit_(e); });
    auto* more = new QToolButton;
    more->setObjectName(QStringLiteral("employeeMore"));
    more->setAutoRaise(true);
    more->setPopupMode(QToolButton::InstantPopup);
    more->setIcon(kMore.toIcon(18, [](const AppTheme& look) { return look.colors().onSurface; }));
    // setMenu does not take ownership, so the button is made the parent and the menu is deleted
    // with it.
    auto* menu = new QMenu(more);
    QAction* contract = menu->addAction(texts::employmentContract.in(l10n));
    contract->setData(QStringLiteral("contract"));
    QAction* leave = menu->addAction(texts::leaveRequest.in(l10n));
    leave->setData(QStringLiteral("leave"));
    connect(contract, &QAction::triggered, this, [this, e] { onContract_(e); });
    connect(leave, &QAction::triggered, this, [this, e] { onLeaveRequest_(e); });
    more->setMenu(menu);
    line->addWidget(editButton);
    line->addWidget(more);
    table_->setCellWidget(r, actionsColumn, buttons);
  }
  // Sized to their texts with room between neighbours; the widget columns
  // keep their fixed widths.
  for (int c : {number, position, kindColumn, gross, net, start, ends}) {
    table_->resizeColumnToContents(c);
    // The 16 is added to a width just measured afresh, so it does not pile up over fills: contents
    // of 80 give 96 each time.
    table_->setColumnWidth(c, table_->columnWidth(c) + 16);
  }
  // Header, 48 for each row and 4 to spare: a header of 30 with 10 rows gives 30 + 480 + 4 = 514,
  // plus the horizontal bar when it is visible.
  table_->setFixedHeight(table_->horizontalHeader()->height() + 48 * static_cast<int>(shown_.size()) + 4 +
                         (table_->horizontalScrollBar()->isVisible() ? table_->horizontalScrollBar()->height() : 0));
}

}  // namespace vt
