#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace vt {

// Offers a PDF document to the user: saved under `fileName` where the user
// chooses.
void sharePdf(QWidget* parent, const QByteArray& pdf, const QString& fileName);

}  // namespace vt
