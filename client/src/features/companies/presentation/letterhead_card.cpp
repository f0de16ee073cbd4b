/*
 * Shows a company's logo or initial with its name and address, and lets the user add, change or
 * remove the logo. Unlike the design panel, it saves at once through the companies controller.
 * change() goes from file chooser to size check, conversion and save, while remove() goes straight
 * to the save. Both lock the buttons for the save and leave the card's company as it is, so the
 * new state appears when the owner calls setCompany().
 */
#include "features/companies/letterhead_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/companies/companies_texts.h"
#include "features/companies/data/companies_controller.h"
#include "features/settings/domain/ink_image.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"
#include "ui/file_choosers.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {

namespace {

namespace texts = companies_texts::design;

constexpr AppIcon kClose{0xe5cd};
constexpr AppIcon kEdit{0xe3c9};
constexpr AppIcon kAddPhoto{0xe439};
constexpr int kTile = 52;

// Fits the image into the square tile without distorting it: one of 104 by 52 is scaled to 52 by
// 26 and drawn 13 pixels down.
QPixmap rounded(const QImage& image) {
  QPixmap pixmap(kTile, kTile);
  // A new pixmap has undefined content, so it is cleared first; the corners outside the clip stay
  // transparent.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(0, 0, kTile, kTile), 10, 10);
  painter.setClipPath(clip);
  // White under the image keeps a logo with transparent parts readable on a dark theme.
  painter.fillRect(QRectF(0, 0, kTile, kTile), Qt::white);
  const QImage fitted = image.scaled(kTile, kTile, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  painter.drawImage(QPointF((kTile - fitted.width()) / 2.0, (kTile - fitted.height()) / 2.0), fitted);
  return pixmap;
}

}  // namespace

LetterheadCard::LetterheadCard(ProviderContainer& container, Company company, QWidget* parent)
    : QWidget(parent), container_(container), company_(std::move(company)) {
  setObjectName(QStringLiteral("letterheadCard"));
  const AppL10n& l10n = *container_.read(appL10nProvider);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  tile_ = new QLabel(this);
  tile_->setObjectName(QStringLiteral("letterheadTile"));
  tile_->setFixedSize(kTile, kTile);
  tile_->setAlignment(Qt::AlignCenter);
  row->addWidget(tile_);
  // This local shares its name with the namespace alias. Uses such as texts::remove below still
  // find the namespace, because lookup before :: passes over variables.
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  name_ = makeLabel({}, TextRole::titleSmall, this);
  name_->setObjectName(QStringLiteral("letterheadName"));
  detail_ = makeLabel({}, TextRole::bodySmall, this);
  detail_->setObjectName(QStringLiteral("letterheadDetail"));
  setTone(detail_, QStringLiteral("muted"));
  // Both wrap, so that the logo's button keeps its place on a narrow form.
  name_->setWordWrap(true);
  detail_->setWordWrap(true);
  texts->addStretch(1);
  texts->addWidget(name_);
  texts->addWidget(detail_);
  texts->addStretch(1);
  row->addLayout(texts, 1);
  remove_ = new QToolButton(this);
  remove_->setObjectName(QStringLiteral("letterheadRemove"));
  remove_->setIcon(kClose.toIcon(18, [](const AppTheme& theme) { return theme.muted(); }));
  remove_->setToolTip(texts::remove.in(l10n));
  remove_->setAutoRaise(true);
  connect(remove_, &QToolButton::clicked, this, [this] { remove(); });
  row->addWidget(remove_);
  change_ = new QPushButton(this);
  change_->setObjectName(QStringLiteral("letterheadChange"));
  change_->setFlat(true);
  connect(change_, &QPushButton::clicked, this, [this] { change(); });
  row->addWidget(change_);
  refresh();
}

// Leaves the busy flag alone, so a company arriving during a save does not unlock the buttons.
void LetterheadCard::setCompany(Company company) {
  company_ = std::move(company);
  refresh();
}

void LetterheadCard::refresh() {
  const AppL10n& l10n = *container_.read(appL10nProvider);
  const AppTheme& theme = AppTheme::of(this);
  const std::optional<QByteArray> logo = company_.logoBytes();
  QImage image;
  if (company_.hasLogo() && logo) image = QImage::fromData(*logo);
  // Data that cannot be decoded gives a null image, and the tile then falls back to the letter
  // although the company has a logo.
  if (!image.isNull()) {
    tile_->setPixmap(rounded(image));
    tile_->setText({});
    // Drops the coloured background that the letter tile may have left behind.
    tile_->setStyleSheet({});
  } else {
    tile_->setPixmap({});
    const QString name = company_.name.trimmed();
    // The name is trimmed first, so a leading space does not become the initial; a blank name
    // gives a question mark.
    tile_->setText(name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper());
    tile_->setFont(theme.text(TextRole::titleLarge).font);
    tile_->setStyleSheet(QStringLiteral("QLabel { border-radius: 10px; background: %1; color: %2; }")
                             .arg(theme.colors().primaryContainer.name(), theme.colors().onPrimaryContainer.name()));
  }
  name_->setText(company_.name);
  const bool hasLogo = company_.hasLogo();
  if (hasLogo) {
    // Empty parts are left out, so a company with just a city shows no leading comma.
    QStringList place;
    if (!company_.address.isEmpty()) place << company_.address;
    if (!company_.city.isEmpty()) place << company_.city;
    detail_->setText(place.join(QStringLiteral(", ")));
  } else {
    detail_->setText(texts::noLogo.in(l10n));
  }
  remove_->setVisible(hasLogo);
  change_->setText(hasLogo ? texts::changeLogo.in(l10n) : texts::addLogo.in(l10n));
  change_->setIcon((hasLogo ? kEdit : kAddPhoto).toIcon(18, [](const AppTheme& t) { return t.colors().primary; }));
  // Applied again here because refresh() can run in the middle of a save.
  remove_->setEnabled(!busy_);
  change_->setEnabled(!busy_);
}

void LetterheadCard::setBusy(bool busy) {
  busy_ = busy;
  remove_->setEnabled(!busy_);
  change_->setEnabled(!busy_);
}

Future<void> LetterheadCard::change() {
  if (busy_) co_return;
  // The card can be destroyed while the chooser is open or the save is running, so it is reached
  // through this pointer after each wait.
  QPointer<LetterheadCard> self(this);
  ProviderContainer* container = &container_;
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  Future<std::optional<ChosenFile>> chosen =
      container->read(openFileChooserProvider)(this, QStringLiteral("*.png *.jpg *.jpeg"));
  std::optional<ChosenFile> file;
  try {
    file = co_await chosen;
  } catch (const Cancelled&) {
    throw;
  } catch (...) {
    co_return;  // the dialog went away, or the file could not be read
  }
  if (!self || !file || file->bytes.isEmpty()) co_return;
  // The limit applies to the file as chosen, before any decoding work is spent on it.
  if (file->bytes.size() > kMaxBytes) {
    showSnackBar(self, texts::tooLarge.in(*l10n));
    co_return;
  }
  self->setBusy(true);
  QByteArray png;
  try {
    png = InkImage::normalizeLogo(file->bytes);
  } catch (const NotAnImage&) {
    // This path ends without a save, so it has to unlock the buttons itself.
    self->setBusy(false);
    showSnackBar(self, texts::notAnImage.in(*l10n));
    co_return;
  }
  // The company is read now, not before the chooser opened, so a setCompany() call made in between
  // is kept and only the logo differs.
  const Company changed = self->company_.copyWith({.logoBase64 = QString::fromLatin1(png.toBase64())});
  Future<bool> saved = container->notifier(companiesControllerProvider).saveCompany(changed);
  co_await saved;
  if (self) self->setBusy(false);
}

Future<void> LetterheadCard::remove() {
  if (busy_) co_return;
  QPointer<LetterheadCard> self(this);
  ProviderContainer* container = &container_;
  // With no file to choose first, the lock begins right away and covers the whole action.
  setBusy(true);
  Future<bool> saved = container->notifier(companiesControllerProvider).saveCompany(company_.copyWith({.clearLogo = true}));
  co_await saved;
  if (self) self->setBusy(false);
}

}  // namespace vt
