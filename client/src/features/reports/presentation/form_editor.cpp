/*
 * Edits a working copy of a statement form in a dialog. Each change to the number, order or type
 * of rows writes to rows_ and factorTexts_ and then calls rebuild, which replaces the row cards
 * with new ones made from those two lists. Typing, picking a source, a sign or a summed row only
 * writes the value through, so the widget in use stays. The handlers in a card hold the row's
 * index, which is why the cards must be made anew once rows move. updateSave governs the Save
 * button, and saveForm tests the same conditions before it passes edited() to the repository.
 */
#include "features/reports/presentation/form_editor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "features/auth/domain/current_user.h"
#include "features/reports/data/statement_forms_repository.h"
#include "features/reports/domain/statement_caption.h"
#include "features/reports/domain/statement_form_edits.h"
#include "features/reports/statements_texts.h"
#include "platform/async/async_errors.h"
#include "platform/async/owned_by.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/provider_container.h"
#include "platform/theme/app_theme.h"
#include "ui/app_card.h"
#include "ui/clear_layout.h"
#include "ui/fit_row.h"
#include "ui/flow_layout.h"
#include "ui/form_field.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = statements_texts;
namespace {

QString typeLabel(const AppL10n& l10n, FormRowType type) {
  switch (type) {
    case FormRowType::section: return texts::sectionTitle.in(l10n);
    case FormRowType::line: return texts::line.in(l10n);
    case FormRowType::subtotal: return texts::subtotal.in(l10n);
    case FormRowType::space: return texts::space.in(l10n);
  }
  // A value outside the four cases gets an empty label.
  return {};
}

// The order counts: it is the order of the add buttons and of the type box, and rebuild turns a
// box position back into a type with kTypes[chosen]. Position 1, for example, is a line both ways.
const QList<FormRowType> kTypes{FormRowType::section, FormRowType::line, FormRowType::subtotal, FormRowType::space};

// Gives one text for each row, whatever its type, so that a row's index also finds its text.
// Skipping the rows without a factor field would shift the texts of those after them.
QStringList factorTextsOf(const QList<FormRow>& rows) {
  QStringList texts;
  for (const FormRow& row : rows) texts.append(factorText(row.factor));
  return texts;
}

// No user, a user without a team and an empty team id all come out as nullopt, so callers have one
// test to make. The user is read at the moment of the call; a later change is noticed at the next
// call only.
std::optional<QString> teamOf(ProviderContainer& container) {
  const std::optional<AppUser> user = container.read(currentUserProvider);
  if (!user || !user->teamId || user->teamId->isEmpty()) return std::nullopt;
  return user->teamId;
}

}  // namespace

// Fills the row lists first, then builds the fixed widgets, and calls rebuild last, since that
// writes into list_ and through updateSave reads name_ and save_.
FormEditor::FormEditor(ProviderContainer& container, QString base, StatementForm form, QStringList keys,
                       QWidget* parent)
    : QDialog(parent), container_(container), base_(std::move(base)), form_(std::move(form)), keys_(std::move(keys)) {
  setObjectName(QStringLiteral("formEditor"));
  // Closing by Save or by the close button also deletes the dialog, so a pointer to it is good
  // only while it is open.
  setAttribute(Qt::WA_DeleteOnClose);
  // From here on rows_ is what gets edited; form_ stays as it was passed in and later supplies the
  // id.
  rows_ = form_.rows;
  factorTexts_ = factorTextsOf(rows_);
  const AppL10n& l10n = *container_.read(appL10nProvider);
  setWindowTitle(texts::editorTitle.in(l10n));
  resize(900, 720);
  setMaximumSize(1100, 820);
  auto* column = new QVBoxLayout(this);
  // The title with the close button, then the name with Save; side by side
  // where they fit.
  auto* head = new FitRow;
  auto* titleLine = new QWidget;
  auto* titleRow = new QHBoxLayout(titleLine);
  titleRow->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(texts::editorTitle.in(l10n));
  setTextStyle(title, TextRole::titleLarge);
  title->setWordWrap(true);
  titleRow->addWidget(title, 1);
  auto* close = new QPushButton(QStringLiteral("✕"));
  close->setObjectName(QStringLiteral("formEditorClose"));
  close->setProperty("variant", "text");
  auto* nameLine = new QWidget;
  auto* nameRow = new QHBoxLayout(nameLine);
  nameRow->setContentsMargins(0, 0, 0, 0);
  name_ = new FormField(QStringLiteral("formEditorName"));
  name_->setLabel(texts::formName.in(l10n));
  name_->setText(form_.name);
  nameRow->addWidget(name_, 1);
  save_ = new QPushButton(texts::save.in(l10n));
  save_->setObjectName(QStringLiteral("formEditorSave"));
  save_->setProperty("variant", "filled");
  nameRow->addWidget(save_);
  head->addPart(titleLine, 0);
  head->addPart(nameLine, 1);
  auto* top = new QHBoxLayout;
  top->addWidget(head, 1);
  top->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(top);
  message_ = new QLabel;
  message_->setObjectName(QStringLiteral("formEditorMessage"));
  message_->setWordWrap(true);
  message_->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::current().colors().error.name()));
  message_->hide();
  column->addWidget(message_);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The cards take the dialog's width; long texts shorten, chips wrap.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* listHost = new QWidget;
  // rebuild empties and refills this layout, while its host and the scroll area stay for the
  // dialog's life.
  list_ = new QVBoxLayout(listHost);
  list_->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(listHost);
  column->addWidget(scroll, 1);

  // The buttons that add a row wrap onto further lines.
  auto* addsBox = new QWidget;
  auto* adds = new FlowLayout(addsBox);
  for (const FormRowType type : kTypes) {
    auto* add = new QPushButton(QStringLiteral("+ ") + typeLabel(l10n, type));
    add->setObjectName(QStringLiteral("formEditorAdd_") + toName(type));
    add->setProperty("variant", "text");
    // Both lists grow by one together, since rebuild reads factorTexts_ at each line's index. The
    // new row goes to the end, and its factor field starts with the text for 1.0.
    connect(add, &QPushButton::clicked, this, [this, type] {
      rows_.append(FormRow{.type = type});
      factorTexts_.append(factorText(1.0));
      rebuild();
    });
    adds->addWidget(add);
  }
  column->addWidget(addsBox);

  // Connected after the name was set, so filling the field does not call updateSave; the rebuild
  // below makes that first call.
  connect(name_->input(), &QLineEdit::textChanged, this, [this] { updateSave(); });
  connect(save_, &QPushButton::clicked, this, [this] { saveForm(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  rebuild();
}

// Replaces the rows and takes the factor texts anew from them, so a refused text is dropped; the
// name stays. The texts are made from rows_, because the parameter is empty of its content after
// the move.
void FormEditor::setRows(QList<FormRow> rows) {
  rows_ = std::move(rows);
  factorTexts_ = factorTextsOf(rows_);
  rebuild();
}

// Keeps the id the form came with and takes the base given to the constructor, not form_.base. The
// name loses its outer blanks, so "  Mine " is stored as "Mine". While a factor text is refused,
// the row here still carries the last factor that read.
StatementForm FormEditor::edited() const {
  return StatementForm{.id = form_.id, .base = base_, .name = name_->text().trimmed(), .rows = rows_};
}

// Looks at lines only, as no other type shows a factor field: a refused text on a row since turned
// into a subtotal does not hold Save back. With no rows at all the answer is true.
bool FormEditor::factorsRead() const {
  for (int index = 0; index < rows_.size(); ++index)
    if (rows_[index].type == FormRowType::line && !parseFactor(factorTexts_[index])) return false;
  return true;
}

// Save needs three things: a team to store for, a name that is more than blanks, and factors that
// read. Whatever can change one of them in the dialog has to end in this call.
void FormEditor::updateSave() {
  save_->setEnabled(teamOf(container_).has_value() && !name_->text().trimmed().isEmpty() && factorsRead());
}

void FormEditor::saveForm() {
  const std::optional<QString> team = teamOf(container_);
  // Tested again although the button is off without them, because the signed-in user may have
  // changed since updateSave last ran.
  if (!team || name_->text().trimmed().isEmpty() || !factorsRead()) return;
  auto run = [this](QString firm, StatementForm form) -> Future<void> {
    co_await ownedBy(*this);
    const std::shared_ptr<const AppL10n> l10n = container_.read(appL10nProvider);
    // A second click right after the first cannot start another save; after a failure updateSave
    // sets the button again.
    save_->setEnabled(false);
    // The message of an earlier attempt would otherwise stand beside the new one while it runs.
    message_->hide();
    try {
      Future<void> saving = container_.read(statementFormsRepositoryProvider)->save(firm, form);
      co_await saving;
      // Closes the dialog and, with WA_DeleteOnClose, has it deleted, so no member may be used
      // after this.
      accept();
    } catch (const Cancelled&) {
      // A cancelled save is passed on and not shown to the user as a failed one.
      throw;
    } catch (...) {
      message_->setText(texts::notSaved.in(*l10n) + errorMessage(std::current_exception()));
      message_->show();
      // Not simply enabled: the name or a factor can have been edited into something unusable
      // during the wait.
      updateSave();
    }
  };
  // The form is taken as it stands at the click; edits made while the save runs are not part of
  // it.
  run(*team, edited());
}

void FormEditor::rebuild() {
  const AppL10n& l10n = *container_.read(appL10nProvider);
  clearLayout(list_);
  for (int index = 0; index < rows_.size(); ++index) {
    // A reference into rows_ that holds for this pass only. The handlers below therefore capture
    // the index and look the row up again.
    const FormRow& row = rows_[index];
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* first = new QHBoxLayout;
    auto* type = new QComboBox;
    type->setObjectName(QStringLiteral("formRowType"));
    for (const FormRowType each : kTypes) type->addItem(typeLabel(l10n, each));
    type->setCurrentIndex(int(kTypes.indexOf(row.type)));
    // activated reports the user's choices only, so setting the current entry above does not lead
    // back into rebuild.
    connect(type, &QComboBox::activated, this, [this, index](int chosen) {
      // Only the type changes. Caption, source, factor and sums stay in the row, so switching back
      // to the old type brings them up again.
      rows_[index].type = kTypes[chosen];
      rebuild();
    });
    first->addWidget(type);
    if (row.type == FormRowType::space) {
      first->addWidget(new QLabel(texts::space.in(l10n)), 1);
    } else {
      auto* caption = new QLineEdit(row.caption);
      caption->setObjectName(QStringLiteral("formRowCaption"));
      caption->setPlaceholderText(texts::caption.in(l10n));
      // Written through without a rebuild, which would replace the field under the cursor.
      connect(caption, &QLineEdit::textEdited, this, [this, index](const QString& text) { rows_[index].caption = text; });
      first->addWidget(caption, 1);
    }
    for (const auto& [label, name, step] : {std::tuple{"↑", "formRowUp", -1}, std::tuple{"↓", "formRowDown", 1}}) {
      auto* move = new QPushButton(QString::fromUtf8(label));
      move->setObjectName(QString::fromLatin1(name));
      move->setProperty("variant", "text");
      connect(move, &QPushButton::clicked, this, [this, index, step] {
        // The factor text moves along with its row. At an end it has to stay: with three rows,
        // "down" on index 2 gives target 3, which is outside the list, and QList::move requires
        // both positions to be inside it.
        const int target = index + step;
        if (target >= 0 && target < rows_.size()) factorTexts_.move(index, target);
        rows_ = moveFormRow(rows_, index, step);
        rebuild();
      });
      first->addWidget(move);
    }
    auto* remove = new QPushButton(QStringLiteral("✕"));
    remove->setObjectName(QStringLiteral("formRowDelete"));
    remove->setProperty("variant", "text");
    remove->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::current().colors().error.name()));
    connect(remove, &QPushButton::clicked, this, [this, index] {
      rows_ = deleteFormRow(rows_, index);
      // Without this the texts after the row would belong to the wrong rows: when row 1 of 0 to 2
      // goes, the old row 2 becomes row 1 and must find its own text there.
      factorTexts_.removeAt(index);
      rebuild();
    });
    first->addWidget(remove);
    column->addLayout(first);
    if (row.type == FormRowType::line) {
      // The source, then the sign and factor: on one line where they fit.
      auto* second = new FitRow(nullptr, 8);
      auto* sourceLine = new QWidget;
      auto* sourceRow = new QHBoxLayout(sourceLine);
      sourceRow->setContentsMargins(0, 0, 0, 0);
      auto* signLine = new QWidget;
      auto* signRow = new QHBoxLayout(signLine);
      signRow->setContentsMargins(0, 0, 0, 0);
      auto* from = new QLabel(texts::valueFrom.in(l10n));
      setTextStyle(from, TextRole::labelSmall);
      sourceRow->addWidget(from);
      auto* source = new QComboBox;
      source->setObjectName(QStringLiteral("formRowSource"));
      // The box asks for room for 12 characters instead of its longest caption; the list has no
      // horizontal scroll bar to reach a card that is too wide.
      source->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      source->setMinimumContentsLength(12);
      // The entries follow keys_, so the position chosen below is also the position in keys_.
      for (const QString& key : keys_) source->addItem(statementCaption(l10n, key), key);
      // A source that is not in keys_ gives -1: the box shows nothing chosen, and the row keeps
      // its source until the user picks another.
      source->setCurrentIndex(int(keys_.indexOf(row.source)));
      connect(source, &QComboBox::activated, this, [this, index](int chosen) { rows_[index].source = keys_[chosen]; });
      sourceRow->addWidget(source, 1);
      // A button group is exclusive by default, so checking one sign releases the other. It
      // belongs to content and goes away with the card.
      auto* sign = new QButtonGroup(content);
      for (const auto& [label, subtract] : {std::pair{texts::added, false}, std::pair{texts::subtracted, true}}) {
        auto* choice = new QPushButton(label.in(l10n));
        choice->setObjectName(subtract ? QStringLiteral("formRowSubtracted") : QStringLiteral("formRowAdded"));
        choice->setCheckable(true);
        choice->setChecked(row.subtract == subtract);
        choice->setProperty("variant", "segment");
        sign->addButton(choice);
        connect(choice, &QPushButton::clicked, this, [this, index, subtract] { rows_[index].subtract = subtract; });
        signRow->addWidget(choice);
      }
      signRow->addWidget(new QLabel(QStringLiteral("×")));
      // Shows the text as typed, not the row's factor, so a refused entry is still there after a
      // rebuild.
      auto* factor = new QLineEdit(factorTexts_[index]);
      factor->setObjectName(QStringLiteral("formRowFactor"));
      factor->setFixedWidth(72);
      signRow->addWidget(factor);
      signRow->addStretch(1);
      second->addPart(sourceLine, 1);
      second->addPart(signLine, 0);
      column->addWidget(second);
      auto* refused = new QLabel(texts::factorRange.in(l10n));
      refused->setWordWrap(true);
      refused->setObjectName(QStringLiteral("formRowFactorError"));
      setTextStyle(refused, TextRole::bodySmall);
      refused->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::current().colors().error.name()));
      refused->setVisible(!parseFactor(factorTexts_[index]));
      column->addWidget(refused);
      connect(factor, &QLineEdit::textEdited, this, [this, index, refused](const QString& text) {
        // The text is kept even when it does not read, since factorsRead judges the texts; the
        // row's factor follows only a text that does read.
        factorTexts_[index] = text;
        const std::optional<double> read = parseFactor(text);
        if (read) rows_[index].factor = *read;
        refused->setVisible(!read);
        updateSave();
      });
    } else if (row.type == FormRowType::subtotal) {
      auto* label = new QLabel(texts::sumsRows.in(l10n));
      label->setWordWrap(true);
      setTextStyle(label, TextRole::labelSmall);
      column->addWidget(label);
      auto* chipsHost = new QWidget;
      auto* chips = new FlowLayout(chipsHost, 12);
      chips->setContentsMargins(0, 0, 0, 0);
      // A subtotal can add only rows above it, so sums never run in a circle. At index 3 the rows
      // 0, 1 and 2 are looked at, and sections and spaces among them are passed over.
      for (int above = 0; above < index; ++above) {
        const FormRow& candidate = rows_[above];
        if (candidate.type != FormRowType::line && candidate.type != FormRowType::subtotal) continue;
        // A row without a caption is named by its position counted from 1: index 4 appears as
        // "#5".
        auto* chip = new QCheckBox(candidate.caption.isEmpty() ? QStringLiteral("#%1").arg(above + 1) : candidate.caption);
        chip->setObjectName(QStringLiteral("formRowSum"));
        // sumOf holds indexes into rows_, not ids, so it depends on the order of the rows.
        chip->setChecked(row.sumOf.contains(above));
        // Connected after the initial check, because toggled also fires for changes made by code.
        connect(chip, &QCheckBox::toggled, this,
                [this, index, above](bool on) { rows_[index].sumOf = toggledSum(rows_[index].sumOf, above, on); });
        chips->addWidget(chip);
      }
      column->addWidget(chipsHost);
    }
    auto* card = new AppCard(content, {12, 8, 12, 8});
    card->setObjectName(QStringLiteral("formRow"));
    list_->addWidget(card);
  }
  // Takes up the spare height, so a few cards stay at the top and are not spread out.
  list_->addStretch(1);
  // A changed type or a deleted row can add or remove a refused factor, so the button is judged
  // anew after each rebuild.
  updateSave();
}

// Returns at once, without waiting for the dialog to close, and the dialog blocks input to the
// other windows meanwhile. Its parent is the window around context, or none when context is null.
// The caller must not use the returned pointer after the dialog has closed.
FormEditor* showFormEditor(QWidget* context, ProviderContainer& container, const QString& base,
                           const StatementForm& form, const QStringList& keys) {
  auto* editor = new FormEditor(container, base, form, keys, context ? context->window() : nullptr);
  editor->setWindowModality(Qt::ApplicationModal);
  editor->show();
  return editor;
}

}  // namespace vt
