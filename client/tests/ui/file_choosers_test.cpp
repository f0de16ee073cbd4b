#include "ui/file_choosers.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/utils/xlsx.h"
#include "ui/pick_table.h"

namespace vt {
namespace {

// Waits for the open dialog over `window` and picks `path` in it as a user
// does: its name put into the dialog's file name field, then Open.
void pickInTheOpenDialog(QWidget& window, const QString& path) {
  QFileDialog* dialog = nullptr;
  runEventsUntil([&] {
    dialog = window.findChild<QFileDialog*>();
    return dialog != nullptr && dialog->isVisible();
  }, std::chrono::seconds(5));
  ASSERT_NE(dialog, nullptr);
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  ASSERT_TRUE(name && buttons) << "the dialog is Qt's own";
  name->setText(path);
  QPushButton* open = buttons->button(QDialogButtonBox::Open);
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(open->isEnabled());
  QTest::mouseClick(open, Qt::LeftButton);
}

class FileChoosersTest : public testing::Test {
 protected:
  void SetUp() override {
    window.resize(900, 700);
    window.show();
  }

  QString saved(const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  QTemporaryDir folder;
  ProviderContainer container{{appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>())}};
  QWidget window;
};

// The program's own open dialog, not a stand-in: the file picked comes back
// with its name and bytes, read after the dialog has gone.
TEST_F(FileChoosersTest, TheOpenDialogGivesThePickedFilesNameAndBytes) {
  const QByteArray csv = "Emri;Qyteti\nDrita;Prishtinë\n";
  const QString path = saved(QStringLiteral("klientet.csv"), csv);
  Future<std::optional<ChosenFile>> chosen =
      container.read(openFileChooserProvider)(&window, QStringLiteral("*.xlsx *.csv *.txt"));
  pickInTheOpenDialog(window, path);
  const std::optional<ChosenFile> file = waitFor(chosen);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->name, "klientet.csv");
  EXPECT_EQ(file->bytes, csv);
}

// A workbook picked in the dialog is read as a workbook: by its name.
TEST_F(FileChoosersTest, ATablePickedInTheOpenDialogIsReadByItsName) {
  const QString path = saved(QStringLiteral("artikujt.xlsx"),
                             buildXlsx({XlsxSheet{.name = "Artikujt", .rows = {{"Emri", "Çmimi"}, {"Kafe", 1.2}}}}));
  Future<std::optional<ImportedTable>> picked = pickTable(&window, container);
  pickInTheOpenDialog(window, path);
  const std::optional<ImportedTable> table = waitFor(picked);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->headers, (QStringList{"Emri", "Çmimi"}));
  EXPECT_EQ(table->rows, (QList<QStringList>{{"Kafe", "1.2"}}));
}

}  // namespace
}  // namespace vt
