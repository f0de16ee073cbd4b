#pragma once

#include <QList>
#include <QString>

namespace vt {

class AppL10n;

// The sections of the settings page, in the order listed.
enum class SettingsSection { office, company, stamp, banks, email, preferences, account, device };

// The sections a user sees: an owner works inside one company and has no
// office or bank list.
QList<SettingsSection> settingsSectionsFor(bool isOwner);
// The section the page opens on.
SettingsSection firstSettingsSection(bool isOwner);
QString settingsSectionTitle(SettingsSection section, const AppL10n& l10n);
// The name used for the section's widgets and in the screenshot tool.
QString toName(SettingsSection section);

}  // namespace vt
