#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/utils/xlsx.h"

namespace vt {

// The tests that open our workbooks in the spreadsheet program: a folder of
// their own, the program, and a workbook saved again by it and read back.
class OfficeRoundTrip : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    soffice_ = QStandardPaths::findExecutable("soffice");
    ASSERT_FALSE(soffice_.isEmpty()) << "soffice not found: run scripts/setup, or leave out -LE external";
  }

  // The bytes written to "<name>.xlsx" in the folder; its path.
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = folder_.filePath(name + ".xlsx");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // The workbook at `input` saved again by the spreadsheet program, read back.
  // A first start of the program in a new profile now and then ends without
  // converting: it is tried once more in another profile.
  QList<XlsxRows> roundTrip(const QString& input) {
    for (int attempt = 1; attempt <= 2; ++attempt) {
      QProcess office;
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      environment.insert("HOME", folder_.filePath("home"));
      environment.insert("LC_ALL", "C.UTF-8");
      office.setProcessEnvironment(environment);
      office.setProcessChannelMode(QProcess::MergedChannels);
      const QString profile = folder_.filePath("profile-" + QString::number(attempt));
      office.start(soffice_, {"--headless", "--norestore", "--nolockcheck",
                              "-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(), "--convert-to",
                              "xlsx", "--outdir", folder_.filePath("saved"), input});
      EXPECT_TRUE(office.waitForFinished(300000));
      if (office.exitStatus() == QProcess::NormalExit && office.exitCode() == 0) break;
    }
    QFile saved(folder_.filePath("saved/" + QFileInfo(input).fileName()));
    EXPECT_TRUE(saved.open(QIODevice::ReadOnly)) << "not saved again";
    return readXlsxSheets(saved.readAll());
  }
  QList<XlsxRows> roundTrip(const QString& name, const QByteArray& bytes) { return roundTrip(write(name, bytes)); }

  QTemporaryDir folder_;
  QString soffice_;
};

}  // namespace vt
