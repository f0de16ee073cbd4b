/*
 * Shows download cards for desktop computers and a preview of the phone apps. The constructor
 * builds the parts that stay, namely the frame, the back chip, the footer and an empty body, and
 * then calls refresh, which writes their texts and fills the body with cards. The watcher holds
 * refresh as its callback, so a change of the language watched there runs it again. Each row of
 * cards picks its own direction from its width whenever it is resized.
 */
#include "features/settings/presentation/install_screen.h"

#include <algorithm>

#include <QBoxLayout>
#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include "features/settings/settings_texts.h"
#include "navigation/app_router.h"
#include "platform/config/app_config.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/color_scheme.h"
#include "ui/app_icon.h"
#include "ui/flow_layout.h"
#include "ui/clear_layout.h"
#include "ui/onboarding_frame.h"
#include "ui/page_header.h"
#include "ui/text_label.h"

namespace vt {
namespace {

namespace texts = settings_texts::install;

// Wrapped text centred in its row, at most `limit` wide and no wider than
// its one line. A column asks a label's height for the row's whole width
// while a centred label is given only its preferred width, so both answers
// here are taken at the width the text really gets.
class NarrowText : public QLabel {
 public:
  // Word wrap also marks the label's size policy as height-for-width, which is what makes a layout
  // ask heightForWidth at all.
  NarrowText(const QString& text, int limit) : QLabel(text), limit_(limit) {
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
  }

  // With a limit of 560, a text 900 pixels long on one line gets width 560 and the height of its
  // wrapped lines; a text 200 long gets 204 plus margins and stays on one line.
  QSize sizeHint() const override {
    const int width = widest();
    return {width, heightForWidth(width)};
  }

  // A row 892 wide asks with 892, but a label limited to 560 answers for 560. Answering for 892
  // would give too few lines and cut the text off.
  int heightForWidth(int width) const override { return QLabel::heightForWidth(std::min(width, widest())); }

 private:
  // Measured from the present text at each call, so a text set later, as refresh does for the
  // footer, gets its own width. The 4 pixels are slack beyond the measured line.
  int widest() const {
    const QMargins margins = contentsMargins();
    const int line = fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 4;
    return std::min(limit_, line);
  }

  int limit_;
};

// Compared with the width of the card row itself, not of the window, which also holds the frame
// around it.
constexpr int kSideBySide = 720;
constexpr int kMaxWidth = 940;
const QColor kGold(0xE6, 0xB4, 0x22);
const QColor kDark(0x24, 0x27, 0x2B);

constexpr AppIcon kDownload{0xf090};
constexpr AppIcon kDesktopWindows{0xe30c};
constexpr AppIcon kLaptopMac{0xe320};
constexpr AppIcon kPhone{0xe325};
constexpr AppIcon kShop{0xe8c9};

// A rounded dark panel; the recommended card has a gold border.
class InstallPanel : public QWidget {
 public:
  InstallPanel(bool accent, QWidget* parent = nullptr) : QWidget(parent), accent_(accent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(accent_ ? withOpacity(kGold, 0.7) : withOpacity(Qt::white, 0.10), accent_ ? 1.5 : 1));
    painter.setBrush(withOpacity(QColor(0x23, 0x26, 0x29), 0.92));
    // The pen is centred on the path, so half of it lies outside. The widest pen, 1.5, reaches
    // 0.75 pixels out, and the inset of 1 keeps that within the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
  }

 private:
  bool accent_;
};

// A small outlined label: a store the phone apps will be in.
QWidget* storeChip(const AppIcon& icon, const QString& label) {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("storeChip"));
  box->setAttribute(Qt::WA_StyledBackground);
  // The selector names the box, so its glyph and text get no border of their own. A plain QWidget
  // paints such a border because of the styled-background attribute above.
  box->setStyleSheet(QStringLiteral("#storeChip { border: 1px solid rgba(255,255,255,60); border-radius: 10px; }"));
  // Maximum lets the chip shrink but not grow past its preferred width, so it stays as wide as its
  // text.
  box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(10, 4, 12, 4);
  row->setSpacing(6);
  auto* glyph = new QLabel(box);
  glyph->setPixmap(icon.toIcon(16, QColor(255, 255, 255, 200)).pixmap(16, 16));
  row->addWidget(glyph);
  row->addWidget(makeLabel(label, TextRole::labelMedium, box));
  return box;
}

// Filled by position in refresh, so the order of the fields must match the braces there. The name
// goes into object names and is not shown; the flag picks the border, the extra chip and the
// button's look together.
struct Desktop {
  AppIcon icon;
  QString title;
  QString needs;
  QString button;
  QString address;
  QStringList steps;
  bool recommended;
  QString name;
};

QWidget* desktopCard(const Desktop& desktop, const AppL10n& l10n) {
  auto* panel = new InstallPanel(desktop.recommended);
  panel->setObjectName(QStringLiteral("desktop:") + desktop.name);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(22, 22, 22, 22);
  column->setSpacing(14);
  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  auto* tile = new QLabel(panel);
  tile->setFixedSize(44, 44);
  tile->setAlignment(Qt::AlignCenter);
  tile->setPixmap(desktop.icon.toIcon(24, kGold).pixmap(24, 24));
  tile->setStyleSheet(QStringLiteral("background: rgba(230,180,34,30); border-radius: 12px;"));
  top->addWidget(tile, 0, Qt::AlignTop);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  QLabel* title = makeLabel(desktop.title, TextRole::titleMedium, panel);
  // On a phone-wide window the title wraps rather than widening the page.
  title->setWordWrap(true);
  names->addWidget(title);
  QLabel* needs = makeLabel(desktop.needs, TextRole::bodySmall, panel);
  needs->setWordWrap(true);
  setTone(needs, QStringLiteral("muted"));
  names->addWidget(needs);
  top->addLayout(names, 1);
  if (desktop.recommended) top->addWidget(new OnboardingChip(texts::forThisComputer.in(l10n)), 0, Qt::AlignTop);
  column->addLayout(top);

  auto* download = new QPushButton(desktop.button, panel);
  download->setObjectName(QStringLiteral("download:") + desktop.name);
  download->setProperty("variant", desktop.recommended ? QStringLiteral("filled") : QStringLiteral("outlined"));
  download->setIcon(kDownload.toIcon(18, desktop.recommended ? kDark : QColor(Qt::white)));
  download->setCursor(Qt::PointingHandCursor);
  // Copied because the struct is a temporary of the caller and is gone by the time the button is
  // clicked. With the panel as context, the connection ends when the card is deleted.
  const QString address = desktop.address;
  QObject::connect(download, &QPushButton::clicked, panel, [address] { QDesktopServices::openUrl(QUrl(address)); });
  column->addWidget(download);

  QLabel* caption = makeLabel(texts::howToInstall.in(l10n), TextRole::labelSmall, panel);
  setTone(caption, QStringLiteral("muted"));
  column->addWidget(caption);
  // The list is counted from 0 and shown from 1. The number is aligned to the top so that it stays
  // beside the first line when a step wraps.
  for (int i = 0; i < desktop.steps.size(); ++i) {
    auto* step = new QHBoxLayout;
    step->setSpacing(10);
    QLabel* number = makeLabel(QString::number(i + 1), TextRole::labelSmall, panel);
    number->setFixedSize(22, 22);
    number->setAlignment(Qt::AlignCenter);
    // A radius of 11 on a 22 pixel square makes a circle.
    number->setStyleSheet(QStringLiteral("border: 1px solid rgba(230,180,34,140); border-radius: 11px;"));
    step->addWidget(number, 0, Qt::AlignTop);
    QLabel* text = makeLabel(desktop.steps[i], TextRole::bodySmall, panel);
    text->setWordWrap(true);
    step->addWidget(text, 1);
    column->addLayout(step);
  }
  // Takes the extra height when a neighbouring card is taller, so the content stays at the top.
  column->addStretch();
  return panel;
}

QWidget* phoneCard(const QString& badge, const QString& name, const QString& description) {
  auto* panel = new InstallPanel(false);
  panel->setObjectName(QStringLiteral("phone:") + name);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(22, 22, 22, 22);
  column->setSpacing(10);
  auto* tile = new QLabel(badge, panel);
  tile->setFixedSize(52, 52);
  tile->setAlignment(Qt::AlignCenter);
  // A single letter is set at 26 and a longer badge at 16, so that \"SEF\" fits the same 52 pixel
  // tile as \"V\".
  tile->setFont(interFont(badge.size() == 1 ? 26 : 16, 800));
  tile->setStyleSheet(QStringLiteral("color: #E6B422; background: rgba(230,180,34,30); border-radius: 14px;"));
  column->addWidget(tile);
  column->addWidget(makeLabel(name, TextRole::titleMedium, panel));
  QLabel* text = makeLabel(description, TextRole::bodySmall, panel);
  text->setWordWrap(true);
  setTone(text, QStringLiteral("muted"));
  column->addWidget(text);
  auto* stores = new QWidget(panel);
  auto* flow = new FlowLayout(stores, 8);
  flow->addWidget(storeChip(kPhone, QStringLiteral("App Store")));
  flow->addWidget(storeChip(kShop, QStringLiteral("Google Play")));
  column->addWidget(stores);
  column->addStretch();
  return panel;
}

}  // namespace

// Starts stacked; the first resize event sets the direction that fits the real width.
InstallCardRow::InstallCardRow(QWidget* parent) : QWidget(parent) {
  row_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(16);
}

// Equal stretch shares the space evenly: at 940 pixels two cards get (940 - 16) / 2 = 462 each, as
// long as their minimum sizes allow it.
void InstallCardRow::addCard(QWidget* card) { row_->addWidget(card, 1); }

bool InstallCardRow::isSideBySide() const { return row_->direction() == QBoxLayout::LeftToRight; }

// The limit itself counts as wide: 720 puts the cards side by side, 719 stacks them.
void InstallCardRow::resizeEvent(QResizeEvent* event) {
  const auto direction = width() >= kSideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (row_->direction() != direction) row_->setDirection(direction);
  QWidget::resizeEvent(event);
}

InstallScreen::InstallScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("InstallScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 8, 0, 32);
  body_ = new QWidget(content);
  body_->setLayout(new QVBoxLayout);
  body_->layout()->setContentsMargins(0, 0, 0, 0);
  column->addWidget(body_);
  auto* back = new BackChip([this] { router_.go(QStringLiteral("/")); });
  back->setObjectName(QStringLiteral("installBack"));
  // Has no limit of its own, so it is as wide as its one line if the row has room. The text is
  // empty until refresh sets it.
  auto* footer = new NarrowText({}, QWIDGETSIZE_MAX);
  footer->setObjectName(QStringLiteral("installFooter"));
  setTextStyle(footer, TextRole::bodySmall);
  setTone(footer, QStringLiteral("muted"));
  auto* frame = new OnboardingFrame(content, {.leading = back, .footer = footer, .maxWidth = kMaxWidth});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  // Has to come last: refresh fills the body's layout and finds the back chip and the footer by
  // object name among this widget's children.
  refresh();
}

// The body is made again in the language it is read in; it holds nothing
// typed.
void InstallScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  if (auto* back = findChild<BackChip*>(QStringLiteral("installBack"))) back->setToolTip(texts::back.in(l10n));
  // Searched as a QLabel because NarrowText has no Q_OBJECT, which findChild needs for the type it
  // looks for.
  if (auto* footer = findChild<QLabel*>(QStringLiteral("installFooter")))
    footer->setText(texts::footer.in(l10n) + AppConfig::siteHost());

  clearLayout(body_->layout());
  // The constructor gave the body a QVBoxLayout and clearing removes its items, not the layout, so
  // the cast holds on each refresh.
  auto* column = static_cast<QVBoxLayout*>(body_->layout());
  column->setSpacing(0);
  column->addWidget(new OnboardingChip(texts::downloads.in(l10n), kDownload), 0, Qt::AlignHCenter);
  column->addSpacing(16);
  QLabel* title = makeLabel(texts::title.in(l10n), TextRole::displaySmall);
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  column->addWidget(title);
  column->addSpacing(12);
  auto* subtitle = new NarrowText(texts::subtitle.in(l10n), 560);
  setTextStyle(subtitle, TextRole::bodyLarge);
  setTone(subtitle, QStringLiteral("muted"));
  column->addWidget(subtitle, 0, Qt::AlignHCenter);
  column->addSpacing(28);

  auto* desktops = new InstallCardRow;
  desktops->setObjectName(QStringLiteral("desktopCards"));
  desktops->addCard(desktopCard({kDesktopWindows, texts::windowsTitle.in(l10n), texts::windowsNeeds.in(l10n),
                                 texts::windowsButton.in(l10n), AppConfig::windowsDownloadUrl(),
                                 {texts::windowsStep1.in(l10n), texts::windowsStep2.in(l10n),
                                  texts::windowsStep3.in(l10n)},
                                 true, QStringLiteral("windows")},
                                l10n));
  desktops->addCard(desktopCard({kLaptopMac, texts::macTitle.in(l10n), texts::macNeeds.in(l10n),
                                 texts::macButton.in(l10n), AppConfig::macDownloadUrl(),
                                 {texts::macStep1.in(l10n), texts::macStep2.in(l10n), texts::macStep3.in(l10n)},
                                 false, QStringLiteral("mac")},
                                l10n));
  column->addWidget(desktops);
  column->addSpacing(32);

  // Widgets only in the body's column: clearLayout deletes widgets, not the
  // widgets of a nested layout.
  auto* headingRow = new QWidget;
  auto* heading = new QHBoxLayout(headingRow);
  heading->setContentsMargins(0, 0, 0, 0);
  heading->setSpacing(12);
  heading->addWidget(makeLabel(texts::onYourPhone.in(l10n), TextRole::titleMedium));
  heading->addWidget(new OnboardingChip(texts::comingSoon.in(l10n)));
  auto* line = new QFrame;
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background: rgba(255,255,255,40);"));
  // The stretch makes the line fill what the heading and the chip leave free.
  heading->addWidget(line, 1, Qt::AlignVCenter);
  column->addWidget(headingRow);
  column->addSpacing(8);
  QLabel* note = makeLabel(texts::phoneNote.in(l10n), TextRole::bodyMedium);
  note->setWordWrap(true);
  setTone(note, QStringLiteral("muted"));
  column->addWidget(note);
  column->addSpacing(16);
  auto* phones = new InstallCardRow;
  phones->setObjectName(QStringLiteral("phoneCards"));
  phones->addCard(phoneCard(QStringLiteral("V"), QStringLiteral("VANTOREL"), texts::mainApp.in(l10n)));
  phones->addCard(phoneCard(QStringLiteral("SEF"), QStringLiteral("VantoSEF"), texts::receiptApp.in(l10n)));
  column->addWidget(phones);
}

}  // namespace vt
