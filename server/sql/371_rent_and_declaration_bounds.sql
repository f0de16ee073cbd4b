-- The amounts of the rent-a-car contracts, the cars (and the other fixed
-- assets), the leases and the declarations lie within what cents can hold
-- (2^53 cents, 90,071,992,547,409.92, the journal's bound), and their days
-- within the years 1900 to 9999; anything else is refused with the column
-- named (400, check_violation). Rows stored before are kept as written: the
-- shapes and triggers check every write from now on.

select public.declare_row_shape('vehicle_rentals', $${
  "daily_rate": {"type": "number", "min": 0, "max": 90071992547409.92},
  "deposit": {"type": "number", "min": 0, "max": 90071992547409.92},
  "extras": {"type": "number", "min": 0, "max": 90071992547409.92},
  "discount_percent": {"type": "number", "min": 0, "max": 100},
  "km_out": {"type": "number", "min": 0, "max": 10000000},
  "km_in": {"type": "number", "min": 0, "max": 10000000},
  "km_limit": {"type": "number", "min": 0, "max": 10000000},
  "extras_items": {"type": "list", "items": {"type": "any", "fields": {
    "amount": {"type": "number", "min": 0, "max": 90071992547409.92}}}}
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

select public.declare_row_shape('rent_contracts', $${
  "monthly_rent": {"type": "number", "min": 0, "max": 90071992547409.92}
}$$);

select public.declare_row_shape('declarations', $${
  "type": {"type": "text", "required": true, "in": ["WM", "WR", "TV", "IL", "QL", "CD", "PD"]},
  "status": {"in": ["draft", "submitted"]},
  "boxes": "object",
  "total": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92}
}$$);

-- The days and times named as the trigger's arguments lie within the years
-- 1900 to 9999 (as written out: a date, or a time in the session's zone);
-- "infinity" and years before Christ are out of range.
create function public.days_within_years() returns trigger
language plpgsql as $$
declare
  written jsonb := to_jsonb(new);
  col text;
  v text;
begin
  foreach col in array tg_argv loop
    v := written ->> col;
    if v is not null and (v !~ '^[0-9]{4}-' or v ~ 'BC$' or left(v, 4) < '1900') then
      raise exception '%.% is out of range: %', tg_table_name, col, left(v, 40)
        using errcode = 'check_violation', column = col, table = tg_table_name;
    end if;
  end loop;
  return new;
end
$$;
revoke all on function public.days_within_years() from public;

create trigger rent_contracts_days_within_years before insert or update on public.rent_contracts
  for each row execute function public.days_within_years('starts_on', 'ends_on', 'posted_through');
create trigger fixed_assets_days_within_years before insert or update on public.fixed_assets
  for each row execute function public.days_within_years('purchase_date', 'depreciated_through', 'sold_on',
                                                         'service_until');
create trigger declarations_days_within_years before insert or update on public.declarations
  for each row execute function public.days_within_years('created_at', 'submitted_at');

-- A declaration's boxes are amounts too.
create function public.declaration_boxes_bounded() returns trigger
language plpgsql as $$
declare
  box record;
begin
  if new.boxes is null or json_typeof(new.boxes) <> 'object' then
    return new;
  end if;
  for box in select b.key, b.value from json_each(new.boxes) b loop
    if json_typeof(box.value) = 'number' and abs((box.value #>> '{}')::numeric) > 90071992547409.92 then
      raise exception 'declarations.boxes.% is out of range: %', left(box.key, 40), left(box.value::text, 40)
        using errcode = 'check_violation', column = 'boxes', table = 'declarations';
    end if;
  end loop;
  return new;
end
$$;
revoke all on function public.declaration_boxes_bounded() from public;
create trigger declarations_boxes_bounded before insert or update on public.declarations
  for each row execute function public.declaration_boxes_bounded();
