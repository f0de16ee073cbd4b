-- Every day and time a caller writes to a company table lies within the
-- years 1900 to 9999, every amount within what cents can hold (2^53 cents,
-- 90,071,992,547,409.92; cash in whole cents up to 2^53), a payslip's year
-- within 1900 to 9999, a document's size within what the application reads,
-- a declaration's boxes are numbers, and the periods of books and closings
-- are the keys the application writes. Anything else is
-- refused with the column named (400, check_violation). Rows stored before
-- are kept as written: the shapes and triggers check every write from now
-- on (an update of such a row included).

-- The days and times named as the trigger's arguments lie within the years
-- 1900 to 9999 (as written out: a date, or a time in the session's zone).
-- "<list>[].<member>" names a member of every object in a list column. A
-- text that is no day at all is left to the column's other checks.
create or replace function public.days_within_years() returns trigger
language plpgsql as $$
declare
  written jsonb := to_jsonb(new);
  arg text;
  col text;
  member text;
  day record;
begin
  foreach arg in array tg_argv loop
    col := split_part(arg, '[].', 1);
    member := nullif(split_part(arg, '[].', 2), '');
    for day in
      select null::bigint as n, written ->> col as v where member is null
      union all
      select e.n, e.value ->> member
        from jsonb_array_elements(case when member is not null and jsonb_typeof(written -> col) = 'array'
                                       then written -> col else '[]'::jsonb end) with ordinality e(value, n)
       where jsonb_typeof(e.value) = 'object'
    loop
      if day.v in ('infinity', '-infinity')
         or day.v ~ '^[0-9]+-' and (day.v !~ '^[0-9]{4}-' or day.v ~ 'BC$' or left(day.v, 4) < '1900') then
        raise exception '%.% is out of range: %', tg_table_name,
          case when member is null then col else format('%s[%s].%s', col, day.n, member) end, left(day.v, 40)
          using errcode = 'check_violation', column = col, table = tg_table_name;
      end if;
    end loop;
  end loop;
  return new;
end
$$;

create trigger journal_entries_days_within_years before insert or update on public.journal_entries
  for each row execute function public.days_within_years('date');
create trigger bank_transactions_days_within_years before insert or update on public.bank_transactions
  for each row execute function public.days_within_years('date');
-- When a movement was entered is the server's (cash_movements_entered_at).
create trigger cash_movements_days_within_years before insert or update on public.cash_movements
  for each row execute function public.days_within_years('date');
create trigger employees_days_within_years before insert or update on public.employees
  for each row execute function public.days_within_years('start_date', 'end_date', 'contract_signed_on');
create trigger leave_requests_days_within_years before insert or update on public.leave_requests
  for each row execute function public.days_within_years('from_date', 'to_date', 'requested_on', 'decided_on');
create trigger tax_agreements_days_within_years before insert or update on public.tax_agreements
  for each row execute function public.days_within_years('signed_on', 'first_due', 'instalments[].due',
                                                         'instalments[].paid_on');
create trigger invoices_days_within_years before insert or update on public.invoices
  for each row execute function public.days_within_years('date', 'due_date', 'created_at', 'lines[].expiry',
                                                         'payments[].date');
create trigger atk_books_days_within_years before insert or update on public.atk_books
  for each row execute function public.days_within_years('created_at');
create trigger period_closings_days_within_years before insert or update on public.period_closings
  for each row execute function public.days_within_years('updated_at');
create trigger account_mappings_days_within_years before insert or update on public.account_mappings
  for each row execute function public.days_within_years('updated_at');
create trigger documents_days_within_years before insert or update on public.documents
  for each row execute function public.days_within_years('created_at');
create trigger document_stock_effects_days_within_years before insert or update on public.document_stock_effects
  for each row execute function public.days_within_years('updated_at');
-- Also checked in UTC by the rental's span trigger; here like every other table.
create trigger vehicle_rentals_days_within_years before insert or update on public.vehicle_rentals
  for each row execute function public.days_within_years('picked_at', 'due_at', 'returned_at');

-- The text in the column named as the first argument matches the pattern
-- given second; the third shows the form in the message.
create function public.period_has_form() returns trigger
language plpgsql as $$
declare
  v text := to_jsonb(new) ->> tg_argv[0];
begin
  if v is not null and v !~ tg_argv[1] then
    raise exception '%.% is not a period as %: %', tg_table_name, tg_argv[0], tg_argv[2], left(to_json(v)::text, 80)
      using errcode = 'check_violation', column = tg_argv[0], table = tg_table_name;
  end if;
  return new;
end
$$;
revoke all on function public.period_has_form() from public;

-- A closing is of a month, a book of a month or a quarter.
create trigger period_closings_period_has_form before insert or update on public.period_closings
  for each row execute function public.period_has_form('period', '^(19|[2-9][0-9])[0-9]{2}-(0[1-9]|1[0-2])$',
                                                       '2025-03');
create trigger atk_books_period_has_form before insert or update on public.atk_books
  for each row execute function public.period_has_form('period',
                                                       '^(19|[2-9][0-9])[0-9]{2}-(0[1-9]|1[0-2]|T[1-4])$',
                                                       '2025-03 or 2025-T2');

-- A declaration's boxes are numbers (null reads as 0) within the bound.
create or replace function public.declaration_boxes_bounded() returns trigger
language plpgsql as $$
declare
  box record;
begin
  if new.boxes is null or json_typeof(new.boxes) <> 'object' then
    return new;
  end if;
  for box in select b.key, b.value from json_each(new.boxes) b loop
    if json_typeof(box.value) not in ('number', 'null') then
      raise exception 'declarations.boxes.% is not a number: %', left(box.key, 40), left(box.value::text, 40)
        using errcode = 'check_violation', column = 'boxes', table = 'declarations';
    end if;
    if json_typeof(box.value) = 'number' and abs((box.value #>> '{}')::numeric) > 90071992547409.92 then
      raise exception 'declarations.boxes.% is out of range: %', left(box.key, 40), left(box.value::text, 40)
        using errcode = 'check_violation', column = 'boxes', table = 'declarations';
    end if;
  end loop;
  return new;
end
$$;

select public.declare_row_shape('invoices', $${
  "status": {"in": ["draft", "issued", "partiallyPaid", "paid", "cancelled"]},
  "doc_type": {"type": "text", "in": ["", "purchaseLocal", "purchaseImport", "purchaseExpense", "purchaseAsset",
                                      "debitNote", "purchaseReturn", "reverseCharge", "purchaseRent", "saleLocal",
                                      "saleCash", "saleExport", "saleService", "creditNote", "saleReturn",
                                      "deliveryNote", "summaryInvoice"]},
  "net": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "vat": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "gross": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "extra": "object",
  "lines": {"type": "list", "items": {"type": "object", "required": true, "fields": {
    "id": "text!", "item_id": "text", "description": "text",
    "quantity": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
    "unit": "text",
    "unit_price": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
    "discount_percent": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
    "vat_rate": {"type": "text", "in": ["standard", "reduced", "zero", "exempt"]},
    "account": "text", "expiry": "day", "batch": "text", "serial": "text", "category": "text"}}},
  "payments": {"type": "list", "items": {"type": "object", "required": true, "fields": {
    "id": "text!", "date": "day!",
    "amount": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
    "method": "text", "bank_account_id": "text", "reference": "text"}}}
}$$);

select public.declare_row_shape('items', $${
  "vat_rate": {"in": ["standard", "reduced", "zero", "exempt"]},
  "sale_price": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "purchase_price": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "stock": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "barcodes": {"type": "list", "items": {"type": "object", "required": true, "fields": {
    "qty": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92}}}}
}$$);

select public.declare_row_shape('atk_books', $${
  "kind": {"in": ["sales", "purchases"]},
  "rows": {"type": "list", "items": {"type": "list", "required": true, "items":
    {"type": "scalar", "min": -90071992547409.92, "max": 90071992547409.92}}},
  "rows_count": {"type": "number", "min": -2147483648, "max": 2147483647},
  "total": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92}
}$$);

select public.declare_row_shape('tax_agreements', $${
  "total": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "down_percent": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "months": {"type": "number", "min": 1, "max": 600},
  "instalments": {"type": "list", "items": {"type": "object", "required": true, "fields": {
    "n": {"type": "number", "required": true, "min": 0, "max": 600}, "due": "day!",
    "amount": {"type": "number", "required": true, "min": -90071992547409.92, "max": 90071992547409.92},
    "paid_on": "day"}}}
}$$);

select public.declare_row_shape('bank_accounts', $${
  "opening_balance": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92}
}$$);
select public.declare_row_shape('bank_transactions', $${
  "amount": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92}
}$$);
select public.declare_row_shape('cash_movements', $${
  "amount": {"type": "number", "min": -9007199254740992, "max": 9007199254740992}
}$$);

-- The counts of employees, leave requests and assets keep the int range
-- their column checks give them.
select public.declare_row_shape('employees', $${
  "gross_salary": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "weekly_hours": "number", "break_minutes": "number", "annual_leave_days": "number"
}$$);
select public.declare_row_shape('payslips', $${
  "year": {"type": "number", "min": 1900, "max": 9999},
  "gross": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "bonus": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "deductions": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "pension_employee": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "pension_employer": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "income_tax": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "net": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92}
}$$);

select public.declare_row_shape('fixed_assets', $${
  "cost": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "residual_value": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "accumulated": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "odometer": "number",
  "sold_price": {"type": "number", "min": 0, "max": 90071992547409.92},
  "daily_rate": {"type": "number", "min": 0, "max": 90071992547409.92},
  "seats": "number"
}$$);

-- Bytes, as many as the application reads.
select public.declare_row_shape('documents', $${
  "size": {"type": "number", "min": 0, "max": 9000000000000000}
}$$);
