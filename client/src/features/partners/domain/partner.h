#pragma once

#include <QString>
#include <optional>

namespace vt {

// Stored by its name.
enum class PartnerKind { customer, supplier, both };

QString toName(PartnerKind kind);
std::optional<PartnerKind> partnerKindFromName(const QString& name);

// A customer or supplier of one company. Texts are never null: an absent
// value is the empty text.
struct Partner {
  QString id{};
  QString companyId{};
  QString name{};
  PartnerKind kind = PartnerKind::both;
  // The business registry's unique identification number (NUI).
  QString nui{};
  QString fiscalNumber{};
  QString vatNumber{};
  QString address{};
  QString city{};
  QString country = QStringLiteral("Kosovë");
  QString email{};
  QString phone{};
  // Days of credit granted or received.
  int paymentTermDays = 30;
  // A private person without NUI.
  bool isIndividual = false;
  // Hidden from the partners list and the partner picker.
  bool isArchived = false;
  // What a buyer of a company selling weapons showed: personal ID number,
  // licence number and the documents presented.
  QString idNumber{};
  QString licenseNumber{};
  QString documentNote{};

  // A partner of kind `both` is either.
  bool isCustomer() const { return kind != PartnerKind::supplier; }
  bool isSupplier() const { return kind != PartnerKind::customer; }

  bool operator==(const Partner&) const = default;
};

}  // namespace vt
