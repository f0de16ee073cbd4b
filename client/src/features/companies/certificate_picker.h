#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/state/watcher.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vt {

class IconView;
struct ChosenFile;

// The business registry's certificate of a company as the applicant chose
// it: the file's name and its content.
struct PickedCertificate {
  QString name;
  QByteArray bytes;

  bool operator==(const PickedCertificate&) const = default;
};

// The largest certificate taken: 10 MB.
inline constexpr qsizetype kMaxCertificateBytes = 10 * 1024 * 1024;

// Why a chosen file cannot be the certificate: too large, or not a PDF or a
// photo by its extension; none when it can.
enum class CertificateRefusal { tooLarge, wrongType };
std::optional<CertificateRefusal> certificateRefusal(const QString& name, qsizetype size);

// One framed row to attach the certificate: what is chosen (or the hint),
// a way to clear it, and a button that opens the file dialog. The parent
// keeps the choice and gives it back with setCertificate.
class CertificatePicker : public QWidget {
  Q_OBJECT

 public:
  explicit CertificatePicker(ProviderContainer& container, QWidget* parent = nullptr);

  void setCertificate(const std::optional<PickedCertificate>& certificate);
  const std::optional<PickedCertificate>& certificate() const { return certificate_; }
  void setOnChanged(std::function<void(const std::optional<PickedCertificate>&)> onChanged);
  // Shows how much of the chosen file has gone to the server; none hides it.
  void setUploadProgress(std::optional<std::pair<qint64, qint64>> sentOfTotal);

 private:
  void refresh();
  void pick();
  void take(const std::optional<ChosenFile>& file);

  Watcher watcher_;
  std::optional<PickedCertificate> certificate_;
  std::function<void(const std::optional<PickedCertificate>&)> onChanged_;
  QWidget* frame_ = nullptr;
  IconView* icon_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* detail_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* choose_ = nullptr;
  QProgressBar* upload_ = nullptr;
};

}  // namespace vt
