/*
 * Shows the two form sheets with which a user files a fiscal request, one for a unit and one for a
 * till. Each show function passes a form factory to showRequestSheet, which waits for the sheet
 * and reports whether a request was filed. RequestForm holds the common frame and the sending; a
 * derived form adds its heading, fields and buttons, in that order, in its constructor and builds
 * the request in request(). Send submits that request and closes the form on success; a failure
 * leaves it open with the reason.
 */
#include "features/fiscal/presentation/fiscal_request_dialogs.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "features/auth/domain/current_user.h"
#include "features/fiscal/data/fiscal_requests_repository.h"
#include "features/fiscal/presentation/fiscal_screen_texts.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "platform/utils/id.h"
#include "platform/utils/validators.h"
#include "ui/app_icon.h"
#include "ui/form_sheet.h"
#include "ui/labelled_field.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = fiscal_screen_texts;

namespace {

constexpr AppIcon kSend{0xe163};

// Gives an empty string when nobody is signed in, which the till form takes as a cue to offer the
// company's address instead.
QString signedInEmail(ProviderContainer& container) {
  const std::optional<AppUser> user = container.read(currentUserProvider);
  return user ? user->email : QString();
}

QLabel* errorLine(const QString& name) {
  QLabel* line = makeLabel(QString(), TextRole::bodySmall);
  line->setObjectName(name);
  line->setWordWrap(true);
  setTone(line, QStringLiteral("error"));
  line->hide();
  return line;
}

// No message both clears and hides the line, so a corrected field loses its old error on the next
// attempt.
void showError(QLabel* line, const std::optional<QString>& message) {
  line->setText(message.value_or(QString()));
  line->setVisible(message.has_value());
}

// The frame both dialogs share: title, explanation, the fields, the line
// that says why a filing failed, then Cancel and Send.
class RequestForm : public QWidget {
 public:
  RequestForm(ProviderContainer& container, CloseForm<bool> close, const QString& name)
      : container_(container), close_(std::move(close)) {
    setObjectName(name);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(24, 8, 24, 24);
    column_->setSpacing(12);
  }

 protected:
  const AppL10n& l10n() const { return *container_.read(appL10nProvider); }

  void addHeading(const QString& title, const QString& explanation) {
    column_->addWidget(makeLabel(title, TextRole::headlineSmall));
    QLabel* text = makeLabel(explanation, TextRole::bodyMedium);
    text->setWordWrap(true);
    setTone(text, QStringLiteral("muted"));
    column_->addWidget(text);
  }

  // Called last in a derived constructor: the column keeps the order of adding, and send() needs
  // failure_ and send_ to be set.
  void addButtons() {
    failure_ = errorLine(QStringLiteral("requestFailure"));
    column_->addWidget(failure_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* cancel = new QPushButton(texts::cancel.in(l10n()));
    cancel->setObjectName(QStringLiteral("requestCancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    send_ = new QPushButton(kSend.toIcon(18, QColor(0x24, 0x27, 0x2B)), texts::sendRequest.in(l10n()));
    send_->setObjectName(QStringLiteral("requestSend"));
    send_->setProperty("variant", QStringLiteral("filled"));
    row->addWidget(cancel);
    row->addWidget(send_);
    column_->addLayout(row);
    // Cancel closes with no value, a successful Send with true; showRequestSheet turns anything
    // but true into false.
    connect(cancel, &QPushButton::clicked, this, [this] { close_(std::nullopt); });
    connect(send_, &QPushButton::clicked, this, [this] { send(); });
  }

  // The request to file, or none when a field is invalid (its message then
  // shows under it).
  virtual std::optional<FiscalRequest> request() = 0;

  ProviderContainer& container_;
  QVBoxLayout* column_ = nullptr;

 private:
  Future<void> send() {
    // The await below lets the event loop run, so a second call could arrive while the first is
    // under way; the flag turns it away.
    if (sending_) co_return;
    const std::optional<FiscalRequest> filed = request();
    if (!filed) co_return;
    sending_ = true;
    send_->setEnabled(false);
    failure_->hide();
    // The form may be destroyed while the request is on its way, so its members are touched after
    // the await only once `self` is found alive. The container is held in a local reference for
    // the same reason.
    QPointer<RequestForm> self(this);
    ProviderContainer& container = container_;
    try {
      Future<void> submitting = container.read(fiscalRequestsRepositoryProvider)->submit(*filed);
      co_await submitting;
    } catch (...) {
      const QString reason = errorMessage(std::current_exception());
      if (!self) co_return;
      // Makes another try possible with the fields as typed. Each try calls request() anew and so
      // carries a new id.
      sending_ = false;
      send_->setEnabled(true);
      showError(failure_, texts::requestNotSent.in(*container.read(appL10nProvider)) + reason);
      co_return;
    }
    // sending_ stays true after success, so the closing form cannot send again.
    if (self) close_(true);
  }

  CloseForm<bool> close_;
  QLabel* failure_ = nullptr;
  QPushButton* send_ = nullptr;
  bool sending_ = false;
};

class UnitRequestForm : public RequestForm {
 public:
  UnitRequestForm(ProviderContainer& container, Company company, CloseForm<bool> close)
      : RequestForm(container, std::move(close), QStringLiteral("fiscalUnitRequestForm")),
        company_(std::move(company)) {
    addHeading(texts::unitDialogTitle.in(l10n()), texts::unitDialogExplanation.in(l10n()));
    note_ = new QPlainTextEdit;
    note_->setObjectName(QStringLiteral("requestNote"));
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 3 + 20);
    column_->addWidget(labelledField(makeLabel(texts::noteForVantorel.in(l10n()), TextRole::labelMedium), note_));
    addButtons();
  }

 private:
  std::optional<FiscalRequest> request() override {
    // There is no field to validate, so this form always yields a request; an empty note is
    // accepted.
    return FiscalRequest{.id = newId(),
                         .companyId = company_.id,
                         .kind = QStringLiteral("unit"),
                         .status = QStringLiteral("pending"),
                         .details = Json{{"requested_by_email", signedInEmail(container_).toStdString()}},
                         .note = note_->toPlainText().trimmed()};
  }

  Company company_;
  QPlainTextEdit* note_ = nullptr;
};

class PosRequestForm : public RequestForm {
 public:
  PosRequestForm(ProviderContainer& container, Company company, int number, CloseForm<bool> close)
      : RequestForm(container, std::move(close), QStringLiteral("fiscalPosRequestForm")),
        company_(std::move(company)), number_(number) {
    const AppL10n& words = l10n();
    addHeading(texts::posDialogTitle.in(words), texts::posDialogExplanation.in(words));
    // The suggested number fills both the name and the till field: 3 gives "Arka 3" and "3". Both
    // can be edited.
    name_ = new QLineEdit(QStringLiteral("Arka ") + QString::number(number));
    name_->setObjectName(QStringLiteral("tillName"));
    nameError_ = errorLine(QStringLiteral("tillNameError"));
    till_ = new QLineEdit(QString::number(number));
    till_->setObjectName(QStringLiteral("tillNumber"));
    // Keeps typing to whole numbers up to 999999, but an empty field is still possible, which is
    // why request() checks for it.
    till_->setValidator(new QIntValidator(0, 999999, till_));
    till_->setInputMethodHints(Qt::ImhDigitsOnly);
    tillError_ = errorLine(QStringLiteral("tillNumberError"));
    // Puts the field and its hint in one cell of the row, so that the hint stays under the number.
    auto* tillBox = new QWidget;
    auto* tillColumn = new QVBoxLayout(tillBox);
    tillColumn->setContentsMargins(0, 0, 0, 0);
    tillColumn->setSpacing(4);
    tillColumn->addWidget(labelledField(makeLabel(texts::posId.in(words), TextRole::labelMedium), till_, tillError_));
    QLabel* hint = makeLabel(texts::posIdHint.in(words), TextRole::bodySmall);
    hint->setWordWrap(true);
    setTone(hint, QStringLiteral("muted"));
    tillColumn->addWidget(hint);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(labelledField(makeLabel(texts::tillName.in(words), TextRole::labelMedium), name_, nameError_), 3);
    row->addWidget(tillBox, 1);
    row->setAlignment(Qt::AlignTop);
    column_->addLayout(row);
    column_->addWidget(makeLabel(texts::whereHeading.in(words), TextRole::labelMedium));
    // request() reads the ids given here: 1 is the phone, anything else the desktop. The group
    // allows one choice at a time and the desktop is checked from the start, so there is no
    // unanswered state.
    where_ = new QButtonGroup(this);
    auto* desktop = new QRadioButton(texts::onDesktop.in(words));
    desktop->setObjectName(QStringLiteral("where:desktop"));
    desktop->setChecked(true);
    auto* phone = new QRadioButton(texts::onPhone.in(words));
    phone->setObjectName(QStringLiteral("where:phone"));
    where_->addButton(desktop, 0);
    where_->addButton(phone, 1);
    column_->addWidget(desktop);
    column_->addWidget(phone);
    QLabel* phoneNote = makeLabel(texts::underPhone.in(words), TextRole::bodySmall);
    phoneNote->setObjectName(QStringLiteral("phoneNote"));
    phoneNote->setWordWrap(true);
    phoneNote->setContentsMargins(28, 0, 0, 0);
    setTone(phoneNote, QStringLiteral("muted"));
    column_->addWidget(phoneNote);
    const QString signedIn = signedInEmail(container);
    // Reads company_ rather than the parameter, which has been moved from by now.
    email_ = new QLineEdit(signedIn.isEmpty() ? company_.email : signedIn);
    email_->setObjectName(QStringLiteral("tillEmail"));
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    emailError_ = errorLine(QStringLiteral("tillEmailError"));
    column_->addWidget(
        labelledField(makeLabel(texts::emailForCode.in(words), TextRole::labelMedium), email_, emailError_));
    addButtons();
  }

 private:
  std::optional<FiscalRequest> request() override {
    const Validators validators(container_.read(appL10nProvider));
    const AppL10n& words = l10n();
    const auto required = [&words](const QString& text) -> std::optional<QString> {
      if (text.trimmed().isEmpty()) return texts::required.in(words);
      return std::nullopt;
    };
    // The three fields are checked before returning, so that their problems show together and
    // solved ones disappear.
    const std::optional<QString> nameIssue = required(name_->text());
    const std::optional<QString> tillIssue = required(till_->text());
    std::optional<QString> emailIssue = required(email_->text());
    // The format is checked only on a filled field, so an empty one gets the message that it is
    // required.
    if (!emailIssue && validators.email(email_->text())) emailIssue = texts::validEmail.in(words);
    showError(nameError_, nameIssue);
    showError(tillError_, tillIssue);
    showError(emailError_, emailIssue);
    if (nameIssue || tillIssue || emailIssue) return std::nullopt;
    bool read = false;
    // "042" reads as 42; text that is not a number falls back to the suggested number_.
    const int till = till_->text().trimmed().toInt(&read);
    Json details = Json::object();
    details["name"] = name_->text().trimmed().toStdString();
    details["pos_id"] = read ? till : number_;
    details["where"] = where_->checkedId() == 1 ? "phone" : "desktop";
    details["email"] = email_->text().trimmed().toStdString();
    // The signed-in user, who may differ from the address typed above for the code.
    details["requested_by_email"] = signedInEmail(container_).toStdString();
    return FiscalRequest{.id = newId(),
                         .companyId = company_.id,
                         .kind = QStringLiteral("pos"),
                         .status = QStringLiteral("pending"),
                         .details = std::move(details)};
  }

  Company company_;
  int number_;
  QLineEdit* name_ = nullptr;
  QLabel* nameError_ = nullptr;
  QLineEdit* till_ = nullptr;
  QLabel* tillError_ = nullptr;
  QButtonGroup* where_ = nullptr;
  QLineEdit* email_ = nullptr;
  QLabel* emailError_ = nullptr;
};

Future<bool> showRequestSheet(QWidget* context, ProviderContainer& container,
                              std::function<QWidget*(CloseForm<bool>)> buildForm) {
  // The asking widget may be gone by the time the sheet closes; then the notice is skipped, and
  // the result is still true.
  QPointer<QWidget> asker(context);
  Future<std::optional<bool>> sheet = showFormSheet<bool>(context, container, std::move(buildForm), 520);
  const std::optional<bool> filed = co_await sheet;
  if (!filed || !*filed) co_return false;
  if (asker) showSnackBar(asker, texts::requestSent.in(*container.read(appL10nProvider)));
  co_return true;
}

}  // namespace

// Counts till requests that are not rejected and adds one: two pending tills, a rejected one and a
// unit request give 3. The chosen pos_id values play no part, so this is a suggestion.
int nextTillNumber(const QList<FiscalRequest>& requests) {
  int number = 1;
  for (const FiscalRequest& request : requests)
    if (!request.isUnit() && !request.isRejected()) ++number;
  return number;
}

// The factory keeps its own copy of company but only a reference to the container, which has to
// outlive the sheet.
Future<bool> showFiscalUnitRequestDialog(QWidget* context, ProviderContainer& container, Company company) {
  return showRequestSheet(context, container, [&container, company](CloseForm<bool> close) {
    return new UnitRequestForm(container, company, std::move(close));
  });
}

Future<bool> showFiscalPosRequestDialog(QWidget* context, ProviderContainer& container, Company company) {
  // When the provider has no value at hand, the list counts as empty and the suggestion is 1.
  const auto& current = container.read(fiscalRequestsProvider);
  const QList<FiscalRequest>* requests = current.valueOrNull();
  const int number = nextTillNumber(requests ? *requests : QList<FiscalRequest>{});
  return showRequestSheet(context, container, [&container, company, number](CloseForm<bool> close) {
    return new PosRequestForm(container, company, number, std::move(close));
  });
}

}  // namespace vt
