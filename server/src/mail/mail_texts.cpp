#include "mail/mail_texts.h"

namespace vts {

Mail signupCodeMail(const std::string& to, const std::string& code, const std::string& userId) {
  return {.kind = "signup_code",
          .to = to,
          .subject = "Vantorel: " + code,
          .text = "Kodi juaj i konfirmimit: " + code + "\n"
                  "Your confirmation code: " + code + "\n"
                  "Vaš kod za potvrdu: " + code + "\n\n"
                  "Nëse nuk jeni regjistruar ju, injoroni këtë mesazh.\n"
                  "If you did not sign up, ignore this message.\n"
                  "Ako se niste vi registrovali, zanemarite ovu poruku.\n",
          .userId = userId};
}

Mail recoveryMail(const std::string& to, const std::string& link, const std::string& userId) {
  return {.kind = "recovery",
          .to = to,
          .subject = "Vantorel: fjalëkalimi / password / lozinka",
          .text = "Për të vendosur një fjalëkalim të ri, hapni:\n"
                  "To set a new password, open:\n"
                  "Da postavite novu lozinku, otvorite:\n\n" +
                  link +
                  "\n\n"
                  "Nëse nuk e keni kërkuar ju, injoroni këtë mesazh.\n"
                  "If you did not ask for it, ignore this message.\n"
                  "Ako to niste tražili vi, zanemarite ovu poruku.\n",
          .userId = userId};
}

Mail emailChangeMail(const std::string& to, const std::string& link, const std::string& userId) {
  return {.kind = "email_change",
          .to = to,
          .subject = "Vantorel: konfirmoni emailin / confirm your email / potvrdite email",
          .text = "Për ta bërë këtë adresë adresën tuaj të hyrjes, hapni:\n"
                  "To make this address the one you sign in with, open:\n"
                  "Da ova adresa postane adresa za prijavu, otvorite:\n\n" +
                  link + "\n",
          .userId = userId};
}

Mail emailChangeNoticeMail(const std::string& to, const std::string& newEmail, const std::string& undoLink,
                           const std::string& userId) {
  return {.kind = "email_change_notice",
          .to = to,
          .subject = "Vantorel: adresa e llogarisë po ndryshon / your account's address is changing / adresa naloga "
                     "se menja",
          .text = "Dikush kërkoi që llogaria juaj të hyjë me " + newEmail +
                  ". Nëse nuk ishit ju, hapni lidhjen më poshtë: adresa juaj kthehet dhe të gjithë dalin nga "
                  "llogaria.\n"
                  "Someone asked for your account to sign in with " + newEmail +
                  ". If it was not you, open the link below: your address comes back and everybody is signed "
                  "out.\n"
                  "Neko je zatražio da se vaš nalog prijavljuje sa " + newEmail +
                  ". Ako to niste bili vi, otvorite vezu ispod: vaša adresa se vraća i svi se odjavljuju.\n\n" +
                  undoLink + "\n",
          .userId = userId};
}

Mail welcomeMail(const std::string& to, const std::string& name, const std::string& userId) {
  const std::string greeting = name.empty() ? "" : " " + name;
  return {.kind = "welcome",
          .to = to,
          .subject = "Mirë se vini në Vantorel / Welcome to Vantorel / Dobrodošli u Vantorel",
          .text = "Mirë se vini" + greeting + "! Llogaria juaj është gati.\n"
                  "Welcome" + greeting + "! Your account is ready.\n"
                  "Dobrodošli" + greeting + "! Vaš nalog je spreman.\n",
          .userId = userId};
}

}  // namespace vts
