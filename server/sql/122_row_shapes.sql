-- A company row that the application cannot read fails the whole list it is
-- in, for every user of the company. Each table whose rows the application
-- reads strictly declares their shape, right after its company-table
-- declaration:
--   select public.declare_row_shape('<table>', '{"<column>": <shape>, ...}');
-- A shape is "text", "number", "boolean", "object", "day" (a day or an
-- instant as text), "scalar" (text or number) or "any", with "!" at the end
-- when null or missing is refused; or an object with "type" (one of those, or
-- "list"), "required", "in" (the allowed values), "min"/"max" (for numbers),
-- "items" (the shape of every element of a list) and "fields" (the shapes
-- of an object's members). A row written against its shape is refused with
-- the column and the place in it (400, check_violation).

create table public.row_shapes (
  table_name text primary key,
  shape jsonb not null
);
revoke all on public.row_shapes from public;

-- What is wrong with p_value against p_spec, as the rest of a message after
-- the value's name ("[2].quantity is not a number: \"x\""), or null.
create function public.row_shape_fault(p_value json, p_spec jsonb) returns text
language plpgsql immutable as $$
declare
  spec jsonb := case when jsonb_typeof(p_spec) = 'string'
                     then jsonb_build_object('type', rtrim(p_spec #>> '{}', '!'),
                                             'required', right(p_spec #>> '{}', 1) = '!')
                     else p_spec end;
  kind text := coalesce(spec ->> 'type', 'any');
  actual text := coalesce(json_typeof(p_value), 'null');
  shown text := left(coalesce(p_value::text, 'null'), 80);
  fault text;
  element record;
begin
  if actual = 'null' then
    return case when coalesce((spec ->> 'required')::boolean, false) then ' is missing' end;
  end if;
  if kind = 'text' and actual <> 'string' then return ' is not a text: ' || shown; end if;
  if kind = 'number' and actual <> 'number' then return ' is not a number: ' || shown; end if;
  if kind = 'boolean' and actual <> 'boolean' then return ' is not true or false: ' || shown; end if;
  if kind = 'object' and actual <> 'object' then return ' is not an object: ' || shown; end if;
  if kind = 'list' and actual <> 'array' then return ' is not a list: ' || shown; end if;
  if kind = 'scalar' and actual not in ('string', 'number') then return ' is not a text or number: ' || shown; end if;
  if kind = 'day' and (actual <> 'string' or not public.is_day_or_instant(p_value #>> '{}')) then
    return ' is not a day: ' || shown;
  end if;
  if spec ? 'in' and not exists (select 1 from jsonb_array_elements(spec -> 'in') v where v.value = p_value::jsonb) then
    return ' is not one of ' || (spec ->> 'in') || ': ' || shown;
  end if;
  if actual = 'number' and ((spec ? 'min' and (p_value #>> '{}')::numeric < (spec ->> 'min')::numeric)
                            or (spec ? 'max' and (p_value #>> '{}')::numeric > (spec ->> 'max')::numeric)) then
    return ' is out of range: ' || shown;
  end if;
  if actual = 'array' and spec ? 'items' then
    for element in select e.value, e.ordinality from json_array_elements(p_value) with ordinality e loop
      fault := public.row_shape_fault(element.value, spec -> 'items');
      if fault is not null then
        return format('[%s]%s', element.ordinality, fault);
      end if;
    end loop;
  end if;
  if actual = 'object' and spec ? 'fields' then
    for element in select f.key, f.value from jsonb_each(spec -> 'fields') f loop
      fault := public.row_shape_fault(p_value -> element.key, element.value);
      if fault is not null then
        return format('.%s%s', element.key, fault);
      end if;
    end loop;
  end if;
  return null;
end
$$;

-- Checks a written row against its table's shape; runs as the schema's
-- owner, who reads the shapes.
create function public.row_shape_check() returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  written json := row_to_json(new);
  col record;
  fault text;
begin
  for col in select c.key, c.value from public.row_shapes s, jsonb_each(s.shape) c
              where s.table_name = tg_table_name order by c.key loop
    fault := public.row_shape_fault(written -> col.key, col.value);
    if fault is not null then
      raise exception '%', tg_table_name || '.' || col.key || fault
        using errcode = 'check_violation', column = col.key, table = tg_table_name;
    end if;
  end loop;
  return new;
end
$$;

create function public.declare_row_shape(p_table text, p_shape jsonb) returns void
language plpgsql as $$
declare
  target regclass := format('public.%I', p_table)::regclass;
  unknown text;
  odd bigint;
begin
  select string_agg(k, ', ') into unknown from jsonb_object_keys(p_shape) k
   where not exists (select 1 from pg_attribute a where a.attrelid = target and a.attname = k and a.attnum > 0
                                                    and not a.attisdropped);
  if unknown is not null then
    raise exception 'table % has no column %', p_table, unknown;
  end if;
  insert into public.row_shapes (table_name, shape) values (p_table, p_shape)
    on conflict (table_name) do update set shape = excluded.shape;
  if not exists (select 1 from pg_trigger where tgrelid = target and tgname = p_table || '_rows_have_shape') then
    execute format('create trigger %I before insert or update on %s for each row execute function public.row_shape_check()',
                   p_table || '_rows_have_shape', target);
  end if;
  -- Rows written before are kept as they are, and counted.
  execute format('select count(*) from %s t, jsonb_each($1) c where public.row_shape_fault(row_to_json(t) -> c.key, c.value) is not null',
                 target) into odd using p_shape;
  if odd > 0 then
    raise warning '% stored values of % do not have their shape; they are kept as written', odd, p_table;
  end if;
end
$$;

select public.declare_row_shape('invoices', $${
  "status": {"in": ["draft", "issued", "partiallyPaid", "paid", "cancelled"]},
  "doc_type": {"type": "text", "in": ["", "purchaseLocal", "purchaseImport", "purchaseExpense", "purchaseAsset",
                                      "debitNote", "purchaseReturn", "reverseCharge", "purchaseRent", "saleLocal",
                                      "saleCash", "saleExport", "saleService", "creditNote", "saleReturn",
                                      "deliveryNote", "summaryInvoice"]},
  "net": "number", "vat": "number", "gross": "number",
  "extra": "object",
  "lines": {"type": "list", "items": {"type": "object", "required": true, "fields": {
    "id": "text!", "item_id": "text", "description": "text", "quantity": "number", "unit": "text",
    "unit_price": "number", "discount_percent": "number",
    "vat_rate": {"type": "text", "in": ["standard", "reduced", "zero", "exempt"]},
    "account": "text", "expiry": "day", "batch": "text", "serial": "text", "category": "text"}}},
  "payments": {"type": "list", "items": {"type": "object", "required": true, "fields": {
    "id": "text!", "date": "day!", "amount": "number", "method": "text", "bank_account_id": "text",
    "reference": "text"}}}
}$$);

select public.declare_row_shape('items', $${
  "vat_rate": {"in": ["standard", "reduced", "zero", "exempt"]},
  "sale_price": "number", "purchase_price": "number", "stock": "number",
  "barcodes": {"type": "list", "items": {"type": "object", "required": true, "fields": {"qty": "number"}}}
}$$);

select public.declare_row_shape('partners', $${
  "kind": {"in": ["customer", "supplier", "both"]}
}$$);

select public.declare_row_shape('declarations', $${
  "status": {"in": ["draft", "submitted"]},
  "boxes": "object",
  "total": "number"
}$$);

select public.declare_row_shape('atk_books', $${
  "kind": {"in": ["sales", "purchases"]},
  "rows": {"type": "list", "items": {"type": "list", "required": true, "items": "scalar"}},
  "rows_count": {"type": "number", "min": -2147483648, "max": 2147483647},
  "total": "number"
}$$);

select public.declare_row_shape('period_closings', $${
  "stage": {"in": ["processing", "review", "ready", "submitted"]}
}$$);

select public.declare_row_shape('tax_agreements', $${
  "total": "number", "down_percent": "number",
  "months": {"type": "number", "min": -2147483648, "max": 2147483647},
  "instalments": {"type": "list", "items": {"type": "object", "required": true, "fields": {
    "n": {"type": "number", "min": -2147483648, "max": 2147483647}, "due": "day!", "amount": "number",
    "paid_on": "day"}}}
}$$);

select public.declare_row_shape('account_mappings', $${"mapping": "object"}$$);

-- Amounts the application reads as finite numbers (a stored NaN reads back
-- as a text).
select public.declare_row_shape('bank_accounts', $${"opening_balance": "number"}$$);
select public.declare_row_shape('bank_transactions', $${"amount": "number"}$$);
select public.declare_row_shape('fixed_assets', $${
  "cost": "number", "residual_value": "number", "accumulated": "number", "odometer": "number",
  "sold_price": "number", "daily_rate": "number", "seats": "number"
}$$);
select public.declare_row_shape('rent_contracts', $${"monthly_rent": "number"}$$);
select public.declare_row_shape('employees', $${
  "gross_salary": "number", "weekly_hours": "number", "break_minutes": "number", "annual_leave_days": "number"
}$$);
select public.declare_row_shape('payslips', $${
  "gross": "number", "bonus": "number", "deductions": "number", "pension_employee": "number",
  "pension_employer": "number", "income_tax": "number", "net": "number"
}$$);
select public.declare_row_shape('leave_requests', $${"days": "number"}$$);
