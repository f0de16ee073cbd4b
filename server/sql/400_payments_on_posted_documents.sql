-- A payment is taken only against a document the ledger posts: money
-- recorded on a pro forma, a delivery note, a summary invoice, a draft or a
-- cancelled document would sit in the receivables with nothing owed against
-- it. Payments stored before on such documents stay as they are.

-- Appends one payment to an invoice, as before (062), and refuses it with
-- "check_violation" when the stored document does not post, as the client
-- decides it: a draft or cancelled one, a sale's delivery note or summary
-- invoice, a sale whose intro starts with "PRO-FATUR" in capitals (a pro
-- forma). A payment the invoice already holds is answered false as before,
-- whatever the document.
create or replace function public.invoice_add_payment(p_invoice text, p_payment jsonb) returns boolean
language plpgsql security invoker as $$
declare
  current_payments json;
  current_status text;
  current_gross numeric;
  current_kind text;
  current_type text;
  current_intro text;
  paid double precision := 0;
  scaled double precision;
  total double precision;
  next_status text;
begin
  if p_payment is null or jsonb_typeof(p_payment) <> 'object' then
    raise exception 'the payment is not an object' using errcode = 'invalid_parameter_value';
  end if;
  if jsonb_typeof(p_payment -> 'id') is distinct from 'string' or p_payment ->> 'id' = '' then
    raise exception 'the payment has no "id"' using errcode = 'invalid_parameter_value';
  end if;
  if jsonb_typeof(p_payment -> 'date') is distinct from 'string'
     or not public.is_day_or_instant(p_payment ->> 'date') then
    raise exception 'the payment has no valid "date"' using errcode = 'invalid_parameter_value';
  end if;
  if coalesce(jsonb_typeof(p_payment -> 'amount'), 'null') not in ('number', 'null') then
    raise exception 'the payment''s "amount" is not a number' using errcode = 'invalid_parameter_value';
  end if;
  if coalesce(jsonb_typeof(p_payment -> 'method'), 'null') not in ('string', 'null')
     or coalesce(jsonb_typeof(p_payment -> 'bank_account_id'), 'null') not in ('string', 'null')
     or coalesce(jsonb_typeof(p_payment -> 'reference'), 'null') not in ('string', 'null') then
    raise exception 'the payment''s "method", "bank_account_id" or "reference" is not a text'
      using errcode = 'invalid_parameter_value';
  end if;

  select i.payments, i.status, i.gross, i.kind, i.doc_type, i.intro
    into current_payments, current_status, current_gross, current_kind, current_type, current_intro
    from public.invoices i where i.id = p_invoice for update;
  if not found then
    raise exception 'no invoice % that the caller may change', p_invoice using errcode = 'insufficient_privilege';
  end if;
  if json_typeof(current_payments) <> 'array' then
    raise exception 'invoice %: its payments are not a list', p_invoice using errcode = 'data_exception';
  end if;
  if exists (select 1 from json_array_elements(current_payments) e where e.value ->> 'id' = p_payment ->> 'id') then
    return false;
  end if;
  if coalesce(current_status, 'draft') in ('draft', 'cancelled')
     or (current_kind = 'sale' and coalesce(current_type, '') in ('deliveryNote', 'summaryInvoice'))
     or (current_kind = 'sale' and left(upper(coalesce(current_intro, '')), 9) = 'PRO-FATUR') then
    raise exception 'invoice %: a document that does not post takes no payment', p_invoice
      using errcode = 'check_violation';
  end if;

  current_payments := (
    select json_agg(e.value order by e.n)
      from (select p.value, p.ordinality as n from json_array_elements(current_payments) with ordinality p
            union all
            select p_payment::json, 9223372036854775807) e);

  next_status := current_status;
  if current_gross is not null and coalesce(current_status, 'draft') not in ('draft', 'cancelled') then
    for scaled in select coalesce((p.value ->> 'amount')::double precision, 0)
                    from json_array_elements(current_payments) with ordinality p order by p.ordinality loop
      paid := paid + scaled;
    end loop;
    scaled := paid * 100;
    paid := (trunc(scaled) + case when abs(scaled - trunc(scaled)) >= 0.5 then sign(scaled) else 0 end) / 100;
    total := current_gross::double precision;
    if total >= 0 then
      next_status := case when paid <= 0 then 'issued'
                          when paid >= total - 0.005 then 'paid'
                          else 'partiallyPaid' end;
    else
      next_status := case when paid > total + 0.005 then 'issued' else 'paid' end;
    end if;
  end if;

  update public.invoices set payments = current_payments, status = next_status where id = p_invoice;
  return true;
end
$$;
