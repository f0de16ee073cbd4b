-- Saving an invoice and the stock its documents moved, so that saving again
-- after a failure half-way finishes the work without doing any of it twice.

-- The status that the payments give an invoice, as the client derives it:
-- cents of the payments summed in order against the gross, half a cent of
-- tolerance; drafts, cancelled documents and rows without a gross keep the
-- status they have.
create function public.invoice_status_of(p_status text, p_gross numeric, p_payments json) returns text
language plpgsql immutable as $$
declare
  paid double precision := 0;
  scaled double precision;
  total double precision;
begin
  if p_gross is null or coalesce(p_status, 'draft') in ('draft', 'cancelled') then
    return p_status;
  end if;
  for scaled in select coalesce((p.value ->> 'amount')::double precision, 0)
                  from json_array_elements(coalesce(p_payments, '[]'::json)) with ordinality p
                 order by p.ordinality loop
    paid := paid + scaled;
  end loop;
  scaled := paid * 100;
  paid := (trunc(scaled) + case when abs(scaled - trunc(scaled)) >= 0.5 then sign(scaled) else 0 end) / 100;
  total := p_gross::double precision;
  if total >= 0 then
    return case when paid <= 0 then 'issued' when paid >= total - 0.005 then 'paid' else 'partiallyPaid' end;
  end if;
  return case when paid > total + 0.005 then 'issued' else 'paid' end;
end
$$;

-- Stores an invoice row as the client's codec writes it and answers the row
-- as stored. A save never drops a payment: the stored payments that the row
-- lacks (added meanwhile by someone else) are kept after the row's own, under
-- a lock of the stored row, so a payment added at the same time waits for the
-- save or is seen by it. The status then follows the merged payments. Runs as
-- the caller: an invoice of a company the caller does not work on is neither
-- found nor written. Only the columns the row names are written;
-- "created_at" stays the server's.
create function public.invoice_save(p_row json) returns json
language plpgsql security invoker as $$
declare
  invoice_id text;
  given_payments json;
  stored_payments json;
  merged json;
  next_status text;
  gross numeric;
  col text;
  columns text[] := array[]::text[];
  picked text[] := array[]::text[];
  updates text[] := array[]::text[];
  saved json;
begin
  if p_row is null or json_typeof(p_row) <> 'object' then
    raise exception 'the invoice is not an object' using errcode = 'invalid_parameter_value';
  end if;
  if json_typeof(p_row -> 'id') is distinct from 'string' or p_row ->> 'id' = '' then
    raise exception 'the invoice has no "id"' using errcode = 'invalid_parameter_value';
  end if;
  invoice_id := p_row ->> 'id';
  given_payments := coalesce(p_row -> 'payments', '[]'::json);
  if json_typeof(given_payments) <> 'array' then
    raise exception 'the invoice''s "payments" is not a list' using errcode = 'invalid_parameter_value';
  end if;
  if exists (select 1 from json_array_elements(given_payments) e
              where json_typeof(e.value) <> 'object' or json_typeof(e.value -> 'id') is distinct from 'string'
                 or e.value ->> 'id' = '') then
    raise exception 'a payment of the invoice has no "id"' using errcode = 'invalid_parameter_value';
  end if;
  if coalesce(json_typeof(p_row -> 'gross'), 'null') not in ('number', 'null') then
    raise exception 'the invoice''s "gross" is not a number' using errcode = 'invalid_parameter_value';
  end if;
  if coalesce(json_typeof(p_row -> 'status'), 'null') not in ('string', 'null') then
    raise exception 'the invoice''s "status" is not a text' using errcode = 'invalid_parameter_value';
  end if;

  for col in select distinct k from json_object_keys(p_row) k loop
    if col = 'created_at' or not exists (
         select 1 from pg_attribute
          where attrelid = 'public.invoices'::regclass and attname = col and attnum > 0 and not attisdropped) then
      raise exception 'Could not find the ''%'' column of ''invoices'' in the schema cache', col
        using errcode = 'undefined_column';
    end if;
    if col not in ('payments', 'status') then
      columns := columns || col;
      picked := picked || format('r.%I', col);
    end if;
  end loop;
  columns := columns || array['payments', 'status'];
  picked := picked || array['$2', '$3'];
  foreach col in array columns loop
    if col <> 'id' then
      updates := updates || format('%I = excluded.%I', col, col);
    end if;
  end loop;

  select i.payments into stored_payments from public.invoices i where i.id = invoice_id for update;
  if json_typeof(coalesce(stored_payments, '[]'::json)) <> 'array' then
    raise exception 'invoice %: its payments are not a list', invoice_id using errcode = 'data_exception';
  end if;
  merged := coalesce((
    select json_agg(e.value order by e.source, e.n)
      from (select p.value, 0 as source, p.ordinality as n
              from json_array_elements(given_payments) with ordinality p
            union all
            select p.value, 1, p.ordinality
              from json_array_elements(coalesce(stored_payments, '[]'::json)) with ordinality p
             where not exists (select 1 from json_array_elements(given_payments) g
                                where g.value ->> 'id' = p.value ->> 'id')) e), '[]'::json);
  gross := (p_row ->> 'gross')::numeric;
  next_status := public.invoice_status_of(coalesce(p_row ->> 'status', 'draft'), gross, merged);

  execute format('insert into public.invoices as i (%s) select %s from json_populate_record(null::public.invoices, $1) r '
                 'on conflict (id) do update set %s',
                 (select string_agg(format('%I', c), ', ') from unnest(columns) c),
                 array_to_string(picked, ', '), array_to_string(updates, ', '))
    using p_row, merged, next_status;

  select row_to_json(i) into saved from public.invoices i where i.id = invoice_id;
  return saved;
end
$$;
revoke all on function public.invoice_save(json) from public;
grant execute on function public.invoice_save(json) to vantorel_api;

-- What each document has done to the stock of its company's items, so that
-- a document's stock is moved by what it should do less what it has done.
-- "effect" maps an item id to a quantity (positive raised the stock).
create table public.document_stock_effects (
  id text primary key,
  company_id text not null references public.companies (id) on delete cascade,
  effect jsonb not null default '{}'::jsonb,
  updated_at timestamptz not null default now()
);
create index document_stock_effects_company_idx on public.document_stock_effects (company_id);
select public.declare_company_table('document_stock_effects');

-- Refuses anything but an object of item ids to finite quantities.
create function public.check_stock_effect(p_effect jsonb) returns void
language plpgsql immutable as $$
begin
  if p_effect is null or jsonb_typeof(p_effect) <> 'object' then
    raise exception 'the stock effect is not an object' using errcode = 'invalid_parameter_value';
  end if;
  if exists (select 1 from jsonb_each(p_effect) e
              where e.key = ''
                 or case when jsonb_typeof(e.value) <> 'number' then true
                         else not public.item_quantity_is_sane((e.value #>> '{}')::numeric) end) then
    raise exception 'the stock effect holds a quantity that is not a finite number' using errcode = 'invalid_parameter_value';
  end if;
end
$$;

-- The document's record, made with p_baseline as what it has done so far
-- when there is none, and locked. Refused when the document belongs to a
-- company the caller does not work on or to another company.
create function public.document_stock_row(p_company text, p_document text, p_baseline jsonb) returns jsonb
language plpgsql security invoker as $$
declare
  held_company text;
  held jsonb;
begin
  if p_document is null or p_document = '' or p_company is null or p_company = '' then
    raise exception 'no document or company' using errcode = 'invalid_parameter_value';
  end if;
  perform public.check_stock_effect(p_baseline);
  insert into public.document_stock_effects (id, company_id, effect) values (p_document, p_company, p_baseline)
    on conflict (id) do nothing;
  select d.company_id, d.effect into held_company, held
    from public.document_stock_effects d where d.id = p_document for update;
  if not found or held_company <> p_company then
    raise exception 'no document % of company % that the caller may change', p_document, p_company
      using errcode = 'insufficient_privilege';
  end if;
  return held;
end
$$;
revoke all on function public.document_stock_row(text, text, jsonb) from public;
grant execute on function public.document_stock_row(text, text, jsonb) to vantorel_api;

-- Records what a document has done to the stock so far when nothing is
-- recorded for it yet; a record that exists stays as it is.
create function public.document_stock_baseline(p_company text, p_document text, p_baseline jsonb) returns void
language plpgsql security invoker as $$
begin
  perform public.document_stock_row(p_company, p_document, p_baseline);
end
$$;
revoke all on function public.document_stock_baseline(text, text, jsonb) from public;
grant execute on function public.document_stock_baseline(text, text, jsonb) to vantorel_api;

-- Moves the stock of the company's items by what the document should do
-- (p_effect) less what it has done (the record, or p_baseline when there is
-- none), and records p_effect, in one step under a lock of the record: doing
-- it again moves nothing more. Only stock-tracking items of that company
-- move; differences of 1e-9 or less are left out. Answers the change made.
create function public.document_stock_set(p_company text, p_document text, p_effect jsonb, p_baseline jsonb)
returns jsonb
language plpgsql security invoker as $$
declare
  held jsonb;
  change jsonb := '{}'::jsonb;
  item record;
  next_stock numeric;
begin
  perform public.check_stock_effect(p_effect);
  held := public.document_stock_row(p_company, p_document, p_baseline);
  for item in
    select k.id as item_id,
           coalesce((p_effect ->> k.id)::numeric, 0) - coalesce((held ->> k.id)::numeric, 0) as quantity
      from (select ids.id from jsonb_object_keys(p_effect) as ids(id)
            union
            select ids.id from jsonb_object_keys(held) as ids(id)) k
  loop
    continue when abs(item.quantity) <= 1e-9;
    update public.items set stock = coalesce(stock, 0) + item.quantity
     where id = item.item_id and company_id = p_company and coalesce(tracks_stock, false)
    returning stock into next_stock;
    if found then
      if not public.item_quantity_is_sane(next_stock) then
        raise exception 'item %: the stock would leave the range of quantities', item.item_id
          using errcode = 'invalid_parameter_value';
      end if;
      change := change || jsonb_build_object(item.item_id, item.quantity);
    end if;
  end loop;
  -- Saving a document again without a change leaves its record (and the
  -- audit log) alone.
  if held is distinct from p_effect then
    update public.document_stock_effects set effect = p_effect, updated_at = now() where id = p_document;
  end if;
  return change;
end
$$;
revoke all on function public.document_stock_set(text, text, jsonb, jsonb) from public;
grant execute on function public.document_stock_set(text, text, jsonb, jsonb) to vantorel_api;
