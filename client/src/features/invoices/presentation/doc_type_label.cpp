/*
 * Gives each document type the name the screens show, in English, Albanian or Serbian. The type
 * selects one constant that holds all three wordings, and the caller's AppL10n then selects the
 * wording. Nothing is kept between calls, so a label built before a change of language has to be
 * asked for again.
 */
#include "features/invoices/presentation/doc_type_label.h"

#include "platform/l10n/inline_text.h"

namespace vt {

namespace {

// The result is a reference, so the constants must stay static: a plain local would be gone by the
// time docTypeLabel reads it. The wordings stand in the order English, Albanian, Serbian.
const InlineText& textOf(DocType type) {
  static constexpr InlineText purchaseLocal{"Local purchase", "Blerja vendore", "Domaća nabavka"};
  static constexpr InlineText purchaseImport{"Import purchase", "Blerja import", "Uvozna nabavka"};
  static constexpr InlineText purchaseExpense{"Expense purchase", "Blerja e shpenzimeve", "Nabavka troškova"};
  static constexpr InlineText purchaseAsset{"Asset purchase", "Blerja investive", "Investiciona nabavka"};
  static constexpr InlineText debitNote{"Debit note", "Notë debiti", "Knjižno zaduženje"};
  static constexpr InlineText purchaseReturn{"Purchase return", "Kthimi i blerjeve", "Povraćaj nabavke"};
  static constexpr InlineText reverseCharge{"Reverse charge", "Ngarkesa e kundërt", "Obrnuto zaduženje"};
  static constexpr InlineText purchaseRent{"Rent", "Blerja e qerasë", "Zakup"};
  static constexpr InlineText saleLocal{"Local sale", "Shitja vendore", "Domaća prodaja"};
  static constexpr InlineText saleCash{"Cash sale", "Shitja me të gatshme", "Gotovinska prodaja"};
  static constexpr InlineText saleExport{"Export sale", "Shitje export", "Izvozna prodaja"};
  static constexpr InlineText saleService{"Service sale", "Shitja e shërbimeve", "Prodaja usluga"};
  static constexpr InlineText creditNote{"Credit note", "Notë krediti", "Knjižno odobrenje"};
  static constexpr InlineText saleReturn{"Sales return", "Kthimi i shitjeve", "Povraćaj prodaje"};
  static constexpr InlineText deliveryNote{"Delivery note", "Fletëdërgesë", "Otpremnica"};
  static constexpr InlineText summaryInvoice{"Summary invoice", "Faturë përmbledhëse", "Zbirna faktura"};
  switch (type) {
    case DocType::purchaseLocal:
      return purchaseLocal;
    case DocType::purchaseImport:
      return purchaseImport;
    case DocType::purchaseExpense:
      return purchaseExpense;
    case DocType::purchaseAsset:
      return purchaseAsset;
    case DocType::debitNote:
      return debitNote;
    case DocType::purchaseReturn:
      return purchaseReturn;
    case DocType::reverseCharge:
      return reverseCharge;
    case DocType::purchaseRent:
      return purchaseRent;
    case DocType::saleLocal:
      return saleLocal;
    case DocType::saleCash:
      return saleCash;
    case DocType::saleExport:
      return saleExport;
    case DocType::saleService:
      return saleService;
    case DocType::creditNote:
      return creditNote;
    case DocType::saleReturn:
      return saleReturn;
    case DocType::deliveryNote:
      return deliveryNote;
    // Leaves the switch for the return below it, so every path returns a value; a number outside
    // the listed types also ends as "Summary invoice". With no default case, a compiler that
    // checks enum switches can report a type added later without a name.
    case DocType::summaryInvoice:
      break;
  }
  return summaryInvoice;
}

}  // namespace

QString docTypeLabel(DocType type, const AppL10n& l10n) { return textOf(type).in(l10n); }

}  // namespace vt
