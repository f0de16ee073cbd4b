#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/async/future.h"
#include "platform/state/provider.h"

class QPrinter;
class QWidget;

namespace vt {

class ProviderContainer;

// Shows `pdf` in a preview window of its own, with Save (the save dialog
// proposing `fileName`, made safe, with ".pdf") and Print (the system's print
// dialog). Returns at once; the window closes itself. The window works with
// the container of the current PdfShareScope; without one nothing is shown.
void sharePdf(QWidget* parent, const QByteArray& pdf, const QString& fileName);

// The container the share window saves, prints and speaks through while it
// lives: the root window holds one for the run, tests one for theirs. Scopes
// nest; the newest counts.
class PdfShareScope {
 public:
  explicit PdfShareScope(ProviderContainer& container);
  ~PdfShareScope();
  PdfShareScope(const PdfShareScope&) = delete;
  PdfShareScope& operator=(const PdfShareScope&) = delete;

 private:
  ProviderContainer* previous_;
};

// Prints the pages of `pdf` on `printer`, each fitted to the printable page
// and centred; throws when the bytes are no readable PDF.
void printPdf(const QByteArray& pdf, QPrinter& printer);

// What Print does with the document: the system's print dialog, then
// printPdf. Answers false when the user cancelled. Tests put their own here.
using PdfPrinter = std::function<Future<bool>(QWidget* context, const QByteArray& pdf, const QString& title)>;
extern const Provider<PdfPrinter> pdfPrinterProvider;

}  // namespace vt
