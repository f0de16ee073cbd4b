/*
 * Files sample company applications in the repository and draws the program's dialogs over a
 * picture of its window. For a picture, the name selects a branch that builds the dialog with the
 * data it needs, fills or clicks its fields and shows it. All branches then meet in one ending
 * that sizes the dialog, lets events run, grabs the window, dims it and paints the dialog in the
 * middle. A branch that lacks its company or sale returns a null image before any dialog is made.
 * The dialogs are children of the window and are not deleted here, so they stay open after the
 * picture is taken.
 */
#include "onboarding_samples.h"
#include "page_scrim.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <tuple>

#include "features/auth/data/demo_user.h"
#include "features/auth/domain/app_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/company_applications_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/companies/invite_accountant_dialog.h"
#include "features/companies/presentation/new_client_wizard.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/fiscal/presentation/cancel_coupon_dialog.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/pos/domain/pos_checkout.h"
#include "features/pos/presentation/cashiers_dialog.h"
#include "features/pos/presentation/return_dialog.h"
#include "features/workspace/presentation/client_access_dialog.h"
#include "navigation/app_router.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "ui/form_field.h"

namespace vt {

// The refused application is filed for any value of `which`; "pending" adds a second one.
void addSampleApplications(ProviderContainer& container, const QString& which) {
  auto repository = container.read(companyApplicationsRepositoryProvider);
  const AppUser user = demoUser();
  // A user without a team acts as a firm of their own, under the user's id.
  const QString firm = user.teamId.value_or(user.id);
  const Json units = Json::array({Json{{"name", "Dyqani qendror"}, {"city", "Prizren"}, {"activities", Json::array({"retail"})}},
                                  Json{{"name", "Depoja"}, {"city", "Prizren"}, {"activities", Json::array({"warehouse"})}}});
  CompanyApplication refused{.id = QStringLiteral("sample-refused"),
                             .firmId = firm,
                             .applicantId = user.id,
                             .applicantEmail = user.email,
                             .kind = QStringLiteral("own"),
                             .status = QStringLiteral("rejected"),
                             .company = {{"name", "Drini Market"}, {"nui", "811300110"}, {"city", "Prizren"},
                                         {"units", units}, {"modules", Json::array({"accounting", "pos"})}},
                             .reviewNote = QStringLiteral("The NUI does not match the ARBK certificate."),
                             .createdAt = QDateTime(QDate(2026, 12, 10), QTime(9, 30))};
  // The wait completes this submission before the next one starts. The two empty values mean that
  // no document is attached.
  waitFor(repository->submit(refused, std::nullopt, std::nullopt));
  if (which != QLatin1String("pending")) return;
  // The copy keeps the firm, the applicant, the units and the modules. It needs its own id and NUI
  // to stand as a separate application, and the refusal's note is cleared because nobody has
  // decided on it yet.
  CompanyApplication pending = refused;
  pending.id = QStringLiteral("sample-pending");
  pending.status = QStringLiteral("pending");
  pending.reviewNote.clear();
  pending.company["nui"] = "811300111";
  pending.note = QStringLiteral("Two units: the shop and the warehouse.");
  pending.createdAt = QDateTime(QDate(2026, 12, 14), QTime(16, 5));
  // The attachment is just the opening bytes of a PDF, enough to give the application a named
  // document but not one that can be displayed.
  waitFor(repository->submit(pending, QByteArray("%PDF-1.4"), QStringLiteral("certifikata.pdf")));
}

QImage dialogPicture(QWidget& window, ProviderContainer& container, AppRouter& router, const QString& which) {
  QDialog* dialog = nullptr;
  if (which.startsWith(QLatin1String("wizard"))) {
    auto* wizard = new NewClientWizard(container, router, &window);
    wizard->setAttribute(Qt::WA_DeleteOnClose);
    wizard->show();
    // "wizard:2" gives 2. Plain "wizard" has no second section, which converts to 0, so the first
    // step is shown with its fields empty.
    const int step = which.section(QLatin1Char(':'), 1).toInt();
    if (step > 0) {
      // The fields are found by object name and used without a check, so these names must match
      // those set in the wizard. The fields of later steps are filled here too, before any step is
      // taken.
      wizard->findChild<QLineEdit*>(QStringLiteral("arbkName"))->setText(QStringLiteral("Drini Market"));
      wizard->findChild<FormField*>(QStringLiteral("nui"))->setText(QStringLiteral("811300110"));
      wizard->findChild<FormField*>(QStringLiteral("city"))->setText(QStringLiteral("Prizren"));
      wizard->findChild<FormField*>(QStringLiteral("bankName"))->setText(QStringLiteral("ProCredit Bank"));
      // As typed and tapped: the units reach the wizard through their edits.
      wizard->findChild<FormField*>(QStringLiteral("unitName"))->input()->insert(QStringLiteral("Dyqani qendror"));
      wizard->findChild<QPushButton*>(QStringLiteral("activity:retail"))->click();
    }
    // Each call moves on from where the last one ended, so "wizard:3" makes three calls.
    for (int i = 0; i < step; ++i) wizard->next();
    dialog = wizard;
  } else if (which == QLatin1String("access")) {
    QList<Company> companies;
    // The listener writes into `companies`, which is declared first and therefore outlives the
    // subscription.
    const Subscription reading = container.read(companiesRepositoryProvider)
                                     ->watch(demoUser().teamId.value_or(QString()))
                                     .listen([&](const QList<Company>& list) { companies = list; });
    // Waiting ends at the first list that is not empty, or after 500 ms; an empty first list does
    // not end it.
    runEventsUntil([&] { return !companies.isEmpty(); }, std::chrono::milliseconds(500));
    if (companies.isEmpty()) return {};
    // The company of the page shown, else the first one.
    Company shown = companies.first();
    for (const Company& company : companies)
      if (router.location().contains(company.id)) shown = company;
    dialog = new ClientAccessDialog(container, shown, &window);
    dialog->show();
  } else if (which == QLatin1String("invite")) {
    dialog = new InviteAccountantDialog(container, QStringLiteral("sample"), QStringLiteral("Drini Market"), true, &window);
    dialog->show();
  } else if (which == QLatin1String("cashiers")) {
    const std::optional<Company> company = container.read(selectedCompanyProvider);
    if (!company) return {};
    dialog = new CashiersDialog(&window, container, *company);
    // Events run before the dialog is shown, so work that its constructor queued can be handled
    // first.
    runEventsUntil([] { return false; }, std::chrono::milliseconds(300));
    dialog->show();
  } else if (which.startsWith(QLatin1String("cancel-coupon")) || which == QLatin1String("return")) {
    // The selected company's sale "s4" with its coupon.
    const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
    if (!companyId) return {};
    // Takes one snapshot of the invoices. The sale is looked up in it, and the return dialog's
    // returnable amounts are worked out from the same list.
    const QList<Invoice> invoices = waitFor(firstValue(container.read(invoicesRepositoryProvider)->watch(*companyId)));
    std::optional<Invoice> sale;
    for (const Invoice& invoice : invoices)
      if (invoice.id == u"s4") sale = invoice;
    if (!sale) return {};
    const AppL10n& l10n = *container.read(appL10nProvider);
    if (which == QLatin1String("return")) {
      // The confirm callback answers at once with no value and stores nothing, so the sample sale
      // stays as it was.
      dialog = new ReturnDialog(&window, l10n, *sale, pos_checkout::returnable(*sale, invoices),
                                [](ReturnChoice) { return Future<std::optional<QString>>::value(std::nullopt); });
      const QList<QPushButton*> plus = dialog->findChildren<QPushButton*>(QStringLiteral("returnPlus"));
      // Clicks the first plus button three times. The list is checked because a sale with nothing
      // to return may offer no such button, and first() needs an element.
      for (int i = 0; i < 3 && !plus.isEmpty(); ++i) plus.first()->click();
    } else {
      // Stays empty when the sale has no coupon of type "sale"; the dialog is opened with the
      // empty value all the same.
      std::optional<FiscalCoupon> coupon;
      for (const FiscalCoupon& each : waitFor(firstValue(container.read(fiscalCouponsRepositoryProvider)->watch(*companyId))))
        if (each.invoiceId == sale->id && each.type == u"sale") coupon = each;
      // "cancel-coupon" on the sale's own day, "cancel-coupon:later" the day after.
      const QDateTime moment = sale->date.startOfDay().addSecs(which.endsWith(QLatin1String("later")) ? 30 * 3600 : 15 * 3600);
      dialog = new CancelCouponDialog(&window, l10n, demoUser().name, coupon, *sale,
                                      [](CancelDecision) { return Future<std::optional<QString>>::value(std::nullopt); },
                                      [moment] { return moment; });
    }
    dialog->show();
  } else {
    return {};
  }
  // The wizard keeps the size it gave itself; the other dialogs shrink or grow to fit their
  // contents.
  if (!qobject_cast<NewClientWizard*>(dialog)) dialog->adjustSize();
  runEventsUntil([] { return false; }, std::chrono::milliseconds(300));
  // The window is grabbed after the dialog is shown, so a backdrop laid under it is already in the
  // picture. dimUnderDialog looks for that backdrop and then adds no second layer.
  QImage picture = window.grab().toImage();
  QPainter painter(&picture);
  dimUnderDialog(painter, picture, window, QColor(0, 0, 0, 110));
  // Painted after the dimming, so the dialog itself stays bright. A dialog 480 wide in a window of
  // 1280 starts at x 400.
  painter.drawImage(QPoint((window.width() - dialog->width()) / 2, (window.height() - dialog->height()) / 2),
                    dialog->grab().toImage());
  return picture;
}

}  // namespace vt
