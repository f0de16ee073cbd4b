/*
 * Carries out the writes of the rent-a-car desk: saving, handing over, closing and cancelling
 * rentals, selling cars, and storing service periods and settings. The controller's methods
 * prepare a changed copy or capture their arguments, then hand runCommand a lambda; the longer
 * jobs are coroutines that read the first value of a repository's stream and write to one
 * repository after another. Those writes are separate, so a failure leaves the earlier ones in
 * place. Billing jobs therefore look for an invoice under a derived identifier first, and mark the
 * rental closed or the car sold only after the invoice is stored. A resulting sale or invoice
 * travels back through a shared optional.
 */
#include "features/rentacar/presentation/rentacar_controller.h"

#include <QUuid>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "features/assets/data/assets_repository.h"
#include "features/assets/domain/asset_posting.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/domain/gross_lines.h"
#include "features/invoices/domain/invoice_numbering.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/pos/data/pos_checkout_service.h"
#include "features/rentacar/data/rentals_repository.h"
#include "features/rentacar/domain/rent_pricing.h"
#include "platform/async/first_value.h"
#include "platform/data/rest_error.h"
#include "platform/state/command.h"
#include "platform/state/provider_container.h"
#include "platform/utils/date_format.h"
#include "platform/utils/id.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

using Container = ProviderContainer*;

// A version 5 UUID is a hash of the namespace and the key, so equal keys give equal identifiers on
// every run and machine. Changing the namespace or the wording of a key would make invoices stored
// earlier impossible to find again, and their rentals or cars could be billed twice.
QString derivedId(const QString& key) {
  static const QUuid space(QStringLiteral("3c9f1e27-6b4a-4d8e-a5c2-7e1f0b9d6a83"));
  return QUuid::createUuidV5(space, key).toString(QUuid::WithoutBraces);
}

// The invoice that bills this thing and is not cancelled, when one is
// stored; else the identifier the next bill takes.
struct Bill {
  // Empty when the next bill has still to be made.
  std::optional<Invoice> stored;
  // Equals the stored invoice's own identifier when there is one, so it is free to use only while
  // stored is empty.
  QString nextId;
};

// Tries attempts 0, 1, 2 and so on until an identifier is unused or belongs to an invoice that
// still counts. If attempt 0 is stored but cancelled and attempt 1 is absent, the result has no
// stored invoice and the identifier of attempt 1. The loop ends because the list is finite,
// provided idOf gives a different identifier for each attempt.
Bill billOf(const QList<Invoice>& invoices, const std::function<QString(int)>& idOf) {
  for (int attempt = 0;; ++attempt) {
    const QString id = idOf(attempt);
    const auto found =
        std::find_if(invoices.begin(), invoices.end(), [&id](const Invoice& invoice) { return invoice.id == id; });
    if (found == invoices.end()) return Bill{std::nullopt, id};
    if (found->status != InvoiceStatus::cancelled) return Bill{*found, id};
  }
}

// Waits for the first list the repository's stream delivers, not for later changes. It is a plain
// function and no coroutine, so its reference parameters are used only during the call and may be
// temporaries.
template <class T>
Future<QList<T>> listOf(Container container, const Provider<std::shared_ptr<EntityRepository<T>>>& repository,
                        const QString& companyId) {
  return firstValue(container->read(repository)->watch(companyId));
}

Future<QList<Invoice>> invoicesOf(Container container, const QString& companyId) {
  return firstValue(container->read(invoicesRepositoryProvider)->watch(companyId));
}

// Saves through the invoices controller, held alive meanwhile; a failed save
// fails with the controller's error, or "invoice" when it holds none.
Future<void> saveInvoice(Container container, Invoice invoice) {
  // Both subscriptions live until the coroutine ends. The controller has to outlast the save
  // because its state is read afterwards to learn why the save failed.
  const Subscription holdingController = container->listen(invoicesControllerProvider, {});
  const Subscription holdingMapping = container->listen(accountMappingProvider, {});
  Future<bool> saving = container->notifier(invoicesControllerProvider).save(std::move(invoice));
  if (co_await saving) co_return;
  // Reached only when save answered false; the stored exception is thrown again unchanged, so the
  // command fails with the original cause.
  const AsyncValue<void>& state = container->read(invoicesControllerProvider);
  if (state.hasError()) std::rethrow_exception(state.error());
  throw std::runtime_error("invoice");
}

// Takes the rental by value because the coroutine changes it and uses it after suspending, when
// the caller's object may be gone.
Future<void> saveRentalWork(Container container, VehicleRental rental) {
  auto rentals = container->read(rentalsRepositoryProvider);
  // A rental that already has a number keeps it, so saving an edited one takes no further number
  // from the series.
  if (rental.number.isEmpty()) {
    Future<QList<VehicleRental>> reading = firstValue(rentals->watch(rental.companyId));
    const QList<VehicleRental> held = co_await reading;
    // The next number is asked for with the company's present rentals and the pickup time, which
    // is why the list is awaited first.
    Future<QString> numbering = container->read(rentalNumbersProvider)->next(rental.companyId, held, rental.pickedAt);
    rental.number = co_await numbering;
  }
  // The rental goes in before the customer is touched; if the customer's update fails, the command
  // fails although the rental is stored.
  Future<void> writing = rentals->upsert(rental);
  co_await writing;

  // The customer's documents typed on the rental are remembered on the
  // customer; an empty value never erases one.
  if (rental.partnerId.isEmpty()) co_return;
  Future<QList<Partner>> partnersRead = listOf(container, partnersRepositoryProvider, rental.companyId);
  const QList<Partner> partners = co_await partnersRead;
  const auto found = std::find_if(partners.begin(), partners.end(),
                                  [&rental](const Partner& partner) { return partner.id == rental.partnerId; });
  // A partner identifier that matches nobody in the company's list is no error; the rental stands
  // and there is nothing to update.
  if (found == partners.end()) co_return;
  Partner changed = *found;
  if (!rental.idNumber.isEmpty()) changed.idNumber = rental.idNumber;
  if (!rental.driverLicense.isEmpty()) changed.licenseNumber = rental.driverLicense;
  if (!rental.phone.isEmpty()) changed.phone = rental.phone;
  // Spares a write when the rental brought nothing new, for instance when its phone and documents
  // equal those the partner already has.
  if (changed == *found) co_return;
  Future<void> remembering = container->read(partnersRepositoryProvider)->upsert(changed);
  co_await remembering;
}

// Builds the receipt from up to three sources: the rent as daily rate times days, one line for
// each chosen extra, and one for the charge added at return. The discount is set on the rent line
// alone, so extras are charged in full. Without a return time the period in the text ends at the
// due date.
QList<PosLine> closingLines(const VehicleRental& closed, const FixedAsset& vehicle) {
  QList<PosLine> lines;
  lines.append(PosLine{.id = newId(),
                       .name = QStringLiteral("Qira e veturës ") + vehicle.title() + QStringLiteral(" · ") +
                               formatDate(closed.pickedAt.date()) + QStringLiteral(" – ") +
                               formatDate(closed.returnedAt ? closed.returnedAt->date() : closed.dueAt.date()) +
                               QStringLiteral(" · kontrata ") + closed.number,
                       .unitGross = closed.dailyRate,
                       .quantity = static_cast<double>(closed.days()),
                       .unit = QStringLiteral("ditë"),
                       .discountPercent = closed.discountPercent});
  for (const ExtraLine& extra : closed.extrasItems)
    lines.append(PosLine{.id = newId(), .name = extra.name, .unitGross = extra.amount, .quantity = 1});
  // Any amount other than zero gets a line, and an empty note is replaced by a general name so
  // that the line is never nameless.
  if (closed.extras != 0)
    lines.append(PosLine{.id = newId(),
                         .name = closed.extrasNote.isEmpty() ? QStringLiteral("Shtesa") : closed.extrasNote,
                         .unitGross = closed.extras,
                         .quantity = 1});
  return lines;
}

// Runs check, bill, close, odometer in that order. The answer is filled in last, so it stays empty
// if any step throws.
Future<void> closeRentalWork(Container container, Company company, VehicleRental closed, FixedAsset vehicle,
                             std::optional<int> kmIn, std::shared_ptr<std::optional<PosSale>> answer) {
  // What the rentals table would refuse once billed is refused before.
  if (const std::optional<QString> fault = RentalRules::faultOf(closed))
    throw RestError(400, QStringLiteral("23514"), QStringLiteral("vehicle_rentals.") + *fault);
  Future<QList<Invoice>> reading = invoicesOf(container, company.id);
  const QList<Invoice> invoices = co_await reading;
  // Decides between finishing an earlier bill and charging now; the invoices must have arrived
  // first, or a stored bill would be missed and the customer charged again.
  const Bill bill = billOf(invoices, [&closed](int attempt) { return rentalInvoiceId(closed, attempt); });
  PosSale sale;
  if (bill.stored) {
    // Billed by an attempt that failed later: its entries are finished,
    // nothing is charged again, and a receipt is asked only if none was.
    Future<PosSale> finishing = pos::finish(*container, company, *bill.stored);
    sale = co_await finishing;
  } else {
    // Stays empty for a rental without a partner, and also when the partner is not in the
    // company's list; the sale then goes ahead without a customer.
    std::optional<Partner> customer;
    if (!closed.partnerId.isEmpty()) {
      Future<QList<Partner>> partnersRead = listOf(container, partnersRepositoryProvider, company.id);
      for (const Partner& partner : co_await partnersRead)
        if (partner.id == closed.partnerId) customer = partner;
    }
    // Passing the derived identifier is what lets a repeated close find this invoice. The amount
    // handed over is the rental's own total, which has to agree with the lines built from the same
    // rental.
    Future<PosSale> paying =
        pos::pay(*container, closed.returnedAt.value_or(QDateTime::currentDateTime()), company, customer,
                 closingLines(closed, vehicle), closed.paymentMethod, closed.total(),
                 QStringLiteral("Kontrata ") + closed.number, bill.nextId);
    sale = co_await paying;
  }
  // Closed is set only now, with the invoice's identifier beside it, so a rental whose billing
  // failed is not stored as closed by this command.
  Future<void> closing = container->read(rentalsRepositoryProvider)
                             ->upsert(closed.copyWith({.status = RentalStatus::closed, .invoiceId = sale.invoice.id}));
  co_await closing;
  // The odometer only goes up: with 52000 stored, a reading of 51800 changes nothing and 52300 is
  // written. A car without a stored value counts as 0, and no reading skips the step.
  if (kmIn && vehicle.odometer.value_or(0) < *kmIn) {
    Future<void> raising = container->read(assetsRepositoryProvider)->upsert(vehicle.copyWith({.odometer = *kmIn}));
    co_await raising;
  }
  *answer = sale;
}

// Makes partner names comparable regardless of case and outer spaces; spaces inside the name still
// count.
QString normalName(const QString& name) { return name.trimmed().toLower(); }

// Only builds the invoice and stores nothing, which lets vehicleSaleResult use the same
// calculation for a preview. The price is gross; linesForGross turns it into lines at the standard
// VAT rate for a registered company and as exempt otherwise.
Invoice saleInvoiceFor(const Company& company, const FixedAsset& vehicle, const QString& id, const QString& number,
                       const QString& partnerId, const QString& buyer, const QDate& date, const QString& method,
                       double price) {
  QString description = QStringLiteral("Shitja e veturës ") + vehicle.title();
  if (!vehicle.vin.isEmpty()) description += QStringLiteral(" · VIN ") + vehicle.vin;
  Invoice invoice{.id = id,
                  .companyId = company.id,
                  .kind = InvoiceKind::sale,
                  .number = number,
                  .partnerId = partnerId,
                  .partnerName = buyer,
                  .date = date,
                  .dueDate = date,
                  .status = InvoiceStatus::issued,
                  .lines = linesForGross(InvoiceLine{.description = description,
                                                     .quantity = 1,
                                                     .unit = QStringLiteral("copë"),
                                                     .vatRate = company.isVatRegistered ? VatRate::standard
                                                                                        : VatRate::exempt,
                                                     .account = QStringLiteral("7900")},
                                         price, cents(price)),
                  .note = QStringLiteral("Shitja e asetit · ") + vehicle.title(),
                  .currency = QStringLiteral("EUR")};
  // With "later" the invoice stays issued and carries no payment. Any other method adds one
  // payment for the full gross and makes it paid.
  if (method != QLatin1String("later")) {
    // Derived from the invoice's identifier, so rebuilding the same invoice gives the same payment
    // identifier. The amount is read from the finished lines, so payment and invoice agree to the
    // cent.
    invoice.payments.push_back(Payment{.id = derivedId(QStringLiteral("payment:") + id),
                                       .date = date,
                                       .amount = invoice.gross(),
                                       .method = method,
                                       .reference = QStringLiteral("Shitja e asetit")});
    invoice.status = InvoiceStatus::paid;
  }
  return invoice;
}

// The buyer by name among the company's partners, or a new customer.
Future<QString> buyerId(Container container, QString companyId, QString buyer) {
  Future<QList<Partner>> partnersRead = listOf(container, partnersRepositoryProvider, companyId);
  // The first partner whose normalized name matches wins, so " Arta " finds "ARTA"; of two
  // partners with the same name, the earlier in the list is taken.
  for (const Partner& partner : co_await partnersRead)
    if (normalName(partner.name) == normalName(buyer)) co_return partner.id;
  // Stored before its identifier is returned, so the invoice never refers to an unsaved partner.
  // If the sale fails later, a repeat finds this customer by name and makes no second one.
  const Partner made{.id = newId(),
                     .companyId = companyId,
                     .name = buyer.trimmed(),
                     .kind = PartnerKind::customer,
                     .country = QStringLiteral("Kosovë"),
                     .paymentTermDays = 0,
                     .isIndividual = true,
                     .isArchived = false};
  Future<void> writing = container->read(partnersRepositoryProvider)->upsert(made);
  co_await writing;
  co_return made.id;
}

// Stores the invoice, then the disposal entry, then the sold car. The car comes last, so a failure
// before that leaves it unsold in the repository and the command can be repeated.
Future<void> sellWork(Container container, Company company, FixedAsset vehicle, QString buyer, QDate date,
                      QString method, QString partnerId, double price, std::shared_ptr<std::optional<Invoice>> answer) {
  // Written as a negated comparison so that NaN is refused along with negative prices; price < 0
  // would let NaN through. Zero is accepted.
  if (!(price >= 0))
    throw RestError(400, QStringLiteral("23514"),
                    QStringLiteral("fixed_assets.sold_price is out of range: ") + QString::number(price));
  Future<QList<Invoice>> reading = invoicesOf(container, company.id);
  const QList<Invoice> invoices = co_await reading;
  const Bill bill = billOf(invoices, [&vehicle](int attempt) { return vehicleSaleInvoiceId(vehicle, attempt); });
  Invoice invoice;
  if (bill.stored) {
    invoice = *bill.stored;
  } else {
    // A partner chosen by the caller is used as given; the search by name, which may create a
    // customer, runs only without one.
    if (partnerId.isEmpty()) {
      Future<QString> finding = buyerId(container, company.id, buyer);
      partnerId = co_await finding;
    }
    // The series is numbered over the company's invoices once they are read.
    Future<QList<Invoice>> listed = container->readFuture(invoicesStreamProvider);
    const QList<Invoice> numbered = co_await listed;
    const QString number =
        nextNumberAmong(numbered, InvoiceKind::sale, QString(), std::nullopt, QDate::currentDate().year());
    invoice = saleInvoiceFor(company, vehicle, bill.nextId, number, partnerId, buyer, date, method, price);
  }
  Future<void> saving = saveInvoice(container, invoice);
  co_await saving;
  // The entry is made from the car as it was handed in, before the sale fields are set on the copy
  // written below.
  Future<void> posting = container->read(journalRepositoryProvider)->upsert(posting::forDisposal(vehicle, date));
  co_await posting;
  Future<void> selling = container->read(assetsRepositoryProvider)
                             ->upsert(vehicle.copyWith({.isDisposed = true,
                                                        .soldOn = date,
                                                        .soldPrice = cents(price),
                                                        .soldTo = buyer}));
  co_await selling;
  *answer = invoice;
}

// Waits for the command to end before looking at the shared optional, which the work fills as its
// last step. A failed command gives none, and its error remains in the controller's state.
template <class R>
Future<std::optional<R>> answerOnSuccess(Future<bool> done, std::shared_ptr<std::optional<R>> answer) {
  const bool succeeded = co_await done;
  co_return succeeded ? *answer : std::nullopt;
}

}  // namespace

// The key holds the kind, the identifier and the attempt, so rental "r7" hashes "rental:r7:0"
// first and "rental:r7:1" once that invoice is cancelled.
QString rentalInvoiceId(const VehicleRental& rental, int attempt) {
  return derivedId(QStringLiteral("rental:%1:%2").arg(rental.id).arg(attempt));
}

// Its own prefix keeps a car's sale apart from a rental's bill even if the two records had the
// same identifier.
QString vehicleSaleInvoiceId(const FixedAsset& vehicle, int attempt) {
  return derivedId(QStringLiteral("vehicle-sale:%1:%2").arg(vehicle.id).arg(attempt));
}

Future<void> RentACarController::build() { co_return; }

Future<bool> RentACarController::saveRental(VehicleRental rental) {
  // A company already set on the rental is kept; otherwise the selected one is filled in, which
  // leaves the field empty when none is selected.
  if (rental.companyId.isEmpty()) rental.companyId = ref().read(selectedCompanyIdProvider).value_or(QString());
  // The work holds a plain pointer, so the container must outlive the running command.
  Container container = &ref().container();
  return runCommand(*this, [container, rental = std::move(rental)] { return saveRentalWork(container, rental); });
}

Future<bool> RentACarController::handover(VehicleRental rental, QDateTime at, QString conditionOut, QString fuelOut,
                                          std::optional<int> kmOut, double deposit) {
  // With a due time of 10:00 and a handover at 12:00, the rental becomes due at 12:00 the next
  // day; a due time equal to the handover is moved as well. This keeps the due instant after the
  // pickup.
  const QDateTime due = rental.dueAt > at ? rental.dueAt : at.addSecs(24 * 3600);
  const VehicleRental opened = rental.copyWith({.pickedAt = at,
                                                .dueAt = due,
                                                .deposit = deposit,
                                                .kmOut = kmOut,
                                                .fuelOut = fuelOut,
                                                .conditionOut = conditionOut,
                                                .status = RentalStatus::open});
  auto rentals = ref().read(rentalsRepositoryProvider);
  return runCommand(*this, [rentals, opened] { return rentals->upsert(opened); });
}

Future<std::optional<PosSale>> RentACarController::closeRental(VehicleRental rental, QString conditionIn,
                                                               QString extrasNote, QString fuelIn,
                                                               std::optional<int> kmIn, double extras,
                                                               QString paymentMethod, QDateTime returnedAt,
                                                               FixedAsset vehicle) {
  const std::optional<Company> company = ref().read(selectedCompanyProvider);
  // Without a company the command is never started, so the controller's state does not change and
  // the caller just receives none.
  if (!company) return Future<std::optional<PosSale>>::value(std::nullopt);
  // The copy keeps the status the rental came with; closeRentalWork sets closed once the bill
  // exists. Extras are rounded to cents here, before lines and total are taken from them.
  VehicleRental closed = rental.copyWith({.returnedAt = returnedAt,
                                          .extras = cents(extras),
                                          .extrasNote = extrasNote,
                                          .kmIn = kmIn,
                                          .fuelIn = fuelIn,
                                          .conditionIn = conditionIn,
                                          .paymentMethod = paymentMethod});
  Container container = &ref().container();
  // Shared because this method returns while the work is still running: the lambda and
  // answerOnSuccess each hold the optional until they are done.
  auto answer = std::make_shared<std::optional<PosSale>>();
  Future<bool> done = runCommand(*this, [container, company = *company, closed = std::move(closed),
                                         vehicle = std::move(vehicle), kmIn, answer] {
    return closeRentalWork(container, company, closed, vehicle, kmIn, answer);
  });
  return answerOnSuccess(std::move(done), answer);
}

// Changes the status alone and touches no invoice.
Future<bool> RentACarController::cancelRental(VehicleRental rental) {
  auto rentals = ref().read(rentalsRepositoryProvider);
  return runCommand(*this, [rentals, cancelled = rental.copyWith({.status = RentalStatus::cancelled})] {
    return rentals->upsert(cancelled);
  });
}

Future<std::optional<Invoice>> RentACarController::sellVehicle(FixedAsset vehicle, QString buyer, QDate date,
                                                               QString method, QString partnerId, double price) {
  const std::optional<Company> company = ref().read(selectedCompanyProvider);
  if (!company) return Future<std::optional<Invoice>>::value(std::nullopt);
  Container container = &ref().container();
  auto answer = std::make_shared<std::optional<Invoice>>();
  // Copies every argument into the lambda, since the references and locals of this call are gone
  // once it returns; company is captured as the value, already checked, in place of the optional.
  Future<bool> done = runCommand(*this, [=, company = *company] {
    return sellWork(container, company, vehicle, buyer, date, method, partnerId, price, answer);
  });
  return answerOnSuccess(std::move(done), answer);
}

Future<bool> RentACarController::setService(FixedAsset vehicle, std::optional<QDate> until, QString note) {
  // Ending a service clears it through clearService, and the note passed in is then ignored.
  const FixedAsset changed = until ? vehicle.copyWith({.serviceNote = note, .serviceUntil = *until})
                                   : vehicle.copyWith({.clearService = true});
  auto assets = ref().read(assetsRepositoryProvider);
  return runCommand(*this, [assets, changed] { return assets->upsert(changed); });
}

Future<bool> RentACarController::saveVehicle(FixedAsset vehicle) {
  auto assets = ref().read(assetsRepositoryProvider);
  return runCommand(*this, [assets, vehicle = std::move(vehicle)] { return assets->upsert(vehicle); });
}

Future<bool> RentACarController::saveSettings(RentSettings settings) {
  const std::optional<Company> company = ref().read(selectedCompanyProvider);
  auto companies = ref().read(companiesRepositoryProvider);
  return runCommand(*this, [company, companies, settings = std::move(settings)]() -> Future<void> {
    // With no company selected the work ends without writing and without an error.
    if (!company) return Future<void>::value();
    // Stored settings that cannot be read are not replaced: the error says
    // which key holds what.
    rentSettingsOf(*company);
    return companies->upsert(company->copyWith({.rentalSettings = settings.toJson()}));
  });
}

const AsyncNotifierProvider<RentACarController> rentACarControllerProvider({.name = "rentACarControllerProvider"});

// Prices a sale without making one: the empty identifiers are never stored, and "later" leaves out
// the payment, which has no bearing on the net. For a company without VAT, a price of 5000 against
// a book value of 4200 gives 800, and against 5600 gives -600, a loss.
double vehicleSaleResult(const Company& company, const FixedAsset& vehicle, double price) {
  const Invoice invoice = saleInvoiceFor(company, vehicle, QString(), QString(), QString(), QString(),
                                         QDate::currentDate(), QStringLiteral("later"), price);
  return cents(invoice.net() - vehicle.bookValue());
}

}  // namespace vt
