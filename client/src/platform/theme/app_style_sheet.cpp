/*
 * Writes the Qt style sheet of a look by filling a template. kRules holds the rules with names in
 * braces, buildStyleSheet pairs each name with a colour taken from the theme, and css spells that
 * colour out. Widgets choose among the rules by class and by properties such as variant, tone,
 * badge and error; Qt matches these when it polishes a widget, so a property changed later shows
 * only once the style is applied again. AppTheme::styleSheet returns the result, which apply sets
 * on the application and pinTo on a single widget.
 */
#include <QList>
#include <QPair>

#include "platform/theme/app_theme.h"

namespace vt {
namespace {

// A colour as Qt's style sheets take it, with alpha as a whole number from 0 to 255 and not as a
// fraction: opaque white gives rgba(255, 255, 255, 255). Keeping the alpha lets translucent
// colours, such as the hover wash, show what lies beneath them.
QString css(const QColor& colour) {
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(colour.alpha());
}

// Rules of the style sheet; {name} stands for a colour of the look.
const char* const kRules = R"(
QMainWindow, QStackedWidget { background: {surface}; }
QDialog { background: {lowest}; }
QLabel { color: {onSurface}; }
QLabel[textRole="bodySmall"], QLabel[tone="muted"] { color: {muted}; }
QLabel[tone="error"] { color: {error}; }
QLabel[tone="done"] { color: {tertiary}; }
QLabel[badge="true"] { background: {secondaryContainer}; color: {onSecondaryContainer}; border-radius: 8px; padding: 0 8px; }
QFrame[frameShape="4"] { border: none; background: {outline}; min-height: 1px; max-height: 1px; }
QFrame[frameShape="5"] { border: none; background: {outline}; min-width: 1px; max-width: 1px; }

QPushButton {
  min-height: 38px; padding: 0 16px; border-radius: 12px;
  border: 1px solid {outline}; background: {lowest}; color: {onSurface};
}
QPushButton:hover { background: {lowestHover}; }
QPushButton:pressed { background: {lowestPressed}; }
QPushButton:focus { border-color: {primary}; }
QPushButton:disabled { color: {disabledText}; }
QPushButton[variant="filled"] { background: {primary}; color: {filledText}; border: none; }
QPushButton[variant="filled"]:hover { background: {primaryHover}; }
QPushButton[variant="filled"]:pressed { background: {primaryPressed}; }
QPushButton[variant="filled"]:focus { border: 1px solid {onSurface}; }
QPushButton[variant="filled"]:disabled { background: {disabledFill}; color: {disabledText}; }
QPushButton[variant="text"] {
  min-height: 36px; padding: 0 12px; border-radius: 8px; border: none;
  background: transparent; color: {secondary};
}
QPushButton[variant="text"]:hover { background: {hover}; }
QPushButton[variant="text"]:disabled { color: {disabledText}; }
QPushButton[variant="segment"] {
  min-height: 32px; padding: 0 12px; border-radius: 8px;
  border: 1px solid {outline}; background: {lowest}; color: {muted};
}
QPushButton[variant="segment"]:checked { background: {secondaryContainer}; color: {onSecondaryContainer}; }
QToolButton { border: none; border-radius: 8px; padding: 4px; background: transparent; color: {onSurface}; }
QToolButton:hover { background: {hover}; }
QToolButton::menu-indicator { image: none; width: 0px; }

QLineEdit, QPlainTextEdit, QTextEdit, QAbstractSpinBox, QComboBox {
  background: {inputFill}; color: {onSurface};
  border: 1px solid {outline}; border-radius: 12px; padding: 7px 11px;
  selection-background-color: {primary}; selection-color: {onPrimary};
}
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QAbstractSpinBox:focus, QComboBox:focus {
  border: 2px solid {primary}; padding: 6px 10px;
}
QLineEdit[error="true"], QPlainTextEdit[error="true"], QTextEdit[error="true"],
QAbstractSpinBox[error="true"], QComboBox[error="true"] { border: 1px solid {error}; }
QLineEdit[error="true"]:focus, QPlainTextEdit[error="true"]:focus, QTextEdit[error="true"]:focus,
QAbstractSpinBox[error="true"]:focus, QComboBox[error="true"]:focus { border: 2px solid {error}; }
QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled, QAbstractSpinBox:disabled, QComboBox:disabled {
  color: {disabledText};
}
QComboBox::drop-down, QDateTimeEdit::drop-down { border: none; width: 24px; }
QComboBox QAbstractItemView {
  background: {lowest}; color: {onSurface}; border: 1px solid {outline};
  selection-background-color: {hover}; selection-color: {onSurface};
}

QMenu { background: {lowest}; border: 1px solid {outline}; border-radius: 12px; padding: 6px; }
QMenu::item { padding: 6px 16px; border-radius: 8px; color: {onSurface}; }
QMenu::item:selected { background: {hover}; }
QMenu::item:disabled { color: {disabledText}; }
QMenu::separator { height: 1px; background: {outline}; margin: 4px 8px; }

QTabBar::tab {
  background: transparent; color: {muted}; padding: 10px 14px;
  border: none; border-bottom: 1px solid {outline};
}
QTabBar::tab:selected { color: {onSurface}; border-bottom: 2px solid {primary}; }
QTabBar::tab:hover { background: {hover}; }
QTabWidget::pane { border: none; border-top: 1px solid {outline}; }

QToolTip { background: {inverseSurface}; color: {onInverseSurface}; border: none; padding: 4px 8px; }

QAbstractItemView {
  background: {lowest}; alternate-background-color: {container}; color: {onSurface};
  border: 1px solid {outline};
  selection-background-color: {secondaryContainer}; selection-color: {onSecondaryContainer};
}
QAbstractItemView::item:hover { background: {hover}; }
QHeaderView::section {
  background: {container}; color: {muted}; border: none;
  border-bottom: 1px solid {outline}; padding: 6px 8px;
}
QScrollArea { background: transparent; border: none; }
QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 1px; border: none; }
QScrollBar:horizontal { background: transparent; height: 8px; margin: 1px 2px; border: none; }
QScrollBar::handle { background: {outline}; border-radius: 3px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background: {muted}; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::add-line, QScrollBar::sub-line { border: none; background: none; width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page, QScrollBar::up-arrow, QScrollBar::down-arrow,
QScrollBar::left-arrow, QScrollBar::right-arrow { background: none; border: none; }
QProgressBar { border: none; background: {containerHigh}; border-radius: 3px; max-height: 6px; }
QProgressBar::chunk { background: {primary}; border-radius: 3px; }
)";

}  // namespace

// Some sizes in the rules must change together. An input has a 1px border and 7px 11px padding, in
// focus a 2px border and 6px 10px, so both add up to 8px and 12px and the text does not move. A
// focused input in error needs its own rule: the plain error rule comes after the focus rule with
// equal weight and would bring the border back to 1px while the padding stays at 6px 10px.
QString buildStyleSheet(const AppTheme& theme) {
  const ColorScheme& c = theme.colors();
  // Names here and in kRules must agree letter for letter: a name without an entry would stay in
  // the sheet as text that Qt cannot read as a colour. Hover and pressed fills are mixed from the
  // resting fill and a second colour, with a larger amount when pressed: 0.07 and 0.14 on lowest,
  // 0.08 and 0.14 on primary.
  const QList<QPair<QString, QColor>> colours = {
      {QStringLiteral("surface"), c.surface},
      {QStringLiteral("onSurface"), c.onSurface},
      {QStringLiteral("muted"), theme.muted()},
      {QStringLiteral("lowestHover"), mixColours(c.surfaceContainerLowest, c.primary, 0.07)},
      {QStringLiteral("lowestPressed"), mixColours(c.surfaceContainerLowest, c.primary, 0.14)},
      {QStringLiteral("lowest"), c.surfaceContainerLowest},
      {QStringLiteral("containerHigh"), c.surfaceContainerHigh},
      {QStringLiteral("container"), c.surfaceContainer},
      {QStringLiteral("outline"), c.outline},
      {QStringLiteral("primaryHover"), mixColours(c.primary, c.onPrimary, 0.08)},
      {QStringLiteral("primaryPressed"), mixColours(c.primary, c.onPrimary, 0.14)},
      {QStringLiteral("primary"), c.primary},
      {QStringLiteral("onPrimary"), c.onPrimary},
      {QStringLiteral("secondaryContainer"), c.secondaryContainer},
      {QStringLiteral("onSecondaryContainer"), c.onSecondaryContainer},
      {QStringLiteral("secondary"), c.secondary},
      {QStringLiteral("error"), c.error},
      {QStringLiteral("tertiary"), c.tertiary},
      {QStringLiteral("inverseSurface"), c.inverseSurface},
      {QStringLiteral("onInverseSurface"), c.onInverseSurface},
      {QStringLiteral("filledText"), theme.filledButtonText()},
      {QStringLiteral("disabledFill"), withOpacity(c.onSurface, 0.12)},
      {QStringLiteral("disabledText"), theme.disabled()},
      {QStringLiteral("inputFill"), theme.inputFill()},
      {QStringLiteral("hover"), theme.hover()},
  };
  // Works on a copy, so kRules can be filled again for the other look.
  QString sheet = QString::fromUtf8(kRules);
  // The closing brace is part of the search, so {primary} cannot match inside {primaryHover} and
  // the order of the list does not matter. The braces that open a rule are followed by a space or
  // a line break and are never taken for a name, and the inserted rgba texts hold no braces that a
  // later pass could match.
  for (const auto& [name, colour] : colours) {
    sheet.replace(QLatin1Char('{') + name + QLatin1Char('}'), css(colour));
  }
  return sheet;
}

}  // namespace vt
