#include "navigation/shell_frame.h"

#include <QVBoxLayout>

namespace vt {

PlainShellFrame::PlainShellFrame(QWidget* parent) : ShellFrame(parent) {
  setObjectName(QStringLiteral("shellFrame"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
}

void PlainShellFrame::showPage(QWidget* page, const RouteMatch&) {
  if (page_) {
    layout_->removeWidget(page_);
    page_->hide();
    // Later: the old page may be the sender of the click that navigated.
    page_->deleteLater();
  }
  page_ = page;
  layout_->addWidget(page_, 1);
  page_->show();
}

}  // namespace vt
