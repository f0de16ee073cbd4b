#pragma once

#include <QString>
#include <memory>
#include <utility>

#include "platform/l10n/app_l10n_texts.h"

namespace vt {

// The three languages of the interface.
enum class AppLanguage { en, sq, sr };

// The shared texts of the active language: the plain texts are the members of
// AppL10nTexts, filled once by each language's constructor; the texts built
// from values are functions.
class AppL10n : public AppL10nTexts {
 public:
  AppL10n(QString localeName, AppL10nTexts texts)
      : AppL10nTexts(std::move(texts)), localeName_(std::move(localeName)) {}
  virtual ~AppL10n() = default;

  // "en", "sq" or "sr": the locale the texts serve; counted texts pick their
  // plural form by it.
  const QString& localeName() const { return localeName_; }
  virtual AppLanguage appLanguage() const = 0;

  // Texts built from values. n is written in plain digits.
  virtual QString minutesShort(int n) const = 0;
  // n is whole hours (minutes divided by 60).
  virtual QString hoursShort(int n) const = 0;
  virtual QString remindDays(int n) const = 0;
  virtual QString versionLabel(const QString& version) const = 0;
  virtual QString minimumWageFrom(const QString& date, const QString& amount) const = 0;

 private:
  QString localeName_;
};


// True for the language codes that have an implementation: "en", "sq", "sr".
bool isSupportedLocale(const QString& languageCode);

// The implementation for a language code; any code but "en", "sq" and "sr"
// throws std::invalid_argument naming it.
std::shared_ptr<const AppL10n> lookupAppL10n(const QString& languageCode);

}  // namespace vt

// Callers of this header use the three implementations too. Each of them
// includes this header first, so the base class is complete there.
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_sq.h"
#include "platform/l10n/app_l10n_sr.h"
