-- Stores an invoice row as the client's codec writes it and answers the row
-- as stored. Payments change only through their own procedures: a save of a
-- stored invoice keeps the stored payments whatever the row carries (an
-- editor's older copy brings no removed payment back), under a lock of the
-- stored row; a new invoice is stored with the payments it carries (a cash
-- sale's payment). The status then follows the stored payments. Runs as the
-- caller: an invoice of a company the caller does not work on is neither
-- found nor written. Only the columns the row names are written;
-- "created_at" stays the server's.
create or replace function public.invoice_save(p_row json) returns json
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
  if found and json_typeof(coalesce(stored_payments, '[]'::json)) <> 'array' then
    raise exception 'invoice %: its payments are not a list', invoice_id using errcode = 'data_exception';
  end if;
  if found then
    merged := coalesce(stored_payments, '[]'::json);
  else
    merged := given_payments;
  end if;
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
