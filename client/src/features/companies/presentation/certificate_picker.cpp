/*
 * Lets the user choose one certificate file and keeps its name and bytes in certificate_. A click
 * leads through pick() to the asynchronous file chooser, whose answer goes to take(); that checks
 * the file, stores it, redraws and then calls onChanged_. The owner can set the certificate from
 * outside without getting a callback, and can show upload progress in a thin bar under the row.
 * Texts, icon and buttons are derived from certificate_ in refresh(), so it has to run after each
 * change to that field.
 */
#include "features/companies/certificate_picker.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/companies/companies_texts.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "ui/app_card.h"
#include "ui/file_choosers.h"
#include "ui/icon_view.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kUploadFile{0xe9fc};
constexpr AppIcon kFileDone{0xe873};
constexpr AppIcon kClose{0xe5cd};

// Keep these patterns in step with the extensions in certificateRefusal(), or the chooser offers
// files that are then refused.
const QString kNameFilter = QStringLiteral("PDF, PNG, JPG, WEBP (*.pdf *.png *.jpg *.jpeg *.webp)");

}  // namespace

// The type is tested before the size, so an oversized file of the wrong type is reported as
// wrongType. Only the text after the last full stop counts, in either case: "scan.v2.PDF" passes,
// while a name without a full stop has an empty suffix and is refused. A file of exactly
// kMaxCertificateBytes is accepted.
std::optional<CertificateRefusal> certificateRefusal(const QString& name, qsizetype size) {
  static const QStringList extensions{QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"),
                                      QStringLiteral("jpeg"), QStringLiteral("webp")};
  if (!extensions.contains(QFileInfo(name).suffix().toLower())) return CertificateRefusal::wrongType;
  if (size > kMaxCertificateBytes) return CertificateRefusal::tooLarge;
  return std::nullopt;
}

CertificatePicker::CertificatePicker(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("CertificatePicker"));
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  icon_ = new IconView(kUploadFile, 24, content);
  row->addWidget(icon_);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = makeLabel(QString(), TextRole::titleSmall, content);
  title_->setWordWrap(true);
  detail_ = new ElidedLabel(QString(), content);
  detail_->setObjectName(QStringLiteral("certificateDetail"));
  setTextStyle(detail_, TextRole::bodySmall);
  setTone(detail_, QStringLiteral("muted"));
  texts->addWidget(title_);
  texts->addWidget(detail_);
  row->addLayout(texts, 1);
  clear_ = new QPushButton(content);
  clear_->setObjectName(QStringLiteral("clearCertificate"));
  clear_->setProperty("variant", QStringLiteral("text"));
  clear_->setIcon(kClose.toIcon(18, [](const AppTheme& look) { return look.muted(); }));
  // The same order as in take(): state, display, then callback. An owner that answers the callback
  // by passing the same value to setCertificate() stops at the equality check there.
  connect(clear_, &QPushButton::clicked, this, [this] {
    certificate_.reset();
    refresh();
    if (onChanged_) onChanged_(certificate_);
  });
  row->addWidget(clear_);
  choose_ = new QPushButton(content);
  choose_->setObjectName(QStringLiteral("chooseCertificate"));
  connect(choose_, &QPushButton::clicked, this, [this] { pick(); });
  row->addWidget(choose_);
  // A second container, so that the progress bar sits below the whole row but inside the same
  // card.
  auto* framed = new QWidget;
  auto* stack = new QVBoxLayout(framed);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(8);
  stack->addWidget(content);
  upload_ = new QProgressBar(framed);
  upload_->setObjectName(QStringLiteral("certificateUpload"));
  upload_->setRange(0, 100);
  upload_->setTextVisible(false);
  upload_->setFixedHeight(4);
  upload_->hide();
  stack->addWidget(upload_);
  auto* card = new AppCard(framed, {14, 12, 14, 12}, this);
  frame_ = card;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(card);
  // Needs every widget above, frame_ included, to exist already.
  refresh();
}

// Does not call onChanged_, so a value set by the owner does not come back to it as a user's
// choice.
void CertificatePicker::setCertificate(const std::optional<PickedCertificate>& certificate) {
  if (certificate == certificate_) return;
  certificate_ = certificate;
  refresh();
}

void CertificatePicker::setOnChanged(std::function<void(const std::optional<PickedCertificate>&)> onChanged) {
  onChanged_ = std::move(onChanged);
}

void CertificatePicker::setUploadProgress(std::optional<std::pair<qint64, qint64>> sentOfTotal) {
  upload_->setVisible(sentOfTotal.has_value());
  if (!sentOfTotal) return;
  const auto [sent, total] = *sentOfTotal;
  // 300 of 1200 bytes give 25. The division rounds down, so 999 of 1000 is still 99 and 100
  // appears only when everything is sent. A total of zero, which cannot be divided by, reads as 0
  // percent.
  upload_->setValue(total > 0 ? static_cast<int>(sent * 100 / total) : 0);
  const bool busy = upload_->value() < 100;
  clear_->setEnabled(!busy);
  choose_->setEnabled(!busy);
}

void CertificatePicker::pick() {
  const OpenFileChooser& choose = watcher_.container().read(openFileChooserProvider);
  // The picker may be destroyed while the chooser is open. The guarded pointer is then null and
  // both handlers do nothing.
  QPointer<CertificatePicker> self(this);
  choose(this, kNameFilter)
      .then(
          [self](const std::optional<ChosenFile>& file) {
            if (self) self->take(file);
          },
          [self](const std::exception_ptr& error) {
            if (self) showSnackBar(self, errorMessage(error));
          });
}

void CertificatePicker::take(const std::optional<ChosenFile>& file) {
  // No file was chosen: the current certificate stays and the owner is not called.
  if (!file) return;
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  if (const auto refusal = certificateRefusal(file->name, file->bytes.size())) {
    // The previous choice stays; the user learns why this one was not taken.
    showSnackBar(this, *refusal == CertificateRefusal::tooLarge ? companies_texts::certificateTooLarge.in(l10n)
                                                                : companies_texts::certificateWrongType.in(l10n));
    return;
  }
  // Only the last part of a path is kept as the name: "/tmp/arbk.pdf" becomes "arbk.pdf". The
  // bytes are kept too, so the picker does not have to read the file again.
  certificate_ = PickedCertificate{.name = QFileInfo(file->name).fileName(), .bytes = file->bytes};
  refresh();
  if (onChanged_) onChanged_(certificate_);
}

void CertificatePicker::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const bool chosen = certificate_.has_value();
  title_->setText(companies_texts::arbkCertificate.in(l10n));
  detail_->setText(chosen ? certificate_->name : companies_texts::certificateHint.in(l10n));
  icon_->setIcon(chosen ? kFileDone : kUploadFile);
  icon_->setThemeColour(chosen ? ThemeColour([](const AppTheme& look) { return look.colors().primary; })
                               : ThemeColour([](const AppTheme& look) { return look.muted(); }));
  // The cast is valid because the constructor sets frame_ to the AppCard it creates; it must
  // change if frame_ ever points to another kind of widget.
  static_cast<AppCard*>(frame_)->setBorderColor(chosen ? std::optional<QColor>(AppTheme::of(this).colors().primary)
                                                       : std::nullopt);
  clear_->setVisible(chosen);
  clear_->setToolTip(companies_texts::clearCertificate.in(l10n));
  choose_->setText(chosen ? companies_texts::changeFile.in(l10n) : companies_texts::chooseFile.in(l10n));
}

}  // namespace vt
