// Starts the program offscreen again and again, each time until it has drawn
// its first frame and quit (VANTOREL_EXIT_AFTER_FIRST_FRAME), and reports the
// median, fastest and slowest wall time. Each run gets a fresh preferences
// folder, as on a first start.
//   startup_bench [runs] [program]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_measure.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  const int runs = arguments.size() > 1 ? arguments[1].toInt() : 15;
  const QString program = arguments.size() > 2 ? arguments[2] : QStringLiteral(VANTOREL_PROGRAM);
  if (runs <= 0) {
    std::fprintf(stderr, "usage: startup_bench [runs] [program]\n");
    return 2;
  }

  std::vector<double> times;
  // One run first that is not counted: it brings the files into the cache.
  for (int i = 0; i <= runs; ++i) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VANTOREL_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
      std::fprintf(stderr, "run %d failed: %s\n", i, qPrintable(process.errorString()));
      return 1;
    }
    if (i > 0) times.push_back(clock.nsecsElapsed() / 1e6);
  }
  const double median = vt::bench::median(times);
  std::sort(times.begin(), times.end());
  std::printf("start-up to first frame over %d runs: median %.1f ms, fastest %.1f ms, slowest %.1f ms\n", runs, median,
              times.front(), times.back());
  return 0;
}
