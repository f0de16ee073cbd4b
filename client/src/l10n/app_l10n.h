#pragma once

#include <QString>
#include <memory>

namespace vt {

// The three languages of the interface.
enum class AppLanguage { en, sq, sr };

// The shared texts of the active language. One implementation per language;
// each returns its language's constant for every text.
class AppL10n {
 public:
  explicit AppL10n(QString localeName) : localeName_(std::move(localeName)) {}
  virtual ~AppL10n() = default;

  // "en", "sq" or "sr": the locale the texts serve.
  const QString& localeName() const { return localeName_; }
  virtual AppLanguage language() const = 0;

  // The texts themselves are added here as pure virtual functions, one per
  // key, and implemented by AppL10nEn, AppL10nSq and AppL10nSr.

 private:
  QString localeName_;
};

class AppL10nEn : public AppL10n {
 public:
  AppL10nEn() : AppL10n(QStringLiteral("en")) {}
  AppLanguage language() const override { return AppLanguage::en; }
};

class AppL10nSq : public AppL10n {
 public:
  AppL10nSq() : AppL10n(QStringLiteral("sq")) {}
  AppLanguage language() const override { return AppLanguage::sq; }
};

class AppL10nSr : public AppL10n {
 public:
  AppL10nSr() : AppL10n(QStringLiteral("sr")) {}
  AppLanguage language() const override { return AppLanguage::sr; }
};

// The implementation for a language code; any code but "en", "sq" and "sr"
// throws std::invalid_argument naming it.
std::shared_ptr<const AppL10n> lookupAppL10n(const QString& languageCode);

}  // namespace vt
