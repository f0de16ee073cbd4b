#include "document_samples.h"

#include <QBuffer>
#include <QDateTime>
#include <QPainter>
#include <QMenu>
#include <QPdfWriter>

#include "features/companies/data/selected_company.h"
#include "features/documents/data/documents_repository.h"
#include "features/documents/data/local_documents_repository.h"
#include "features/documents/presentation/document_file_list.h"
#include "platform/async/wait_for.h"

namespace vt {

namespace {

// A one-page PDF with a title and a few lines.
QByteArray samplePdf(const QString& title, const QStringList& lines) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(72);
  QPainter painter(&writer);
  painter.setFont(QFont(QStringLiteral("Inter"), 18));
  painter.drawText(QPointF(48, 72), title);
  painter.setFont(QFont(QStringLiteral("Inter"), 11));
  for (int i = 0; i < lines.size(); ++i) painter.drawText(QPointF(48, 110 + 18 * i), lines[i]);
  painter.end();
  return bytes;
}

QByteArray statementCsv() {
  return QStringLiteral("Data;Përshkrimi;Debit;Kredit;Gjendja\n"
                        "03.03.2025;Pagesë nga Arbëria Trade;0;1180,00;5180,00\n"
                        "05.03.2025;Qiraja e marsit;450,00;0;4730,00\n")
      .toUtf8();
}

}  // namespace

void addSampleDocuments(ProviderContainer& container) {
  // The selected company follows once the companies are known; the list is
  // read again when the user shown has just been set.
  runEventsUntil(
      [&container] {
        container.flush();
        return container.read(selectedCompanyIdProvider).has_value();
      },
      std::chrono::seconds(10));
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  if (!companyId) return;
  const auto repository = container.read(documentsRepositoryProvider);
  waitFor(repository->addFolder(DocumentFolder{.id = QStringLiteral("sample-folder"),
                                               .companyId = *companyId,
                                               .key = QStringLiteral("kontrata"),
                                               .title = QStringLiteral("Kontrata"),
                                               .sort = 106}));
  struct Sample {
    QString folder;
    QString name;
    QByteArray bytes;
    QString note;
  };
  const QList<Sample> samples{
      {QStringLiteral("shitje"), QStringLiteral("Faturë shitje 2025-014.pdf"),
       samplePdf(QStringLiteral("Faturë 2025-014"), {QStringLiteral("Arbëria Trade SH.P.K."), QStringLiteral("1.180,00 €")}),
       QString()},
      {QStringLiteral("tjera"), QStringLiteral("Ekstrakti mars 2025.csv"), statementCsv(),
       QStringLiteral("Banka Kombëtare Tregtare")},
      {QStringLiteral("kontrata"), QStringLiteral("Kontrata e qirasë.pdf"),
       samplePdf(QStringLiteral("Kontrata e qirasë"), {QStringLiteral("Lokali në Prishtinë, 450 € në muaj")}),
       QStringLiteral("Skadon në dhjetor")},
  };
  for (const Sample& sample : samples) {
    BusinessDocument stored = waitFor(repository->upload(DocumentUpload{.bytes = sample.bytes,
                                                                        .companyId = *companyId,
                                                                        .folder = sample.folder,
                                                                        .name = sample.name,
                                                                        .mime = mimeOfName(sample.name),
                                                                        .uploadedBy = QStringLiteral("demo"),
                                                                        .uploadedByName = QStringLiteral("Arta Krasniqi")}));
    if (!sample.note.isEmpty()) waitFor(repository->update(stored.copyWith(std::nullopt, std::nullopt, sample.note)));
  }
}

namespace {

class PausingDocuments : public LocalDocumentsRepository {
 public:
  Future<BusinessDocument> upload(DocumentUpload file) override {
    if (passing == 0) return waiting_.future();
    if (passing > 0) --passing;
    return LocalDocumentsRepository::upload(std::move(file));
  }
  // Uploads that still go through; -1: all of them.
  int passing = -1;

 private:
  Completer<BusinessDocument> waiting_;
};

}  // namespace

std::shared_ptr<DocumentsRepository> pausingDocuments() { return std::make_shared<PausingDocuments>(); }

void holdUploads(const std::shared_ptr<DocumentsRepository>& repository) {
  if (auto* pausing = dynamic_cast<PausingDocuments*>(repository.get())) pausing->passing = 1;
}

bool runFileAction(QWidget& window, const QString& action) {
  DocumentFileList* list = nullptr;
  for (DocumentFileList* each : window.findChildren<DocumentFileList*>(QStringLiteral("fileList")))
    if (each->isVisible() && each->rows().rowCount() > 0) list = each;
  if (!list) return false;
  QMenu* menu = list->showMenu(0);
  QAction* entry = menu ? menu->findChild<QAction*>(action) : nullptr;
  if (!entry) return false;
  menu->close();
  entry->trigger();
  return true;
}

OpenFilesChooser sampleFilesChooser() {
  return [](QWidget*, const QString& nameFilter) {
    const auto file = [](const QString& name, const QByteArray& bytes) {
      return PickedFile{name, bytes.size(), [bytes] { return bytes; }};
    };
    // A dialog for photos and PDFs alone gets two invoices.
    if (!nameFilter.isEmpty() && !nameFilter.contains(QLatin1String("csv")))
      return Future<QList<PickedFile>>::value({
          file(QStringLiteral("Fatura 118.pdf"), samplePdf(QStringLiteral("Fatura 118"), {})),
          file(QStringLiteral("foto-fature.jpg"), QByteArray("\xff\xd8\xff\xe0", 4)),
      });
    return Future<QList<PickedFile>>::value({
        file(QStringLiteral("artikujt.csv"), QStringLiteral("Emri;Kodi;Çmimi\nKafe;K1;2,50\nSheqer;S1;1,20\n").toUtf8()),
        file(QStringLiteral("libri-i-blerjes-2025-03.csv"),
             QStringLiteral("Data;Numri i faturës;Emri i shitësit;Vlera totale\n03.03.2025;F-1;Alfa;118,00\n").toUtf8()),
        file(QStringLiteral("Fatura 118.pdf"), samplePdf(QStringLiteral("Fatura 118"), {})),
        file(QStringLiteral("foto-fature.jpg"), QByteArray("\xff\xd8\xff\xe0", 4)),
        file(QStringLiteral("lista.csv"), QByteArray("a;b\n1;2\n")),
    });
  };
}

}  // namespace vt
