#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

#include "ui/file_choosers.h"

class QWidget;

namespace vt {

class CaptureRepository;
class ProviderContainer;

// Photographs drawn here, as a phone would take them of paper (JPEG): a
// round blue stamp, a signature in a ballpoint's ink, and a sheet holding
// both side by side.
QByteArray sampleStampPhoto();
QByteArray sampleSignaturePhoto();
QByteArray sampleSheetPhoto();

// Cleans the drawn stamp and signature and stores them in the demonstration
// company whose id `route` names (else the firm's first company).
void addSampleInk(ProviderContainer& container, const QString& route);

// The file chooser of the screenshots: a picture dialog gets the photo the
// ink dialog sample asks for (else the stamp's), any other one `other`'s file.
OpenFileChooser sampleFileChooser(OpenFileChooser other);
// The add-ink dialog's picture: the sample photo the current step asks for.
PickFileChooser samplePictureChooser();

// A capture channel whose link is one the hosted server would give, so the
// phone panel shows its code as it does online.
std::shared_ptr<CaptureRepository> sampleCaptures();

// The window with the add-ink dialog over it: "ink:sources:KIND" (the sources
// for "stamp", "signature" or "both"), "ink:phone" (the phone's code),
// "ink:draw" (a signature being drawn), "ink:preview" (a stamp from a file,
// paper removed), "ink:paper" (the same with its paper kept) or "ink:both" (a
// sheet split in two). A null image for another name.
QImage inkDialogPicture(QWidget& window, ProviderContainer& container, const QString& which);

}  // namespace vt
