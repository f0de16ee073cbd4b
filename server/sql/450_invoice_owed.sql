-- What a document's entry puts on its partner's account (1200 for a sale,
-- 2000 for a purchase): the gross less the tax withheld from a landlord,
-- without the VAT self-assessed under reverse charge or owed to customs on
-- an import. The client writes it beside the gross; its status follows the
-- payments against it, as the client derives it, so that a supplier paid
-- what the ledger says he is owed reads as paid. Rows without it (written
-- before) keep following their gross.

alter table public.invoices add column if not exists owed numeric;

select public.declare_row_shape('invoices', $${
  "status": {"in": ["draft", "issued", "partiallyPaid", "paid", "cancelled"]},
  "doc_type": {"type": "text", "in": ["", "purchaseLocal", "purchaseImport", "purchaseExpense", "purchaseAsset",
                                      "debitNote", "purchaseReturn", "reverseCharge", "purchaseRent", "saleLocal",
                                      "saleCash", "saleExport", "saleService", "creditNote", "saleReturn",
                                      "deliveryNote", "summaryInvoice"]},
  "net": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92, "scale": 2},
  "vat": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92, "scale": 2},
  "gross": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92, "scale": 2},
  "owed": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92, "scale": 2},
  "extra": "object",
  "lines": {"type": "list", "items": {"type": "object", "required": true, "fields": {
    "id": "text!", "item_id": "text", "description": "text",
    "quantity": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92, "scale": 10},
    "unit": "text",
    "unit_price": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92, "scale": 10},
    "discount_percent": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92, "scale": 10},
    "vat_rate": {"type": "text", "in": ["standard", "reduced", "zero", "exempt"]},
    "account": "text", "expiry": "day", "batch": "text", "serial": "text", "category": "text"}}},
  "payments": {"type": "list", "items": {"type": "object", "required": true, "fields": {
    "id": "text!", "date": "day!",
    "amount": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92, "scale": 2},
    "method": "text", "bank_account_id": "text", "reference": "text"}}}
}$$);

-- Every write of a row that names what it owes (a save, a payment added or
-- taken back) sets its status from that and the stored payments, after the
-- function that wrote it derived one from the gross.
create or replace function public.invoice_status_follows_owed() returns trigger
language plpgsql as $$
begin
  if new.owed is not null then
    new.status := public.invoice_status_of(new.status, new.owed, new.payments);
  end if;
  return new;
end
$$;
revoke all on function public.invoice_status_follows_owed() from public;

drop trigger if exists invoices_status_follows_owed on public.invoices;
create trigger invoices_status_follows_owed before insert or update on public.invoices
  for each row execute function public.invoice_status_follows_owed();
