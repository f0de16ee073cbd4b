-- The invoices' columns, as the client's codec writes them: one row per
-- document with its lines and payments inside, and the totals alongside for
-- the server's own use (the client never reads them back). Defaults are what
-- the client reads when a value is missing; the columns without which it
-- cannot read a row are not null.

-- A document date travels either as a day ("2026-03-01") or as a UTC instant
-- ("2026-03-01T23:30:00.000Z") and reads back exactly as written, so it is
-- kept as text and checked here (null passes, as in any check).
create function public.is_day_or_instant(p_value text) returns boolean
language plpgsql immutable strict as $$
begin
  if p_value ~ '^\d{4}-\d{2}-\d{2}$' then
    perform p_value::date;
    return true;
  end if;
  if p_value ~ '^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d{1,9})?)?(Z|[+-]\d{2}:\d{2})$' then
    perform p_value::timestamptz;
    return true;
  end if;
  return false;
exception
  when datetime_field_overflow or invalid_datetime_format then
    return false;
end
$$;

-- "lines", "payments" and "extra" are json, not jsonb: the order of keys is
-- kept as written.
alter table public.invoices
  add column kind text not null check (kind in ('sale', 'purchase')),
  add column number text not null,
  add column supplier_number text default '',
  add column partner_id text default '',
  add column partner_name text default '',
  add column "date" text not null check (public.is_day_or_instant("date")),
  add column due_date text check (public.is_day_or_instant(due_date)),
  add column status text default 'draft',
  add column note text default '',
  add column intro text default '',
  add column currency text default 'EUR',
  add column reverse_charge boolean default false,
  add column net numeric,
  add column vat numeric,
  add column gross numeric,
  add column agent_id text,
  add column agent_name text default '',
  add column shift_id text,
  add column cashier text default '',
  add column return_of text,
  add column doc_type text default '',
  add column extra json not null default '{}'::json,
  add column lines json not null default '[]'::json,
  add column payments json not null default '[]'::json,
  add column created_at timestamptz not null default now();

-- Declared in 003 with the other entity tables; declaring again adds only
-- what may be missing.
select public.declare_company_table('invoices');

-- Appends one payment to an invoice. Two payments recorded at the same time
-- both stay: the row is locked while its payments are read and written. Runs
-- as the caller, so only an invoice of a company the caller works on is
-- found. A payment whose "id" the invoice already holds is not added again
-- (the answer is then false). The stored status follows the payments as the
-- client derives it: cents of the payments summed in order against the
-- gross, half a cent of tolerance; drafts and cancelled documents keep theirs.
create function public.invoice_add_payment(p_invoice text, p_payment jsonb) returns boolean
language plpgsql security invoker as $$
declare
  current_payments json;
  current_status text;
  current_gross numeric;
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

  select i.payments, i.status, i.gross into current_payments, current_status, current_gross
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
revoke all on function public.invoice_add_payment(text, jsonb) from public;
grant execute on function public.invoice_add_payment(text, jsonb) to vantorel_api;
