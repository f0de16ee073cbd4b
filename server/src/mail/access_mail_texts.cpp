/*
 * Builds the mails about invitations, company applications and fiscal requests as plain values;
 * nothing is sent here. Each body says the same thing in three languages, one line each, followed
 * by any link, code or note. Company names go through oneLine for the subject but stand unchanged
 * in the body.
 */
#include "mail/access_mail_texts.h"

namespace vts {

namespace {

// A name as it may stand in a subject line: line breaks become spaces.
std::string oneLine(std::string text) {
  // Replaces byte by byte, so "A\r\nB" gets two spaces and keeps its length. UTF-8 letters
  // survive, as no byte of a multibyte character equals CR or LF.
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

Mail invitationMail(const std::string& to, const std::string& companyName, const std::string& inviter,
                    const std::string& link) {
  return {.kind = "invitation",
          .to = to,
          .subject = "Vantorel: ftesë / invitation / pozivnica — " + oneLine(companyName),
          .text = inviter + " ju fton të punoni në librat e " + companyName + ".\n" +
                  inviter + " invites you to keep the books of " + companyName + ".\n" +
                  inviter + " vas poziva da vodite knjige za " + companyName + ".\n\n" + link + "\n",
          .userId = std::nullopt};
}

// Neighbouring literals such as ".\n" and "New application for " are joined before any + applies,
// so the missing + at the line ends is intended.
Mail applicationSubmittedMail(const std::string& to, const std::string& companyName,
                              const std::string& applicantEmail) {
  return {.kind = "application_submitted",
          .to = to,
          .subject = "Vantorel: aplikim i ri / new application / nova prijava — " + oneLine(companyName),
          .text = "Aplikim i ri për " + companyName + " nga " + applicantEmail + ".\n"
                  "New application for " + companyName + " from " + applicantEmail + ".\n"
                  "Nova prijava za " + companyName + " od " + applicantEmail + ".\n",
          .userId = std::nullopt};
}

Mail applicationReviewedMail(const std::string& to, const std::string& companyName, bool approved,
                             const std::string& note, const std::string& userId) {
  // An empty note adds nothing; otherwise the leading break leaves a blank line between the
  // verdict and the note.
  const std::string notePart = note.empty() ? "" : "\n" + note + "\n";
  // The + operators bind tighter than ?:, so each branch is a complete text and has to add
  // notePart itself.
  return {.kind = "application_reviewed",
          .to = to,
          .subject = "Vantorel: " + oneLine(companyName),
          .text = approved ? "Aplikimi për " + companyName + " u miratua.\n"
                             "The application for " + companyName + " has been approved.\n"
                             "Prijava za " + companyName + " je odobrena.\n" + notePart
                           : "Aplikimi për " + companyName + " u refuzua.\n"
                             "The application for " + companyName + " has been rejected.\n"
                             "Prijava za " + companyName + " je odbijena.\n" + notePart,
          .userId = userId};
}

Mail fiscalRequestSubmittedMail(const std::string& to, const std::string& companyName, const std::string& kind) {
  // Any value other than "unit" gets the till wording. The parentheses around each choice below
  // keep the company name in front of both wordings.
  const bool unit = kind == "unit";
  return {.kind = "fiscal_request_submitted",
          .to = to,
          .subject = "Vantorel: kërkesë për fiskalizim / fiscalisation request / zahtev za fiskalizaciju — " +
                     oneLine(companyName),
          .text = companyName + (unit ? " kërkon fiskalizimin e njësisë.\n" : " kërkon një arkë të re fiskale.\n") +
                  companyName + (unit ? " asks for its unit to be fiscalised.\n" : " asks for one more fiscal till.\n") +
                  companyName + (unit ? " traži fiskalizaciju jedinice.\n" : " traži novu fiskalnu kasu.\n"),
          .userId = std::nullopt};
}

// A code is added whenever one is given, whatever `approved` says, so the caller passes an empty
// one to leave it out. With both present the code comes before the note, each after a blank line.
Mail fiscalRequestReviewedMail(const std::string& to, const std::string& companyName, bool approved,
                               const std::string& note, const std::string& fiscalizationCode) {
  const std::string codePart = fiscalizationCode.empty() ? "" : "\n" + fiscalizationCode + "\n";
  const std::string notePart = note.empty() ? "" : "\n" + note + "\n";
  return {.kind = "fiscal_request_reviewed",
          .to = to,
          .subject = "Vantorel: fiskalizimi / fiscalisation / fiskalizacija — " + oneLine(companyName),
          .text = std::string(approved ? "Kërkesa juaj për fiskalizim u miratua.\nYour fiscalisation request was "
                                         "approved.\nVaš zahtev za fiskalizaciju je odobren.\n"
                                       : "Kërkesa juaj për fiskalizim u refuzua.\nYour fiscalisation request was "
                                         "rejected.\nVaš zahtev za fiskalizaciju je odbijen.\n") +
                  codePart + notePart,
          .userId = std::nullopt};
}

}  // namespace vts

