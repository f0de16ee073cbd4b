#include "mail/access_mail_texts.h"

namespace vts {

namespace {

// A name as it may stand in a subject line: line breaks become spaces.
std::string oneLine(std::string text) {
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
  const std::string notePart = note.empty() ? "" : "\n" + note + "\n";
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

}  // namespace vts
