#include "ink_samples.h"
#include "page_scrim.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include "features/companies/data/companies_repository.h"
#include "features/demo/domain/demo_seed.h"
#include "features/settings/add_ink_dialog.h"
#include "features/settings/data/capture_repository.h"
#include "features/settings/domain/ink_image.h"
#include "features/settings/presentation/signature_pad.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/state/state.h"

namespace vt {

namespace {

constexpr QSize kPhoto{1600, 1200};

// The photo the ink dialog sample hands to the file chooser next.
QByteArray& nextPicture() {
  static QByteArray picture;
  return picture;
}

QByteArray jpeg(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 90);
  return bytes;
}

// Evenly lit paper, a little warm, with grain; always the same.
QImage paper(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QRandomGenerator grain(7);
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const int noise = int(grain.bounded(7)) - 3;
      const int level = std::clamp(244 + noise, 0, 255);
      line[x] = qRgb(level, std::max(level - 2, 0), std::max(level - 8, 0));
    }
  }
  return image;
}

// A round stamp: two rings, the name round the edge between stars, the
// number in the middle; slightly turned, as stamps are.
void drawStamp(QPainter& painter, QPointF centre, double radius) {
  const QColor ink(38, 62, 168, 225);
  painter.save();
  painter.translate(centre);
  painter.rotate(-8);
  painter.setPen(QPen(ink, radius * 0.045));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPointF(0, 0), radius, radius);
  painter.setPen(QPen(ink, radius * 0.02));
  painter.drawEllipse(QPointF(0, 0), radius * 0.68, radius * 0.68);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  font.setPixelSize(int(radius * 0.16));
  painter.setFont(font);
  painter.setPen(ink);
  const QString around = QStringLiteral("DEMO TRADE SH.P.K. \u2605 PRISHTIN\u00cb \u2605 ");
  const double step = 360.0 / around.size();
  for (int i = 0; i < around.size(); ++i) {
    painter.save();
    painter.rotate(i * step);
    painter.drawText(QRectF(-radius * 0.12, -radius * 0.95, radius * 0.24, radius * 0.24), Qt::AlignCenter,
                     around.mid(i, 1));
    painter.restore();
  }
  font.setPixelSize(int(radius * 0.13));
  painter.setFont(font);
  painter.drawText(QRectF(-radius * 0.6, -radius * 0.36, radius * 1.2, radius * 0.3), Qt::AlignCenter,
                   QStringLiteral("NUI"));
  font.setPixelSize(int(radius * 0.15));
  painter.setFont(font);
  painter.drawText(QRectF(-radius * 0.62, -radius * 0.08, radius * 1.24, radius * 0.3), Qt::AlignCenter,
                   QStringLiteral("811234567"));
  painter.restore();
}

// A quick signature in a ballpoint's blue-black: a looped capital, a run of
// small waves and a stroke under it.
void drawSignature(QPainter& painter, QRectF box) {
  const auto at = [&](double x, double y) { return QPointF(box.left() + x * box.width(), box.top() + y * box.height()); };
  QPainterPath name;
  name.moveTo(at(0.04, 0.70));
  name.cubicTo(at(0.10, 0.05), at(0.22, 0.00), at(0.18, 0.55));
  name.cubicTo(at(0.15, 0.95), at(0.05, 0.75), at(0.20, 0.50));
  for (int i = 0; i < 7; ++i) {
    const double x = 0.22 + i * 0.085;
    name.cubicTo(at(x + 0.02, 0.25), at(x + 0.05, 0.25), at(x + 0.05, 0.62));
    name.cubicTo(at(x + 0.06, 0.75), at(x + 0.08, 0.70), at(x + 0.085, 0.52));
  }
  name.cubicTo(at(0.86, 0.30), at(0.92, 0.30), at(0.95, 0.40));
  QPainterPath under;
  under.moveTo(at(0.12, 0.92));
  under.cubicTo(at(0.40, 0.80), at(0.70, 0.86), at(0.98, 0.76));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(28, 32, 70), box.height() * 0.035, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(name);
  painter.drawPath(under);
  painter.restore();
}

// A capture that never receives a photo, under a fixed token.
class SampleCaptures : public CaptureRepository {
 public:
  Future<QString> start(QString) override { return Future<QString>::value(QStringLiteral("Kq7mZt4RwX9pLc")); }
  std::optional<QUrl> link(const QString& token, const QString& kind) const override {
    return captureLink(QStringLiteral("https://app.vantorel.example"), token, kind);
  }
  Stream<QByteArray> watch(QString) override { return photos_.stream(); }
  Future<void> finish(QString) override { return Future<void>::value(); }

 private:
  StreamController<QByteArray> photos_{{.broadcast = true}};
};

void click(QWidget& dialog, const char* name) {
  if (auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name))) button->click();
}

void settle(int milliseconds) {
  runEventsUntil([] { return false; }, std::chrono::milliseconds(milliseconds));
}

// A signature drawn on the pad as the mouse would, stroke by stroke.
void drawOnPad(SignaturePad& pad) {
  const QRectF box(QPointF(40, 30), QSizeF(pad.width() - 120, pad.height() - 60));
  QPainterPath path;
  path.moveTo(box.left(), box.top() + box.height() * 0.8);
  path.cubicTo(box.left() + box.width() * 0.08, box.top(), box.left() + box.width() * 0.2, box.top(),
               box.left() + box.width() * 0.16, box.top() + box.height() * 0.6);
  for (int i = 0; i < 6; ++i) {
    const double x = box.left() + box.width() * (0.2 + i * 0.1);
    path.cubicTo(x + box.width() * 0.03, box.top() + box.height() * 0.2, x + box.width() * 0.06,
                 box.top() + box.height() * 0.2, x + box.width() * 0.06, box.top() + box.height() * 0.65);
    path.quadTo(x + box.width() * 0.08, box.top() + box.height() * 0.8, x + box.width() * 0.1,
                box.top() + box.height() * 0.5);
  }
  QPainterPath under;
  under.moveTo(box.left() + box.width() * 0.1, box.bottom());
  under.cubicTo(box.left() + box.width() * 0.4, box.bottom() - box.height() * 0.15, box.left() + box.width() * 0.7,
                box.bottom() - box.height() * 0.05, box.right(), box.bottom() - box.height() * 0.2);
  for (const QPainterPath& stroke : {path, under}) {
    const auto send = [&](QEvent::Type type, QPointF point, Qt::MouseButton button) {
      QMouseEvent event(type, point, pad.mapToGlobal(point), button, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&pad, &event);
    };
    send(QEvent::MouseButtonPress, stroke.pointAtPercent(0), Qt::LeftButton);
    for (int i = 1; i <= 120; ++i) send(QEvent::MouseMove, stroke.pointAtPercent(i / 120.0), Qt::NoButton);
    send(QEvent::MouseButtonRelease, stroke.pointAtPercent(1), Qt::LeftButton);
  }
}

}  // namespace

QByteArray sampleStampPhoto() {
  QImage image = paper(kPhoto);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  drawStamp(painter, QPointF(kPhoto.width() * 0.5, kPhoto.height() * 0.52), 380);
  painter.end();
  return jpeg(image);
}

QByteArray sampleSignaturePhoto() {
  QImage image = paper(kPhoto);
  QPainter painter(&image);
  drawSignature(painter, QRectF(260, 420, 1080, 380));
  painter.end();
  return jpeg(image);
}

QByteArray sampleSheetPhoto() {
  const QSize size(2400, 1200);
  QImage image = paper(size);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  drawSignature(painter, QRectF(160, 420, 960, 340));
  drawStamp(painter, QPointF(1800, 600), 360);
  painter.end();
  return jpeg(image);
}

void addSampleInk(ProviderContainer& container, const QString& route) {
  auto repository = container.read(companiesRepositoryProvider);
  const QList<Company> companies = waitFor(firstValue(repository->watch(demoFirmId)));
  if (companies.isEmpty()) return;
  Company chosen = companies.first();
  for (const Company& company : companies)
    if (route.split(QLatin1Char('/')).contains(company.id)) chosen = company;
  const auto base64 = [](const QByteArray& png) { return QString::fromLatin1(png.toBase64()); };
  waitFor(repository->upsert(
      chosen.copyWith({.stampBase64 = base64(InkImage::clean(sampleStampPhoto(), true)),
                       .signatureBase64 = base64(InkImage::clean(sampleSignaturePhoto(), false))})));
}

OpenFileChooser sampleFileChooser(OpenFileChooser other) {
  return [other = std::move(other)](QWidget* context, const QString& filter) {
    if (filter.contains(QLatin1String("*.png"))) {
      const QByteArray photo = nextPicture().isEmpty() ? sampleStampPhoto() : nextPicture();
      return Future<std::optional<ChosenFile>>::value(ChosenFile{.name = QStringLiteral("foto.jpg"), .bytes = photo});
    }
    return other(context, filter);
  };
}

PickFileChooser samplePictureChooser() {
  return [](QWidget*, const QString&) {
    const QByteArray photo = nextPicture().isEmpty() ? sampleStampPhoto() : nextPicture();
    return Future<std::optional<PickedFile>>::value(
        PickedFile{.name = QStringLiteral("foto.jpg"), .size = photo.size(), .read = [photo] { return photo; }});
  };
}

std::shared_ptr<CaptureRepository> sampleCaptures() { return std::make_shared<SampleCaptures>(); }

QImage inkDialogPicture(QWidget& window, ProviderContainer& container, const QString& which) {
  const QStringList parts = which.split(QLatin1Char(':'));
  if (parts.size() < 2 || parts[0] != QLatin1String("ink")) return {};
  const QString step = parts[1];
  InkKind kind = InkKind::stamp;
  if (step == QLatin1String("sources")) {
    const std::optional<InkKind> named = inkKindFromName(parts.value(2));
    if (!named) return {};
    kind = *named;
  } else if (step == QLatin1String("draw")) {
    kind = InkKind::signature;
  } else if (step == QLatin1String("both")) {
    kind = InkKind::both;
  } else if (!QStringList({"phone", "preview", "paper"}).contains(step)) {
    return {};
  }
  auto* dialog = new AddInkDialog(container, kind, &window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
  settle(200);
  const auto reaches = [&](AddInkDialog::Step wanted) {
    return runEventsUntil([&] { return dialog->step() == wanted; }, std::chrono::seconds(30));
  };
  if (step == QLatin1String("phone")) {
    click(*dialog, "sourcePhone");
    settle(300);
  } else if (step == QLatin1String("draw")) {
    click(*dialog, "sourceDraw");
    settle(200);
    auto* pad = dialog->findChild<SignaturePad*>(QStringLiteral("signaturePad"));
    if (!pad) return {};
    drawOnPad(*pad);
    settle(200);
  } else if (step != QLatin1String("sources")) {
    nextPicture() = kind == InkKind::both ? sampleSheetPhoto() : sampleStampPhoto();
    click(*dialog, "sourceUpload");
    if (!reaches(AddInkDialog::Step::preview)) return {};
    if (step == QLatin1String("paper")) {
      if (auto* toggle = dialog->findChild<QWidget*>(QStringLiteral("paperSwitch"))->findChild<QAbstractButton*>())
        toggle->click();
      if (!runEventsUntil([&] { return dialog->step() == AddInkDialog::Step::preview && !dialog->removesPaper(); },
                          std::chrono::seconds(30)))
        return {};
    }
    settle(300);
  }
  QImage picture = window.grab().toImage();
  QPainter painter(&picture);
  dimUnderDialog(painter, picture, window, QColor(0, 0, 0, 110));
  painter.drawImage(QPoint((window.width() - dialog->width()) / 2, (window.height() - dialog->height()) / 2),
                    dialog->grab().toImage());
  return picture;
}

}  // namespace vt
