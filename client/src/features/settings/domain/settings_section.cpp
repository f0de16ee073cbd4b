/*
 * Decides which settings sections a user gets and in what order, and gives each section a
 * translated title and a fixed name. The role enters only through `isOwner`; titles and names
 * depend on the section alone. A new section needs a case in both switches and a place in at least
 * one of the lists, or it stays out of sight.
 */
#include "features/settings/domain/settings_section.h"

#include "platform/l10n/inline_text.h"

namespace vt {

QList<SettingsSection> settingsSectionsFor(bool isOwner) {
  using enum SettingsSection;
  // The order here is the order returned, and the first entry has to agree with
  // firstSettingsSection.
  if (isOwner) return {company, stamp, email, preferences, account, device};
  return {office, company, stamp, banks, email, preferences, account, device};
}

SettingsSection firstSettingsSection(bool isOwner) {
  return isOwner ? SettingsSection::company : SettingsSection::office;
}

QString settingsSectionTitle(SettingsSection section, const AppL10n& l10n) {
  switch (section) {
    case SettingsSection::office:
      // The texts are given in English, Albanian and Serbian, in that order.
      return tr3(l10n, QStringLiteral("Office"), QStringLiteral("Zyra"), QStringLiteral("Kancelarija"));
    case SettingsSection::company:
      return tr3(l10n, QStringLiteral("Company"), QStringLiteral("Kompania"), QStringLiteral("Kompanija"));
    case SettingsSection::stamp:
      return tr3(l10n, QStringLiteral("Stamp & signature"), QStringLiteral("Vula & Nënshkrimi"),
                 QStringLiteral("Pečat i potpis"));
    case SettingsSection::banks:
      return tr3(l10n, QStringLiteral("Banks"), QStringLiteral("Bankat"), QStringLiteral("Banke"));
    case SettingsSection::email:
      // The same word serves all three languages, so no choice is made.
      return QStringLiteral("Email");
    case SettingsSection::preferences:
      return tr3(l10n, QStringLiteral("Preferences"), QStringLiteral("Preferencat"), QStringLiteral("Podešavanja"));
    case SettingsSection::account:
      return tr3(l10n, QStringLiteral("Account"), QStringLiteral("Llogaria"), QStringLiteral("Nalog"));
    case SettingsSection::device:
      return tr3(l10n, QStringLiteral("This device"), QStringLiteral("Kjo pajisje"), QStringLiteral("Ovaj uređaj"));
  }
  // Every section returns above; an empty title is left for a value outside the enum.
  return {};
}

// Takes no language, unlike the title, so the names stay the same when the user switches it.
QString toName(SettingsSection section) {
  switch (section) {
    case SettingsSection::office:
      return QStringLiteral("office");
    case SettingsSection::company:
      return QStringLiteral("company");
    case SettingsSection::stamp:
      return QStringLiteral("stamp");
    case SettingsSection::banks:
      return QStringLiteral("banks");
    case SettingsSection::email:
      return QStringLiteral("email");
    case SettingsSection::preferences:
      return QStringLiteral("preferences");
    case SettingsSection::account:
      return QStringLiteral("account");
    case SettingsSection::device:
      return QStringLiteral("device");
  }
  return {};
}

}  // namespace vt
