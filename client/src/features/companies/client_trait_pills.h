#pragma once

#include <QWidget>

#include "features/companies/data/client_profile.h"
#include "platform/l10n/app_l10n.h"
#include "ui/app_pill.h"

namespace vt {

class FlowLayout;

// What kind of client a company is, one pill per trait of its profile in
// the profile's order, each in its tone with its icon; they wrap, closer
// together when dense (list rows and client cards). No traits take no room.
class ClientTraitPills : public QWidget {
  Q_OBJECT

 public:
  explicit ClientTraitPills(bool dense, QWidget* parent = nullptr);

  void setProfile(const ClientProfile& profile, const AppL10n& l10n);

  static PillTone toneOf(ClientTrait trait);
  static AppIcon iconOf(ClientTrait trait);

 private:
  FlowLayout* flow_ = nullptr;
};

}  // namespace vt
