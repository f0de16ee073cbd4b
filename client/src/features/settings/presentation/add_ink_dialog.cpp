/*
 * Lets the user add a signature, a stamp or both from a file, a phone, the camera or a drawing,
 * and hands the finished marks back through a modal dialog. The pages are built once, and
 * refresh() derives texts, visibility and the current page from the state fields, so handlers
 * change those fields first and then call refresh() or setStep(). Pictures from a file, the camera
 * or the phone meet in process(), which works on a worker thread and ends on the preview; a
 * drawing goes to the preview directly. jobs_ numbers the pictures, so that a late result of an
 * older one is dropped.
 */
#include "features/settings/add_ink_dialog.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/settings/data/capture_repository.h"
#include "features/settings/presentation/signature_pad.h"
#include "features/settings/settings_texts.h"
#include "platform/async/async_errors.h"
#include "platform/async/worker_thread.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"
#include "ui/app_switch.h"
#include "ui/camera_picker.h"
#include "ui/document/qr_code.h"
#include "ui/file_choosers.h"
#include "ui/icon_view.h"
#include "ui/modal_dialog.h"
#include "ui/progress_ring.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = settings_texts::ink;

namespace {

constexpr AppIcon kBack{0xe5c4};
constexpr AppIcon kClose{0xe5cd};
constexpr AppIcon kUpload{0xe2c6};
constexpr AppIcon kQr{0xef6b};
constexpr AppIcon kCamera{0xe412};
// Also the mark by which buildChoose() recognises the drawing tile, so no other source there may
// use the same icon.
constexpr AppIcon kPen{0xe3c9};
constexpr AppIcon kChevron{0xe5cc};
constexpr AppIcon kDelete{0xe872};
constexpr AppIcon kUndo{0xe166};
constexpr AppIcon kCheck{0xe5ca};
constexpr AppIcon kMissing{0xe3ad};

constexpr int kQrSide = 200;
constexpr int kTileHeight = 170;
constexpr int kPadHeight = 220;

QColor primary(const AppTheme& theme) { return theme.colors().primary; }
QColor muted(const AppTheme& theme) { return theme.muted(); }

// The link as a black code on a white card.
class QrView : public QWidget {
 public:
  explicit QrView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("captureQr"));
    // The code itself takes 200 pixels a side and the card 232, which leaves the 16 pixels of
    // white on each side that paintEvent() counts on.
    setFixedSize(kQrSide + 32, kQrSide + 32);
  }
  // A text that cannot be encoded leaves an empty matrix, so the bare card is painted instead of
  // the code of an earlier link.
  void setText(const QString& text) {
    try {
      matrix_ = doc::encodeQr(text);
    } catch (const std::exception&) {
      matrix_ = {};
    }
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), 12, 12);
    if (matrix_.size > 0) doc::paintQrCode(painter, QRectF(16, 16, kQrSide, kQrSide), matrix_);
  }

 private:
  doc::QrMatrix matrix_;
};

// A bordered card that is a button as a whole; its height follows its words.
class Tile : public QAbstractButton {
 public:
  explicit Tile(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint when the pointer enters or leaves, which paintEvent() needs because it
    // reads underMouse().
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  // With a layout the tile is as large as its contents ask; the fixed sizes serve only a tile that
  // has none.
  QSize sizeHint() const override { return layout() ? layout()->totalSizeHint() : QSize(200, 64); }
  QSize minimumSizeHint() const override { return layout() ? layout()->totalMinimumSize() : QSize(100, 64); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ColorScheme& colors = AppTheme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(underMouse() || hasFocus() ? colors.primary : colors.outlineVariant, 1));
    painter.setBrush(underMouse() ? withOpacity(colors.primary, 0.06) : QColor(Qt::transparent));
    // A pen one pixel wide is centred on its path, so moving the path in by half a pixel keeps the
    // whole border inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

// A source of the picture: icon badge, title over subtitle, chevron.
QAbstractButton* sourceTile(const QString& name, AppIcon icon, QLabel** title, QLabel** note, QWidget* parent) {
  // Both labels go back to the caller empty; it registers them in texts_, and refresh() gives them
  // their words.
  auto* tile = new Tile(parent);
  tile->setObjectName(name);
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(12);
  auto* badge = new IconView(icon, 24, tile);
  badge->setThemeColour(primary);
  // Mouse events pass through the badge, the words and the chevron to the tile, so a press
  // anywhere on the card is a click of the tile.
  badge->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(badge);
  auto* words = new QVBoxLayout;
  words->setSpacing(2);
  *title = makeLabel({}, TextRole::titleSmall, tile);
  *note = makeLabel({}, TextRole::bodySmall, tile);
  (*note)->setWordWrap(true);
  setTone(*note, QStringLiteral("muted"));
  for (QLabel* label : {*title, *note}) {
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    words->addWidget(label);
  }
  row->addLayout(words, 1);
  auto* chevron = new IconView(kChevron, 20, tile);
  chevron->setThemeColour(muted);
  chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(chevron);
  return tile;
}

// Both widgets start without a parent: setWidget() makes the area own the content, and adding the
// area to pages_ gives it an owner in turn. Callers hold the area, not the content, so a search
// for a widget of the page has to go down through it.
QWidget* scrolling(QWidget* content) {
  auto* area = new QScrollArea;
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  // The dialog's own ground shows through.
  area->setStyleSheet(QStringLiteral(
      "QScrollArea, QScrollArea > QWidget, QScrollArea > QWidget > QWidget { background: transparent; }"));
  area->setWidget(content);
  return area;
}

// No bytes and bytes that do not decode end alike, with the grey icon for a missing picture.
void showPicture(QLabel* box, const std::optional<QByteArray>& png) {
  const QImage image = png ? QImage::fromData(*png) : QImage();
  if (image.isNull()) {
    box->setPixmap(kMissing.toIcon(32, [](const AppTheme&) { return QColor(0xA0, 0xA4, 0xAB); }).pixmap(32, 32));
    return;
  }
  // The picture is only ever made smaller. A box 250 wide leaves room for 234 by 154, so a picture
  // of 468 by 200 is halved to 234 by 100, while one of 100 by 50 keeps its size. The lower bound
  // of 60 keeps the room usable when the box has hardly any width yet.
  const QSize room(std::max(box->width() - 16, 60), kTileHeight - 16);
  const bool fits = image.width() <= room.width() && image.height() <= room.height();
  box->setPixmap(QPixmap::fromImage(fits ? image : image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

}  // namespace

// Runs on a worker thread for process(), so it uses nothing but the job it is given and touches no
// widget. For both marks the sheet is split and job.clean has no effect. For a single mark the
// other half of the result stays empty.
InkResult processInk(const InkJob& job) {
  switch (job.kind) {
    case InkKind::both: {
      auto [signature, stamp] = InkImage::splitSheet(job.bytes);
      return {std::move(signature), std::move(stamp)};
    }
    case InkKind::signature:
      return {job.clean ? InkImage::clean(job.bytes, false) : InkImage::normalize(job.bytes), std::nullopt};
    case InkKind::stamp:
      break;
  }
  // The stamp case leaves the switch and ends here. The second argument of clean() is true for a
  // stamp and false for a signature.
  return {std::nullopt, job.clean ? InkImage::clean(job.bytes, true) : InkImage::normalize(job.bytes)};
}

// The watcher calls refresh() again when a provider watched there changes, so a new language
// reaches an open dialog without rebuilding it.
AddInkDialog::AddInkDialog(ProviderContainer& container, InkKind kind, QWidget* parent)
    : QDialog(parent),
      watcher_(container, [this] { refresh(); }),
      kind_(kind),
      captures_(container.read(captureRepositoryProvider)),
      signature_(new SignatureController(this)) {
  setObjectName(QStringLiteral("addInkDialog"));
  setMinimumWidth(520);
  setMaximumWidth(640);
  resize(600, 560);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 20);
  column->setSpacing(10);
  auto* header = new QHBoxLayout;
  back_ = new QToolButton(this);
  back_->setObjectName(QStringLiteral("inkBack"));
  back_->setAutoRaise(true);
  back_->setIcon(kBack.toIcon(22, [](const AppTheme& theme) { return theme.colors().onSurface; }));
  connect(back_, &QToolButton::clicked, this, [this] { back(); });
  header->addWidget(back_);
  title_ = makeLabel({}, TextRole::headlineSmall, this);
  title_->setObjectName(QStringLiteral("inkTitle"));
  header->addWidget(title_, 1);
  close_ = new QToolButton(this);
  close_->setObjectName(QStringLiteral("inkClose"));
  close_->setAutoRaise(true);
  close_->setIcon(kClose.toIcon(22, [](const AppTheme& theme) { return theme.colors().onSurface; }));
  connect(close_, &QToolButton::clicked, this, &QDialog::reject);
  header->addWidget(close_);
  column->addLayout(header);
  error_label_ = makeLabel({}, TextRole::bodySmall, this);
  error_label_->setObjectName(QStringLiteral("inkError"));
  error_label_->setWordWrap(true);
  setTone(error_label_, QStringLiteral("error"));
  column->addWidget(error_label_);
  pages_ = new QStackedWidget(this);
  // The dialog's ground, not the page colour stacks get elsewhere.
  pages_->setStyleSheet(QStringLiteral("QStackedWidget { background: transparent; }"));
  choose_ = scrolling(buildChoose());
  phone_ = scrolling(buildPhone());
  draw_ = buildDraw();
  busy_ = new QWidget;
  auto* busyLayout = new QVBoxLayout(busy_);
  busyLayout->addStretch();
  auto* ring = new ProgressRing(36, busy_);
  ring->setObjectName(QStringLiteral("inkBusy"));
  busyLayout->addWidget(ring, 0, Qt::AlignCenter);
  busyLayout->addStretch();
  preview_ = scrolling(buildPreview());
  // refresh() takes the number of step_ as the index of the page, so this order has to agree with
  // the order of the values of Step.
  for (QWidget* page : {choose_, phone_, draw_, busy_, preview_}) pages_->addWidget(page);
  column->addWidget(pages_, 1);
  // Comes last because refresh() touches widgets of the choose, phone, draw and preview pages, and
  // they must all exist by then.
  refresh();
}

// The watch ends first, so no photo is delivered to a dialog that is going away; then a capture
// still open is given back.
AddInkDialog::~AddInkDialog() {
  watch_.cancel();
  finishCapture();
}

// Emptying token_ in the same step as reading it makes a second call do nothing. The destructor,
// phone() and photoArrived() can therefore call this without asking whether a capture is open.
void AddInkDialog::finishCapture() {
  if (!token_) return;
  // Nobody waits for the row's deletion; a failure is logged.
  captures_->finish(*std::exchange(token_, std::nullopt));
}

// Labels are created empty and paired with their text in texts_. refresh() goes through that list,
// so a label added here needs no line of its own there.
QWidget* AddInkDialog::buildChoose() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  bothNote_ = makeLabel({}, TextRole::bodySmall, page);
  bothNote_->setWordWrap(true);
  setTone(bothNote_, QStringLiteral("muted"));
  texts_.append({bothNote_, &texts::bothNote});
  column->addWidget(bothNote_);
  // Inside this method the name means this local struct and hides the dialog's own Source, which
  // says where a picture came from.
  struct Source {
    const char* name;
    AppIcon icon;
    const InlineText* title;
    const InlineText* note;
    std::function<void()> action;
  };
  const Source sources[] = {
      {"sourceUpload", kUpload, &texts::upload, &texts::uploadNote, [this] { upload(); }},
      {"sourcePhone", kQr, &texts::phone, &texts::phoneNote, [this] { phone(); }},
      {"sourceCamera", kCamera, &texts::camera, &texts::cameraNote, [this] { camera(); }},
      {"sourceDraw", kPen, &texts::draw, &texts::drawNote, [this] { setStep(Step::draw); }},
  };
  for (const Source& source : sources) {
    QLabel* title = nullptr;
    QLabel* note = nullptr;
    QAbstractButton* tile = sourceTile(QString::fromLatin1(source.name), source.icon, &title, &note, page);
    texts_.append({title, source.title});
    texts_.append({note, source.note});
    // The connection keeps its own copy of the action, so it outlives the local array.
    connect(tile, &QAbstractButton::clicked, this, source.action);
    column->addWidget(tile);
    // Kept so that refresh() can hide it: drawing is offered for a signature alone, not for a
    // stamp or a sheet with both.
    if (source.icon == kPen) drawTile_ = tile;
  }
  column->addStretch();
  return page;
}

// Builds the widgets for all states of the phone page at once: the ring while a capture starts,
// the message for a failure or a missing link, and the code with its words. refresh() picks among
// them from token_, link_ and phoneFailure_.
QWidget* AddInkDialog::buildPhone() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setSpacing(10);
  column->setAlignment(Qt::AlignHCenter);
  phoneProgress_ = new ProgressRing(32, page);
  column->addWidget(phoneProgress_, 0, Qt::AlignCenter);
  phoneMessage_ = makeLabel({}, TextRole::bodyMedium, page);
  phoneMessage_->setObjectName(QStringLiteral("phoneMessage"));
  phoneMessage_->setWordWrap(true);
  phoneMessage_->setAlignment(Qt::AlignCenter);
  column->addWidget(phoneMessage_);
  auto* qr = new QrView(page);
  qr_ = qr;
  column->addWidget(qr_, 0, Qt::AlignCenter);
  auto* point = makeLabel({}, TextRole::bodyMedium, page);
  point->setAlignment(Qt::AlignCenter);
  point->setWordWrap(true);
  auto* orLink = makeLabel({}, TextRole::bodySmall, page);
  orLink->setAlignment(Qt::AlignCenter);
  setTone(orLink, QStringLiteral("muted"));
  link_label_ = makeLabel({}, TextRole::bodySmall, page);
  link_label_->setObjectName(QStringLiteral("captureLink"));
  link_label_->setAlignment(Qt::AlignCenter);
  link_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  link_label_->setWordWrap(true);
  QFont mono(QStringLiteral("JetBrains Mono"));
  mono.setPixelSize(12);
  link_label_->setFont(mono);
  waiting_ = new QWidget(page);
  auto* waitRow = new QHBoxLayout(waiting_);
  waitRow->setContentsMargins(0, 0, 0, 0);
  waitRow->addStretch();
  waitRow->addWidget(new ProgressRing(16, waiting_));
  auto* waitText = makeLabel({}, TextRole::bodySmall, waiting_);
  waitRow->addWidget(waitText);
  waitRow->addStretch();
  auto* minutes = makeLabel({}, TextRole::bodySmall, page);
  minutes->setAlignment(Qt::AlignCenter);
  setTone(minutes, QStringLiteral("muted"));
  texts_.append({point, &texts::pointPhone});
  texts_.append({orLink, &texts::orLink});
  texts_.append({waitText, &texts::waiting});
  texts_.append({minutes, &texts::fifteenMinutes});
  for (QWidget* widget : std::initializer_list<QWidget*>{point, orLink, link_label_, waiting_, minutes}) {
    column->addWidget(widget);
  }
  // The code and its words show only with a link.
  for (QWidget* widget : std::initializer_list<QWidget*>{qr_, point, orLink, link_label_, waiting_, minutes}) {
    // refresh() finds the widgets by this property, so a new one that belongs to the link only has
    // to join the list above. The ring and the text inside waiting_ need no mark, since they
    // disappear with their parent.
    widget->setProperty("withLink", true);
  }
  column->addStretch();
  return page;
}

// The pad, the clear and undo buttons and the save button share signature_: the buttons act on the
// controller, not on the pad, and its changed signal decides whether there is anything to save.
QWidget* AddInkDialog::buildDraw() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  pad_ = new SignaturePad(signature_, kPadHeight, page);
  column->addWidget(pad_);
  auto* row = new QHBoxLayout;
  auto* clear = new QPushButton(page);
  clear->setObjectName(QStringLiteral("drawClear"));
  clear->setProperty("variant", QStringLiteral("text"));
  clear->setIcon(kDelete.toIcon(18, primary));
  connect(clear, &QPushButton::clicked, signature_, &SignatureController::clear);
  auto* undo = new QPushButton(page);
  undo->setObjectName(QStringLiteral("drawUndo"));
  undo->setProperty("variant", QStringLiteral("text"));
  undo->setIcon(kUndo.toIcon(18, primary));
  connect(undo, &QPushButton::clicked, signature_, &SignatureController::undo);
  drawSave_ = new QPushButton(page);
  drawSave_->setObjectName(QStringLiteral("drawSave"));
  drawSave_->setProperty("variant", QStringLiteral("filled"));
  connect(drawSave_, &QPushButton::clicked, this, [this] { saveDrawing(); });
  connect(signature_, &SignatureController::changed, this, [this] { drawSave_->setEnabled(!signature_->isEmpty()); });
  // The signal has not fired yet, so the state for an empty pad is set by hand.
  drawSave_->setEnabled(false);
  buttons_.append({clear, &texts::clear});
  buttons_.append({undo, &texts::undo});
  buttons_.append({drawSave_, &texts::save});
  row->addWidget(clear);
  row->addWidget(undo);
  row->addStretch();
  row->addWidget(drawSave_);
  column->addLayout(row);
  column->addStretch();
  return page;
}

QWidget* AddInkDialog::buildPreview() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* heading = makeLabel({}, TextRole::titleSmall, page);
  texts_.append({heading, &texts::howItPrints});
  column->addWidget(heading);
  auto* tiles = new QHBoxLayout;
  tiles->setSpacing(12);
  // Gives the image label back through the pointer and returns the box around it, so that
  // showPreview() can hide a picture together with its caption.
  auto tile = [&](const char* name, const InlineText* label, QLabel** image) {
    auto* box = new QWidget(page);
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(6);
    *image = new QLabel(box);
    (*image)->setObjectName(QString::fromLatin1(name));
    (*image)->setFixedHeight(kTileHeight);
    (*image)->setMinimumWidth(160);
    (*image)->setAlignment(Qt::AlignCenter);
    // White as paper in both themes: the transparent parts show as printed;
    // a faint edge shows the sheet on a white dialog.
    (*image)->setStyleSheet(
        QStringLiteral("QLabel { background: white; border: 1px solid rgba(0, 0, 0, 36); border-radius: 8px; }"));
    inner->addWidget(*image);
    auto* caption = makeLabel({}, TextRole::bodySmall, box);
    caption->setAlignment(Qt::AlignCenter);
    texts_.append({caption, label});
    inner->addWidget(caption);
    tiles->addWidget(box, 1);
    return box;
  };
  stampTile_ = tile("previewStamp", &texts::stamp, &stampImage_);
  signatureTile_ = tile("previewSignature", &texts::signature, &signatureImage_);
  column->addLayout(tiles);
  // Each turn of the switch starts again from the bytes in raw_, not from the last result, so
  // removing the paper can be undone. process() takes its bytes by value, so it may assign raw_
  // while it works on what came from there.
  paperRow_ = new AppToggleRow({}, {}, true, [this](bool clean) {
    if (raw_) process(*raw_, clean);
  });
  paperRow_->setObjectName(QStringLiteral("paperSwitch"));
  paperRow_->setParent(page);
  column->addWidget(paperRow_);
  auto* row = new QHBoxLayout;
  row->addStretch();
  auto* another = new QPushButton(page);
  another->setObjectName(QStringLiteral("chooseAnother"));
  another->setProperty("variant", QStringLiteral("text"));
  connect(another, &QPushButton::clicked, this, [this] { setStep(Step::choose); });
  auto* save = new QPushButton(page);
  save->setObjectName(QStringLiteral("inkSave"));
  save->setProperty("variant", QStringLiteral("filled"));
  save->setIcon(kCheck.toIcon(18, [](const AppTheme& theme) { return theme.filledButtonText(); }));
  // Accepting only closes the dialog; showAddInkDialog() then fetches the marks from result().
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
  buttons_.append({another, &texts::chooseAnother});
  buttons_.append({save, &texts::save});
  row->addWidget(another);
  row->addWidget(save);
  column->addLayout(row);
  column->addStretch();
  return page;
}

// Brings the widgets in line with the state fields and changes none of these fields itself, so it
// may run at any time after the constructor has built the pages. Using watch() instead of read()
// is what makes a change of language call it again.
void AddInkDialog::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const InlineText& title =
      kind_ == InkKind::stamp ? texts::addStamp : kind_ == InkKind::signature ? texts::addSignature : texts::scanBoth;
  title_->setText(title.in(l10n));
  setWindowTitle(title_->text());
  back_->setToolTip(texts::back.in(l10n));
  close_->setToolTip(texts::close.in(l10n));
  back_->setVisible(step_ != Step::choose);
  error_label_->setText(error_);
  error_label_->setVisible(!error_.isEmpty());
  for (const auto& [label, text] : texts_) label->setText(text->in(l10n));
  for (const auto& [button, text] : buttons_) button->setText(text->in(l10n));
  bothNote_->setVisible(kind_ == InkKind::both);
  drawTile_->setVisible(kind_ == InkKind::signature);
  pad_->setHint(texts::signHere.in(l10n));
  paperRow_->setTitle(texts::removePaper.in(l10n));
  paperRow_->setSubtitle(texts::removePaperNote.in(l10n));

  // The phone panel: waiting for a token, the local backend's word, a failed
  // start, or the code.
  const bool withLink = token_ && link_ && !phoneFailure_;
  // Runs from the moment phone() has cleared the old state until either a token or a failure is
  // there.
  phoneProgress_->setVisible(!token_ && !phoneFailure_);
  // The search has to be recursive, as findChildren() is by default: phone_ is the scroll area,
  // and the marked widgets sit deeper, on the page inside its viewport.
  for (QWidget* child : phone_->findChildren<QWidget*>()) {
    if (child->property("withLink").toBool()) child->setVisible(withLink);
  }
  if (phoneFailure_) {
    phoneMessage_->setText(texts::captureFailed.in(l10n) + *phoneFailure_);
  } else if (token_ && !link_) {
    phoneMessage_->setText(texts::onlineOnly.in(l10n));
  } else {
    phoneMessage_->clear();
  }
  setTone(phoneMessage_, phoneFailure_ ? QStringLiteral("error") : QString());
  phoneMessage_->setVisible(!phoneMessage_->text().isEmpty());
  if (link_) {
    link_label_->setText(link_->toString());
    // buildPhone() puts a QrView into qr_, so the cast holds.
    static_cast<QrView*>(qr_)->setText(link_->toString());
  }
  // The page first, so that the preview's tiles have their width.
  pages_->setCurrentIndex(static_cast<int>(step_));
  showPreview();
}

// Visibility and the switch are set on each step, but pictures are decoded and scaled only while
// the preview is the current page. Without a result the tiles show the icon for a missing picture.
void AddInkDialog::showPreview() {
  stampTile_->setVisible(kind_ != InkKind::signature);
  signatureTile_->setVisible(kind_ != InkKind::stamp);
  // A drawing has no paper to remove, and for a sheet with both marks processInk() does not look
  // at the switch.
  paperRow_->setVisible(source_ != Source::draw && kind_ != InkKind::both);
  paperRow_->setValue(paper_);
  if (step_ != Step::preview) return;
  if (kind_ != InkKind::signature) showPicture(stampImage_, result_ ? result_->stamp : std::nullopt);
  if (kind_ != InkKind::stamp) showPicture(signatureImage_, result_ ? result_->signature : std::nullopt);
}

// refresh() reads the state at once, so fields such as error_, source_ and result_ have to be set
// before this call.
void AddInkDialog::setStep(Step step) {
  step_ = step;
  refresh();
}

// Picks a file, checks its size, reads it on a worker thread and passes the bytes to process().
// The dialog may be closed during a wait, so after one it is reached only through self, and only
// once self has been checked.
Future<void> AddInkDialog::upload() {
  QPointer<AddInkDialog> self(this);
  Future<std::optional<PickedFile>> chosen = watcher_.container().read(pickFileChooserProvider)(
      this, QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.bmp)"));
  std::optional<PickedFile> file;
  try {
    file = co_await chosen;
  } catch (const Cancelled&) {
    // A cancelled wait is no error to show to the user, so it passes on instead of ending in the
    // general handler below.
    throw;
  } catch (...) {
    if (!self) co_return;
    self->error_ = errorMessage(std::current_exception());
    self->refresh();
    co_return;
  }
  // Without a chosen file nothing changes: the step stays, and so does a message shown before.
  if (!self || !file) co_return;
  const AppL10n& l10n = *self->watcher_.container().read(appL10nProvider);
  // Said before a byte is read: a picture too large is no broken picture.
  if (file->size > kLargestInkPicture) {
    self->error_ = texts::pictureTooLarge.in(l10n);
    self->setStep(Step::choose);
    co_return;
  }
  // The reading counts as the picture's job: one handed over meanwhile
  // decides what shows.
  const int number = ++self->jobs_;
  self->error_.clear();
  self->setStep(Step::busy);
  // The reading may take long on a slow disk or network share, so it must not run on the thread
  // that paints the busy ring.
  Future<QByteArray> reading = runOnWorkerThread<QByteArray>(file->read);
  QByteArray bytes;
  try {
    bytes = co_await reading;
  } catch (const Cancelled&) {
    throw;
  } catch (...) {
    if (!self || number != self->jobs_) co_return;
    self->error_ = errorMessage(std::current_exception());
    self->setStep(Step::choose);
    co_return;
  }
  // If this reading took number 5 and a photo from the phone came in meanwhile, jobs_ is 6 and the
  // bytes read here are dropped. The same test guards the error above, so an outdated file cannot
  // push the newer picture off the screen.
  if (!self || number != self->jobs_) co_return;
  // The first check went by the size stated for the file; this one goes by the bytes that were
  // really read.
  if (bytes.size() > kLargestInkPicture) {
    self->error_ = texts::pictureTooLarge.in(l10n);
    self->setStep(Step::choose);
    co_return;
  }
  self->source_ = Source::upload;
  // process() draws a new number of its own, so the one taken for the reading has done its work.
  // The last setting of the paper switch carries over to the new picture.
  Future<void> processing = self->process(std::move(bytes), self->paper_);
  co_await processing;
}

Future<void> AddInkDialog::camera() {
  QPointer<AddInkDialog> self(this);
  // Holding the shared pointer keeps the texts alive across the waits, whatever happens to the
  // provider meanwhile.
  const std::shared_ptr<const AppL10n> l10n = watcher_.container().read(appL10nProvider);
  Future<std::optional<QByteArray>> taken = watcher_.container().read(cameraPickerProvider)(this, *l10n);
  std::optional<QByteArray> photo;
  bool noCamera = false;
  try {
    photo = co_await taken;
  } catch (const NoCamera&) {
    // A handler may not contain co_await, so the missing camera is only noted here and the change
    // to a file happens after the try block.
    noCamera = true;
  }
  if (!self) co_return;
  if (noCamera) {
    showSnackBar(self, texts::noCamera.in(*l10n));
    Future<void> uploading = self->upload();
    co_await uploading;
    co_return;
  }
  if (!photo) co_return;
  self->source_ = Source::camera;
  Future<void> processing = self->process(*photo, self->paper_);
  co_await processing;
}

namespace {

// Not a coroutine of the dialog, which is never resumed once closed: a
// capture that starts after the dialog was closed is given back here.
Future<QString> startCapture(std::shared_ptr<CaptureRepository> captures, QString kind, QPointer<QObject> dialog) {
  // The coroutine holds its own share of the repository, so it can still give the capture back
  // when the dialog and its members are gone.
  Future<QString> starting = captures->start(std::move(kind));
  QString token = co_await starting;
  if (!dialog) captures->finish(token);
  co_return token;
}

}  // namespace

// Opens a capture and shows its link as a code. Watch, failure, link and token are all cleared
// before the step changes, so the page starts with just the ring and not with the code of an
// earlier capture.
Future<void> AddInkDialog::phone() {
  QPointer<AddInkDialog> self(this);
  watch_.cancel();
  phoneFailure_.reset();
  link_.reset();
  // A new capture replaces one opened before.
  finishCapture();
  setStep(Step::phone);
  std::shared_ptr<CaptureRepository> captures = captures_;
  const QString kind = toName(kind_);
  Future<QString> starting = startCapture(captures, kind, QPointer<QObject>(this));
  QString token;
  try {
    token = co_await starting;
  } catch (const Cancelled&) {
    throw;
  } catch (...) {
    if (!self) co_return;
    self->phoneFailure_ = errorMessage(std::current_exception());
    self->refresh();
    co_return;
  }
  // From here on the capture belongs to the dialog, and finishCapture() is what gives it back.
  self->token_ = token;
  self->link_ = captures->link(token, kind);
  // Without a link there is nothing to scan, so no watch is started, and refresh() explains it
  // with the onlineOnly text.
  if (self->link_) {
    // The listener holds a guarded pointer instead of this, so a call after the dialog is gone
    // does nothing.
    self->watch_ = captures->watch(token).listen([self](const QByteArray& bytes) {
      if (self) self->photoArrived(bytes);
    });
  }
  self->refresh();
}

// One photo ends the capture: the watch stops and the token is given back before the work on the
// picture starts.
void AddInkDialog::photoArrived(const QByteArray& bytes) {
  watch_.cancel();
  finishCapture();
  source_ = Source::phone;
  // Nobody waits for the returned future; process() shows its own failures on the dialog.
  process(bytes, paper_);
}

// The common way for a picture from a file, the camera or the phone, and for a turn of the paper
// switch. It ends on the preview, or back on the choice of sources with a message in error_.
Future<void> AddInkDialog::process(QByteArray bytes, bool clean) {
  QPointer<AddInkDialog> self(this);
  const int number = ++jobs_;
  // Kept unprocessed for the paper switch. This must come before the bytes are moved into the job
  // below.
  raw_ = bytes;
  error_.clear();
  setStep(Step::busy);
  const InkJob job{std::move(bytes), clean, kind_};
  // The worker gets a copy of the job and no pointer to the dialog, so closing the dialog does not
  // disturb it.
  Future<InkResult> working = runOnWorkerThread<InkResult>([job] { return processInk(job); });
  try {
    InkResult result = co_await working;
    // A later picture was handed over meanwhile: it decides what shows.
    if (!self || number != self->jobs_) co_return;
    self->result_ = std::move(result);
    // Taken over only on success. After a failed run the switch goes back to the value that
    // belongs to the last good result, because showPreview() sets it from paper_.
    self->paper_ = clean;
    self->setStep(Step::preview);
  } catch (const Cancelled&) {
    throw;
  } catch (const NotAnImage&) {
    // The failure of an outdated picture is dropped just like its result would be.
    if (!self || number != self->jobs_) co_return;
    self->error_ = texts::notAnImage.in(*self->watcher_.container().read(appL10nProvider));
    self->setStep(Step::choose);
  } catch (...) {
    if (!self || number != self->jobs_) co_return;
    self->error_ = texts::notProcessed.in(*self->watcher_.container().read(appL10nProvider)) +
                   errorMessage(std::current_exception());
    self->setStep(Step::choose);
  }
}

// Needs no busy page and no paper removal: the drawing is exported, brought to the common size and
// shown. An empty export or one that does not decode leaves the user on the drawing page.
Future<void> AddInkDialog::saveDrawing() {
  QPointer<AddInkDialog> self(this);
  Future<std::optional<QByteArray>> exported = signature_->toPng();
  const std::optional<QByteArray> png = co_await exported;
  if (!self || !png) co_return;
  // Kept, as every other mark, at most kOutputLimit a side.
  QByteArray kept;
  try {
    kept = InkImage::normalize(*png);
  } catch (const NotAnImage&) {
    co_return;
  }
  ++self->jobs_;  // a picture still on the worker no longer counts
  self->source_ = Source::draw;
  self->raw_ = kept;
  self->error_.clear();
  // Only the signature half is filled, which fits because the drawing tile is visible for that
  // kind alone.
  self->result_ = InkResult{kept, std::nullopt};
  self->setStep(Step::preview);
}

// Stops listening for a photo but keeps token_; the next phone() or the destructor gives that
// capture back.
void AddInkDialog::back() {
  watch_.cancel();
  setStep(Step::choose);
}

// The dialog is tied to the window around context, or stands alone without one. Marks come back
// only when it was accepted, which the save button of the preview does; closing it in another way
// gives nothing, even if a result was already on show.
Future<std::optional<InkResult>> showAddInkDialog(QWidget* context, ProviderContainer& container, InkKind kind) {
  auto* dialog = new AddInkDialog(container, kind, context ? context->window() : nullptr);
  return showModal<std::optional<InkResult>>(dialog, [](QDialog& d, int code) -> std::optional<InkResult> {
    if (code != QDialog::Accepted) return std::nullopt;
    return static_cast<AddInkDialog&>(d).result();
  });
}

}  // namespace vt
