/*
 * Opens the documents page over a container wired to the fixture's members, and stores documents
 * for it to show. documents_ serves as the repository, picks_ as the files chosen, and opened_
 * collects the addresses the page opens.
 */
#include "features/documents/presentation/documents_screen_fixture.h"

namespace vt {

void DocumentsScreenTest::open(int width, int height) {
  // The chooser looks at picks_ when it is asked, so a test may set it after open().
  std::vector<Override> overrides{
         invoicesStreamProvider.overrideWithValue(invoices_),
         demoDayProvider.overrideWithValue(std::nullopt),
         documentsRepositoryProvider.overrideWithValue(std::static_pointer_cast<DocumentsRepository>(documents_)),
         openFilesChooserProvider.overrideWithValue(
             OpenFilesChooser([this](QWidget*, const QString&) { return Future<QList<PickedFile>>::value(picks_); })),
         externalOpenerProvider.overrideWithValue(ExternalOpener([this](const QUrl& url) {
           opened_ << url;
           return true;
         }))};
  // The container must exist and have its company selected before the screen is built on it.
  start({test::company(QStringLiteral("c1"), QStringLiteral("Drita"))}, std::move(overrides));
  waitFor(container->notifier(selectedCompanyIdProvider).select(QStringLiteral("c1")));
  screen_ = std::make_unique<DocumentsScreen>(*container);
  log_ = std::make_unique<SnackBarLog>(screen_.get());
  screen_->resize(width, height);
  screen_->show();
  settleLong();
}

BusinessDocument DocumentsScreenTest::stored(const QString& name, const QString& folder, const QString& note) {
  BusinessDocument document = waitFor(documents_->upload(
      {.bytes = "abc", .companyId = "c1", .folder = folder, .name = name, .mime = mimeOfName(name)}));
  if (!note.isEmpty()) {
    // The upload takes no note, so a note needs a second write, which fails while failUpdates is
    // set.
    document.note = note;
    waitFor(documents_->update(document));
  }
  return document;
}

}  // namespace vt
