/*
 * Builds the two panels that edit one company: the profile form beside a drawn preview of the
 * invoice, and the stamp and signature cards. Both panels create their widgets once in the
 * constructor and fill in texts and images in refresh(), which their Watcher is given as its
 * callback. For display and again just before a write, liveCompany() swaps the Company a panel was
 * handed for the copy with the same identifier in the companies stream. Writes go through
 * saveCompany() of the companies controller inside coroutines, so the code after a co_await first
 * checks that the panel still exists.
 */
#include "features/workspace/presentation/company_settings.h"

#include <QBoxLayout>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "features/companies/companies_texts.h"
#include "features/companies/data/companies_controller.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/letterhead_card.h"
#include "features/settings/add_ink_dialog.h"
#include "features/settings/domain/ink_image.h"
#include "features/workspace/workspace_texts.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/validators.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/app_pill.h"
#include "ui/card_button.h"
#include "ui/file_choosers.h"
#include "ui/form_field.h"
#include "ui/icon_view.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace {

namespace texts = workspace_texts::client_settings;

constexpr AppIcon kReceipt{0xef6e};
constexpr AppIcon kImage{0xe3f4};
constexpr AppIcon kEdit{0xe3c9};
constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kWand{0xe663};
constexpr AppIcon kForward{0xe5c8};

// Compared with the profile panel's own width; from here on the form and the preview stand side by
// side.
constexpr int kWideSplit = 820;
// Both the preview's fixed width and the amount arrange() subtracts, so the computed form width
// stays true.
constexpr int kPreviewWidth = 300;
// Compared with the form's width inside its card, not with the panel's width.
constexpr int kWidePairs = 460;
// Compared with the stamp panel's width; below it the two cards stack.
constexpr int kWideInk = 560;

// A form section's label: the title in capitals, a dot, and the note.
std::pair<QLabel*, QLabel*> sectionLabel(QVBoxLayout* column) {
  column->addSpacing(16);
  auto* row = new QHBoxLayout;
  // No spacing here, because refresh() puts the spaces and the dot into the note's own text.
  row->setSpacing(0);
  QLabel* title = makeLabel({}, TextRole::labelSmall);
  QFont font = title->font();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  title->setFont(font);
  QLabel* note = makeLabel({}, TextRole::bodySmall);
  setTone(note, QStringLiteral("muted"));
  row->addWidget(title);
  row->addWidget(note, 1);
  column->addLayout(row);
  column->addSpacing(8);
  // Both labels are still empty; refresh() fills them by their position in sectionLabels_.
  return {title, note};
}

}  // namespace

// Returns a copy, so the result stays usable after the stream replaces its list.
Company liveCompany(const AsyncValue<QList<Company>>& companies, const Company& company) {
  if (const QList<Company>* list = companies.valueOrNull())
    for (const Company& each : *list)
      if (each.id == company.id) return each;
  // Also reached when the company has vanished from a loaded list; the caller then goes on with
  // the copy it holds.
  return company;
}

// Each part is trimmed before the test for emptiness, so a city of blanks adds no stray comma:
// "Main St 1 " and "  " give "Main St 1".
QString addressLine(const QString& address, const QString& city) {
  QStringList parts;
  for (const QString& part : {address.trimmed(), city.trimmed()})
    if (!part.isEmpty()) parts << part;
  return parts.join(QStringLiteral(", "));
}

// The white sheet itself; its colours are those of paper, not of the theme.
class SheetPreview::Sheet : public QWidget {
 public:
  explicit Sheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sheetPreviewSheet"));
    // The fixed part of the drawing ends at 136 pixels (16 margin, 52 header, 12 gap, three bars
    // of 14, 4 and 10 around the second rule), which leaves 74 for the sender lines.
    setMinimumHeight(210);
  }

  // Empty when there is no logo; a null image means the bytes did not decode. Both draw the
  // placeholder.
  std::optional<QImage> logo;
  QString word;
  QStringList lines;  // the name, then the NUI and the address line when given

 protected:
  // Draws from top to bottom with y as the running upper edge of the next element, so a changed
  // step moves whatever follows it.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel outline on whole pixels and keeps it inside the
    // widget.
    const QRectF page = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QColor(0xDD, 0xDF, 0xE3));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(page, 6, 6);
    const qreal left = 16;
    const qreal right = width() - 16;
    qreal y = 16;
    const QRectF logoBox(left, y, 70, 40);
    if (logo && !logo->isNull()) {
      // Fits the logo into 70 by 40 without distortion and centres it vertically: 280 by 80
      // becomes 70 by 20 and is drawn 10 pixels lower. Smaller logos are enlarged the same way.
      const QImage fitted = logo->scaled(70, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      painter.drawImage(QPointF(left, y + (40 - fitted.height()) / 2.0), fitted);
    } else {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0xEE, 0xEF, 0xF1));
      painter.drawRoundedRect(logoBox, 4, 4);
      // The colour callback ignores the theme it is given, so the placeholder keeps its paper grey
      // in a dark theme too.
      const QPixmap icon = kImage.toIcon(16, [](const AppTheme&) { return QColor(0xA0, 0xA4, 0xAB); }).pixmap(16, 16);
      painter.drawPixmap(logoBox.center() - QPointF(8, 8), icon);
    }
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    painter.setFont(small);
    painter.setPen(QColor(0xA0, 0xA4, 0xAB));
    // Shares the 40-pixel band of the logo, so the word is centred on the logo's height at the
    // opposite margin.
    painter.drawText(QRectF(left, y, right - left, 40), Qt::AlignRight | Qt::AlignVCenter, word.toUpper());
    y += 52;
    painter.setPen(QColor(0xE5, 0xE7, 0xEB));
    painter.drawLine(QPointF(left, y), QPointF(right, y));
    y += 12;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE8, 0xEA, 0xED));
    // The bars stand for the invoice's body; their uneven shares of the width make them look like
    // lines of text.
    for (qreal share : {0.85, 0.6, 0.72}) {
      painter.drawRoundedRect(QRectF(left, y, (right - left) * share, 6), 3, 3);
      y += 14;
    }
    y += 4;
    painter.setPen(QColor(0xE5, 0xE7, 0xEB));
    painter.drawLine(QPointF(left, y), QPointF(right, y));
    y += 10;
    QFont bold = font();
    bold.setBold(true);
    const QFontMetricsF boldMetrics(bold);
    painter.setFont(bold);
    painter.setPen(QColor(0x18, 0x1A, 0x1E));
    for (int i = 0; i < lines.size(); ++i) {
      // The name at index 0 is bold. The smaller grey style is set once at index 1 and stays in
      // force for the lines after it.
      if (i == 1) {
        painter.setFont(small);
        painter.setPen(QColor(0x6B, 0x70, 0x78));
      }
      // drawText() takes the baseline while y is the top of the line, hence the added ascent. The
      // metrics must come from the painter's current font, which changes after the first line.
      const QFontMetricsF metrics(painter.font());
      painter.drawText(QPointF(left, y + metrics.ascent()),
                       metrics.elidedText(lines[i], Qt::ElideRight, right - left));
      y += (i == 0 ? boldMetrics.height() : metrics.height()) + 2;
    }
  }
};

// Creates the parts with empty texts; nothing is worded until show() is called with the
// translations.
SheetPreview::SheetPreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sheetPreview"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* captionRow = new QHBoxLayout;
  captionRow->setSpacing(6);
  captionRow->addWidget(new IconView(kReceipt, 14, this));
  caption_ = makeLabel({}, TextRole::labelSmall, this);
  QFont font = caption_->font();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  caption_->setFont(font);
  setTone(caption_, QStringLiteral("muted"));
  captionRow->addWidget(caption_, 1);
  column->addLayout(captionRow);
  sheet_ = new Sheet(this);
  column->addWidget(sheet_);
  note_ = makeLabel({}, TextRole::bodySmall, this);
  note_->setWordWrap(true);
  setTone(note_, QStringLiteral("muted"));
  column->addWidget(note_);
}

// Takes the place of QWidget::show() by name: on a SheetPreview a call without arguments has to be
// written as QWidget::show(). It replaces the whole content, so the caller passes every value each
// time.
void SheetPreview::show(const std::optional<QByteArray>& logo, const QString& name, const QString& nui,
                        const QString& addressLine, const AppL10n& l10n) {
  caption_->setText(texts::onTheInvoice.in(l10n).toUpper());
  note_->setText(texts::onlyPrinted.in(l10n));
  sheet_->word = texts::invoice.in(l10n);
  // fromData() gives a null image for bytes it cannot read, and the sheet then falls back to its
  // placeholder.
  sheet_->logo = logo ? std::optional<QImage>(QImage::fromData(*logo)) : std::nullopt;
  // The name comes first even when empty, because paintEvent() draws index 0 in bold. Without the
  // dash, the NUI would move up into that place.
  sheet_->lines = {name.isEmpty() ? QStringLiteral("—") : name};
  if (!nui.isEmpty()) sheet_->lines << QStringLiteral("NUI: ") + nui;
  if (!addressLine.isEmpty()) sheet_->lines << addressLine;
  // The sheet's fields are plain data, so a change to them needs an explicit request to repaint.
  sheet_->update();
}

// Gives the full texts; shortening a long line to the sheet's width happens only while painting.
QStringList SheetPreview::senderLines() const { return sheet_->lines; }

// refresh() touches nearly every widget made here, so its first call has to wait until the end of
// the constructor.
CompanyProfilePanel::CompanyProfilePanel(ProviderContainer& container, Company company, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), company_(std::move(company)) {
  setObjectName(QStringLiteral("companyProfilePanel"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  heading_ = makeLabel({}, TextRole::titleMedium, this);
  column->addWidget(heading_);
  subheading_ = makeLabel({}, TextRole::bodySmall, this);
  subheading_->setWordWrap(true);
  setTone(subheading_, QStringLiteral("muted"));
  column->addWidget(subheading_);
  column->addSpacing(12);

  form_ = new QWidget;
  form_->setObjectName(QStringLiteral("companyProfileForm"));
  auto* rows = new QVBoxLayout(form_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  letterhead_ = new LetterheadCard(container, company_, form_);
  rows->addWidget(letterhead_);
  // The hints guide on-screen keyboards but do not stop other characters from a physical one,
  // which is why save() still checks the name and both numbers.
  const auto field = [this](const char* key, Qt::InputMethodHints hints = Qt::ImhNone) {
    auto* made = new FormField(QStringLiteral("profile:") + QString::fromLatin1(key), form_);
    made->input()->setInputMethodHints(hints);
    return made;
  };
  // Remembers each row in pairs_, so that arrange() can turn it from a row into a column. Top
  // alignment keeps the two fields level when their heights differ.
  const auto pair = [this, rows](FormField* left, FormField* right) {
    auto* line = new QBoxLayout(QBoxLayout::LeftToRight);
    line->setSpacing(12);
    line->addWidget(left, 1, Qt::AlignTop);
    line->addWidget(right, 1, Qt::AlignTop);
    rows->addLayout(line);
    pairs_ << line;
  };
  // The sections are appended in the order identity, contact, address; refresh() pairs them by
  // index with its own table in the same order.
  sectionLabels_ << sectionLabel(rows);
  name_ = field("name");
  rows->addWidget(name_);
  rows->addSpacing(12);
  nui_ = field("nui", Qt::ImhDigitsOnly);
  fiscal_ = field("fiscal", Qt::ImhDigitsOnly);
  pair(nui_, fiscal_);
  sectionLabels_ << sectionLabel(rows);
  email_ = field("email", Qt::ImhEmailCharactersOnly);
  phone_ = field("phone", Qt::ImhDialableCharactersOnly);
  pair(email_, phone_);
  sectionLabels_ << sectionLabel(rows);
  address_ = field("address");
  city_ = field("city");
  pair(address_, city_);
  rows->addSpacing(16);
  failure_ = makeLabel({}, TextRole::bodySmall, form_);
  failure_->setObjectName(QStringLiteral("profileFailure"));
  failure_->setWordWrap(true);
  setTone(failure_, QStringLiteral("error"));
  failure_->hide();
  rows->addWidget(failure_);
  save_ = new QPushButton(form_);
  save_->setObjectName(QStringLiteral("profileSave"));
  save_->setProperty("variant", QStringLiteral("filled"));
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  rows->addWidget(save_, 0, Qt::AlignRight);

  preview_ = new SheetPreview;
  preview_->setFixedWidth(kPreviewWidth);
  split_ = new QBoxLayout(QBoxLayout::LeftToRight);
  split_->setSpacing(16);
  split_->addWidget(new AppCard(form_, {16, 16, 16, 16}), 1, Qt::AlignTop);
  split_->addWidget(preview_, 0, Qt::AlignTop);
  column->addLayout(split_);

  // Filling comes before the connections below, so the first values do not trigger a refresh for
  // each field.
  fill();
  // The preview follows the printed fields as they are typed.
  for (FormField* each : {name_, nui_, address_, city_})
    connect(each->input(), &QLineEdit::textChanged, this, [this] { refresh(); });
  // Sets the first texts and watches the providers for the first time.
  refresh();
}

void CompanyProfilePanel::setCompany(Company company) {
  // Has to be worked out before the move below overwrites the old identifier.
  const bool another = company.id != company_.id;
  company_ = std::move(company);
  if (another) fill();
  // Needed even after fill(): a line edit reports a change only when its text differs, and only
  // four of the fields are connected to refresh().
  refresh();
}

// Overwrites whatever was typed, so it runs for the first company and for a different one, not for
// a new copy of the same one. Field errors and the failure text go as well, since they spoke of
// the previous values.
void CompanyProfilePanel::fill() {
  name_->setText(company_.name);
  nui_->setText(company_.nui);
  fiscal_->setText(company_.fiscalNumber);
  email_->setText(company_.email);
  phone_->setText(company_.phone);
  address_->setText(company_.address);
  city_->setText(company_.city);
  for (FormField* each : {name_, nui_, fiscal_}) each->setError(std::nullopt);
  failure_->hide();
}

// Brings labels, button and preview up to date without writing into the form's inputs, so an
// update from the stream cannot wipe out what the user is typing.
void CompanyProfilePanel::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const Company live = liveCompany(watcher_.watch(companiesStreamProvider), company_);
  // The controller is shared with the stamp panel, so a save started there disables this button
  // too.
  const bool busy = watcher_.watch(companiesControllerProvider).isLoading();
  letterhead_->setCompany(live);
  heading_->setText(texts::companyProfile.in(l10n));
  subheading_->setText(texts::profileDetails.in(l10n));
  // Same order as the sectionLabel() calls in the constructor; the loop below joins the two by
  // index.
  const std::pair<InlineText, InlineText> sections[] = {{texts::identity, texts::printedOnEveryInvoice},
                                                        {texts::contact, texts::notPrinted},
                                                        {texts::address, texts::printedAtTheFoot}};
  for (int i = 0; i < 3; ++i) {
    sectionLabels_[i].first->setText(sections[i].first.in(l10n).toUpper());
    sectionLabels_[i].second->setText(QStringLiteral("  ·  ") + sections[i].second.in(l10n));
  }
  name_->setLabel(texts::companyName.in(l10n));
  nui_->setLabel(texts::nui.in(l10n));
  fiscal_->setLabel(texts::fiscalNumber.in(l10n));
  email_->setLabel(texts::email.in(l10n));
  phone_->setLabel(texts::phone.in(l10n));
  address_->setLabel(texts::address.in(l10n));
  city_->setLabel(texts::city.in(l10n));
  save_->setText(texts::saveChanges.in(l10n));
  save_->setEnabled(!busy);
  // A mix of two sources: the logo is the stored one, while the name, NUI and address are what
  // stands in the fields now, saved or not.
  preview_->show(live.hasLogo() ? live.logoBytes() : std::nullopt, name_->text().trimmed(), nui_->text().trimmed(),
                 addressLine(address_->text(), city_->text()), l10n);
}

void CompanyProfilePanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

// At a width of 820 the form gets 820 - 300 - 16 - 32 = 472, which is above 460, so the pairs stay
// in rows. At 819 the preview drops below and the form has 787. The pairs therefore turn into
// columns only when the panel is narrower than 492.
void CompanyProfilePanel::arrange() {
  const bool wide = width() >= kWideSplit;
  split_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  // When stacked, the column is wider than the fixed-width preview, and without AlignLeft Qt would
  // centre it.
  split_->setAlignment(preview_, wide ? Qt::AlignTop : Qt::AlignTop | Qt::AlignLeft);
  // The form's width inside its card, as the layout is about to give it.
  const int formWidth = (wide ? width() - kPreviewWidth - 16 : width()) - 32;
  const QBoxLayout::Direction pairs = formWidth >= kWidePairs ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  for (QBoxLayout* pair : pairs_) pair->setDirection(pairs);
}

// Checks the fields, lays them over the newest stored company and waits for the controller. Bad
// input ends it before anything is written.
Future<void> CompanyProfilePanel::save() {
  // The disabled button covers clicks; this covers direct calls made while a save is running.
  if (watcher_.container().read(companiesControllerProvider).isLoading()) co_return;
  // The container and the texts are kept in locals because they are used after the wait.
  ProviderContainer* container = &watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  const Validators validators(l10n);
  // All three checks run before the test below, so the user sees each error at once and not one
  // after another.
  name_->setError(validators.required(name_->text()));
  nui_->setError(validators.businessNumber(nui_->text()));
  fiscal_->setError(validators.businessNumber(fiscal_->text()));
  if (name_->error() || nui_->error() || fiscal_->error()) co_return;
  failure_->hide();
  // Read at the moment of saving: values the form does not show, such as the stamp and signature,
  // are taken from this copy.
  const Company base = liveCompany(container->read(companiesStreamProvider), company_);
  const Company edited = base.copyWith({.name = name_->text().trimmed(),
                                        .nui = nui_->text().trimmed(),
                                        .fiscalNumber = fiscal_->text().trimmed(),
                                        .address = address_->text().trimmed(),
                                        .city = city_->text().trimmed(),
                                        .email = email_->text().trimmed(),
                                        .phone = phone_->text().trimmed()});
  // Becomes null when the panel is deleted during the save.
  QPointer<CompanyProfilePanel> self(this);
  Future<bool> saving = container->notifier(companiesControllerProvider).saveCompany(edited);
  const bool saved = co_await saving;
  // Must stay the first step after the wait, since the lines below use members.
  if (!self) co_return;
  if (!saved) {
    // The fields keep what was typed; the reason shows under the form.
    failure_->setText(texts::notSaved.in(*l10n) + container->read(companiesControllerProvider).errorText());
    failure_->show();
    co_return;
  }
  showSnackBar(this, texts::saved.in(*l10n));
}

InkCard::InkCard(QWidget* parent) : QWidget(parent) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* head = new QHBoxLayout;
  title_ = makeLabel({}, TextRole::titleSmall, content);
  head->addWidget(title_, 1);
  status_ = new AppPill({}, PillTone::neutral, {}, content);
  status_->setObjectName(QStringLiteral("inkStatus"));
  head->addWidget(status_);
  column->addLayout(head);
  image_ = new QLabel(content);
  image_->setObjectName(QStringLiteral("inkImage"));
  // The 130 leaves 8 pixels above and below the tallest picture show() sets, which is 114 high.
  image_->setFixedHeight(130);
  image_->setAlignment(Qt::AlignCenter);
  // White as paper in both themes: the cleaned image is transparent.
  image_->setStyleSheet(QStringLiteral("QLabel { background: white; border-radius: 8px; }"));
  column->addWidget(image_);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  add_ = new QPushButton(content);
  add_->setObjectName(QStringLiteral("inkAdd"));
  // The callback is looked up on each click, so it may be set after construction, and an unset one
  // does nothing.
  connect(add_, &QPushButton::clicked, this, [this] {
    if (onAdd_) onAdd_();
  });
  buttons->addWidget(add_, 1);
  remove_ = new QPushButton(content);
  remove_->setObjectName(QStringLiteral("inkRemove"));
  remove_->setFlat(true);
  connect(remove_, &QPushButton::clicked, this, [this] {
    if (onRemove_) onRemove_();
  });
  buttons->addWidget(remove_);
  column->addLayout(buttons);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new AppCard(content));
}

// Hides QWidget::show() by name, as SheetPreview does. Called on every refresh of the panel, so it
// avoids decoding an image that has not changed.
void InkCard::show(const QString& title, const std::optional<QByteArray>& image, const QString& addLabel,
                   const AppL10n& l10n) {
  title_->setText(title);
  // No image and an image of zero bytes both count as missing.
  const bool has = image && !image->isEmpty();
  status_->setText(has ? texts::active.in(l10n) : texts::missing.in(l10n));
  status_->setTone(has ? PillTone::success : PillTone::neutral);
  const QByteArray bytes = has ? *image : QByteArray();
  // The second condition serves the first call without an image: bytes and shown_ are then both
  // empty and equal, yet the placeholder has still to be set.
  if (bytes != shown_ || image_->pixmap().isNull()) {
    shown_ = bytes;
    const QImage picture = has ? QImage::fromData(bytes) : QImage();
    // Pictures are only ever shrunk: 800 by 300 becomes 304 by 114, while 200 by 100 stays as it
    // is. Bytes that do not decode get the placeholder icon.
    if (!picture.isNull()) {
      image_->setPixmap(QPixmap::fromImage(
          picture.width() > 400 || picture.height() > 114
              ? picture.scaled(400, 114, Qt::KeepAspectRatio, Qt::SmoothTransformation)
              : picture));
    } else {
      image_->setPixmap(kImage.toIcon(32, [](const AppTheme&) { return QColor(0xA0, 0xA4, 0xAB); }).pixmap(32, 32));
    }
  }
  add_->setText(has ? texts::change.in(l10n) : addLabel);
  add_->setIcon((has ? kEdit : kAdd).toIcon(18, [](const AppTheme& theme) { return theme.colors().primary; }));
  remove_->setText(texts::remove.in(l10n));
  // There is nothing to remove without an image, so the add button then has the row to itself.
  remove_->setVisible(has);
}

// The cards know nothing of companies; they call back into add() and remove() with the kind bound
// here. The sheet button asks for both kinds in one go.
CompanyInkPanel::CompanyInkPanel(ProviderContainer& container, Company company, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), company_(std::move(company)) {
  setObjectName(QStringLiteral("companyInkPanel"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  title_ = makeLabel({}, TextRole::titleMedium, this);
  column->addWidget(title_);
  note_ = makeLabel({}, TextRole::bodySmall, this);
  note_->setWordWrap(true);
  setTone(note_, QStringLiteral("muted"));
  column->addWidget(note_);
  column->addSpacing(12);
  cards_ = new QBoxLayout(QBoxLayout::LeftToRight);
  cards_->setSpacing(16);
  stamp_ = new InkCard(this);
  stamp_->setObjectName(QStringLiteral("stampCard"));
  stamp_->setOnAdd([this] { add(InkKind::stamp); });
  stamp_->setOnRemove([this] { remove(InkKind::stamp); });
  signature_ = new InkCard(this);
  signature_->setObjectName(QStringLiteral("signatureCard"));
  signature_->setOnAdd([this] { add(InkKind::signature); });
  signature_->setOnRemove([this] { remove(InkKind::signature); });
  cards_->addWidget(stamp_, 1);
  cards_->addWidget(signature_, 1);
  column->addLayout(cards_);
  column->addSpacing(12);
  sheet_ = new CardButton(this);
  sheet_->setObjectName(QStringLiteral("inkSheet"));
  sheet_->setCursor(Qt::PointingHandCursor);
  sheet_->setMinimumHeight(64);
  // Selecting by object name keeps the border off the labels and icons inside the button.
  sheet_->setStyleSheet(QStringLiteral("QPushButton#inkSheet { border: 1px solid %1; border-radius: 12px; text-align: left; }")
                            .arg(AppTheme::current().colors().primary.name()));
  auto* sheetRow = new QHBoxLayout(sheet_);
  sheetRow->setContentsMargins(16, 10, 16, 10);
  sheetRow->setSpacing(12);
  auto* wand = new IconView(kWand, 24, sheet_);
  wand->setThemeColour([](const AppTheme& theme) { return theme.colors().primary; });
  sheetRow->addWidget(wand);
  auto* sheetWords = new QVBoxLayout;
  sheetWords->setSpacing(2);
  sheetTitle_ = makeLabel({}, TextRole::titleSmall, sheet_);
  sheetNote_ = makeLabel({}, TextRole::bodySmall, sheet_);
  sheetNote_->setWordWrap(true);
  setTone(sheetNote_, QStringLiteral("muted"));
  sheetWords->addWidget(sheetTitle_);
  sheetWords->addWidget(sheetNote_);
  sheetRow->addLayout(sheetWords, 1);
  auto* forward = new IconView(kForward, 20, sheet_);
  forward->setThemeColour([](const AppTheme& theme) { return theme.colors().primary; });
  sheetRow->addWidget(forward);
  // Lets clicks on the icons and words pass through to the button; otherwise its surface would
  // have dead spots.
  for (QWidget* part : std::initializer_list<QWidget*>{wand, sheetTitle_, sheetNote_, forward}) {
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  connect(sheet_, &QPushButton::clicked, this, [this] { add(InkKind::both); });
  column->addWidget(sheet_);
  refresh();
}

// Shows the stored images, so a saved change appears once the companies stream delivers it.
void CompanyInkPanel::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const Company live = liveCompany(watcher_.watch(companiesStreamProvider), company_);
  title_->setText(texts::stampAndSignature.in(l10n));
  note_->setText(texts::inkNote.in(l10n));
  stamp_->show(texts::stamp.in(l10n), live.hasStamp() ? live.stampBytes() : std::nullopt, texts::addStamp.in(l10n),
               l10n);
  signature_->show(texts::signature.in(l10n), live.hasSignature() ? live.signatureBytes() : std::nullopt,
                   texts::addSignature.in(l10n), l10n);
  sheetTitle_->setText(texts::bothOnOneSheet.in(l10n));
  sheetNote_->setText(texts::bothOnOneSheetNote.in(l10n));
}

void CompanyInkPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  cards_->setDirection(width() >= kWideInk ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

Company CompanyInkPanel::latest() { return liveCompany(watcher_.container().read(companiesStreamProvider), company_); }

// Opens the dialog, then merges its result into the company as stored after the dialog closed, so
// changes made while it was open are kept.
Future<void> CompanyInkPanel::add(InkKind kind) {
  if (busy_) co_return;
  QPointer<CompanyInkPanel> self(this);
  ProviderContainer* container = &watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  Future<std::optional<InkResult>> added = showAddInkDialog(this, *container, kind);
  const std::optional<InkResult> result = co_await added;
  // Ends without a write when the panel has gone or the dialog gave no result.
  if (!self || !result) co_return;
  // Turns image bytes into the text form the company stores. Nothing stays nothing, which
  // copyWith() treats as "keep"; Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
  auto base64 = [](const std::optional<QByteArray>& png) -> std::optional<QString> {
    if (!png) return std::nullopt;
    return QString::fromLatin1(png->toBase64());
  };
  // A mark the dialog did not return keeps the stored one.
  const Company changed =
      self->latest().copyWith({.stampBase64 = base64(result->stamp), .signatureBase64 = base64(result->signature)});
  // From here until the save ends, further calls to add() and remove() return at once.
  self->busy_ = true;
  // Unlike the profile panel, this one does not watch the controller. The subscription gives it a
  // listener until the coroutine ends, which includes reading the error text.
  const Subscription holding = container->listen(companiesControllerProvider, {});
  Future<bool> saving = container->notifier(companiesControllerProvider).saveCompany(changed);
  const bool saved = co_await saving;
  if (!self) co_return;
  self->busy_ = false;
  showSnackBar(self, saved ? texts::inkSaved.in(*l10n)
                           : texts::notSaved.in(*l10n) + container->read(companiesControllerProvider).errorText());
}

// Writes at once, without asking. The new company is built from the newest stored copy, so the
// other image is untouched.
Future<void> CompanyInkPanel::remove(InkKind kind) {
  if (busy_) co_return;
  QPointer<CompanyInkPanel> self(this);
  ProviderContainer* container = &watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  const Company base = latest();
  // An image left unset in copyWith() means "keep", so removal needs its own flags. Any kind other
  // than stamp clears the signature; the cards pass only stamp or signature.
  const Company changed =
      kind == InkKind::stamp ? base.copyWith({.clearStamp = true}) : base.copyWith({.clearSignature = true});
  busy_ = true;
  const Subscription holding = container->listen(companiesControllerProvider, {});
  Future<bool> saving = container->notifier(companiesControllerProvider).saveCompany(changed);
  const bool saved = co_await saving;
  if (!self) co_return;
  self->busy_ = false;
  // Success needs no message here, unlike in add(): the card itself changes when the stream brings
  // the new copy.
  if (!saved) showSnackBar(self, texts::notSaved.in(*l10n) + container->read(companiesControllerProvider).errorText());
}

}  // namespace vt
