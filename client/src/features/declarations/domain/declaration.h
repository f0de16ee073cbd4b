#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace vt {

// The seven tax forms, in the order the screens list them.
enum class DeclarationType { wm, wr, tv, il, ql, cd, pd };

inline constexpr DeclarationType kDeclarationTypes[] = {DeclarationType::wm, DeclarationType::wr, DeclarationType::tv,
                                                        DeclarationType::il, DeclarationType::ql, DeclarationType::cd,
                                                        DeclarationType::pd};

// The form's code ("WM" … "PD"), which is what is stored and shown.
QString codeOf(DeclarationType type);
// The type of exactly this code (case matters), else none.
std::optional<DeclarationType> fromCode(const QString& code);

// Stored by name.
enum class DeclarationStatus { draft, submitted };

QString toName(DeclarationStatus status);
std::optional<DeclarationStatus> declarationStatusFromName(const QString& name);

// A prepared declaration of one company, form and period. Its identifier is
// made of the three, so preparing the same one again replaces it.
struct Declaration {
  QString id{};
  QString companyId{};
  QString companyName{};
  DeclarationType type = DeclarationType::tv;
  // A month (2025-03), quarter (2025-T2) or year (2025) key, by the form.
  QString period{};
  // Box label to amount, in the order the boxes were set.
  QList<std::pair<QString, double>> boxes{};
  double total = 0;
  DeclarationStatus status = DeclarationStatus::draft;
  QString note{};
  std::optional<QDateTime> createdAt{};
  std::optional<QDateTime> submittedAt{};

  static QString idFor(const QString& companyId, DeclarationType type, const QString& period);

  // Every field but the status and the submission time, which becomes none
  // when `clearSubmitted`, else `submittedAt`.
  Declaration copyWith(DeclarationStatus newStatus, std::optional<QDateTime> newSubmittedAt = std::nullopt,
                       bool clearSubmitted = false) const;

  bool operator==(const Declaration&) const = default;
};

}  // namespace vt
