-- Rent-a-car contracts, the cars and the leases refuse amounts no one meant
-- and spans that run backwards, each with the column named (400,
-- check_violation). Rows stored before are kept as written: the shapes and
-- the triggers below check every write from now on (an update of such a
-- row included), so no existing row stops this migration.

-- Prices, charges and rents are 0 or more; a discount lies within 0 to 100 %;
-- kilometres lie within 0 and 10 million.
select public.declare_row_shape('vehicle_rentals', $${
  "daily_rate": {"type": "number", "min": 0}, "deposit": {"type": "number", "min": 0},
  "extras": {"type": "number", "min": 0},
  "discount_percent": {"type": "number", "min": 0, "max": 100},
  "km_out": {"type": "number", "min": 0, "max": 10000000},
  "km_in": {"type": "number", "min": 0, "max": 10000000},
  "km_limit": {"type": "number", "min": 0, "max": 10000000},
  "extras_items": {"type": "list", "items": {"type": "any", "fields": {"amount": {"type": "number", "min": 0}}}}
}$$);

select public.declare_row_shape('fixed_assets', $${
  "cost": "number", "residual_value": "number", "accumulated": "number", "odometer": "number",
  "sold_price": {"type": "number", "min": 0}, "daily_rate": {"type": "number", "min": 0}, "seats": "number"
}$$);

select public.declare_row_shape('rent_contracts', $${"monthly_rent": {"type": "number", "min": 0}}$$);

-- A rental's times lie within the years 1900 to 9999 (UTC), its agreed
-- return comes after its pickup and its actual return not before it, and
-- the km at the return are not below those at the handover. A reversed span
-- would slip past the clash rule, which compares the pickup with the end.
create function public.vehicle_rental_span_check() returns trigger
language plpgsql as $$
declare
  col text;
  v_at timestamptz;
begin
  foreach col in array array['picked_at', 'due_at', 'returned_at'] loop
    v_at := case col when 'picked_at' then new.picked_at when 'due_at' then new.due_at else new.returned_at end;
    if v_at is not null and (v_at < timestamptz '1900-01-01 00:00:00+00' or v_at >= timestamptz '10000-01-01 00:00:00+00') then
      raise exception 'vehicle_rentals.% is out of range: %', col, v_at
        using errcode = 'check_violation', column = col, table = tg_table_name;
    end if;
  end loop;
  if not (new.due_at > new.picked_at) then
    raise exception 'vehicle_rentals.due_at is not after picked_at'
      using errcode = 'check_violation', column = 'due_at', table = tg_table_name;
  end if;
  if new.returned_at < new.picked_at then
    raise exception 'vehicle_rentals.returned_at is before picked_at'
      using errcode = 'check_violation', column = 'returned_at', table = tg_table_name;
  end if;
  if new.km_in < new.km_out then
    raise exception 'vehicle_rentals.km_in is below km_out'
      using errcode = 'check_violation', column = 'km_in', table = tg_table_name;
  end if;
  return new;
end
$$;
revoke all on function public.vehicle_rental_span_check() from public;
create trigger vehicle_rentals_span before insert or update on public.vehicle_rentals
  for each row execute function public.vehicle_rental_span_check();

-- A lease ends no earlier than it starts.
create function public.rent_contract_span_check() returns trigger
language plpgsql as $$
begin
  if new.ends_on < new.starts_on then
    raise exception 'rent_contracts.ends_on is before starts_on'
      using errcode = 'check_violation', column = 'ends_on', table = tg_table_name;
  end if;
  return new;
end
$$;
revoke all on function public.rent_contract_span_check() from public;
create trigger rent_contracts_span before insert or update on public.rent_contracts
  for each row execute function public.rent_contract_span_check();
