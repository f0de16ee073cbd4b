-- Columns of the rent-a-car contracts, as the client's codec writes them.
-- Times are instants; they are read back with their offset. "extras_items"
-- keeps the list as written (its key order is data) and is bounded, so one
-- row cannot swell the company's list. "partner_id" is null for a customer
-- who is no saved partner.
alter table public.vehicle_rentals
  add column number text not null default '',
  add column asset_id text not null,
  add column partner_id text,
  add column partner_name text default '',
  add column id_number text default '',
  add column driver_license text default '',
  add column phone text default '',
  add column picked_at timestamptz not null check (isfinite(picked_at)),
  add column due_at timestamptz not null check (isfinite(due_at)),
  add column returned_at timestamptz check (isfinite(returned_at)),
  add column daily_rate numeric default 0,
  add column deposit numeric default 0,
  add column extras numeric default 0,
  add column extras_note text default '',
  add column km_out numeric check (km_out > -2147483649 and km_out < 2147483648),
  add column km_in numeric check (km_in > -2147483649 and km_in < 2147483648),
  add column km_limit numeric check (km_limit > -2147483649 and km_limit < 2147483648),
  add column fuel_out text default '',
  add column fuel_in text default '',
  add column pickup_place text default '',
  add column return_place text default '',
  add column condition_out text default '',
  add column condition_in text default '',
  add column abroad_allowed boolean default false,
  add column status text default 'open',
  add column payment_method text default 'cash',
  add column invoice_id text,
  add column note text default '',
  add column discount_percent numeric default 0,
  add column discount_note text default '',
  add column extras_items json default '[]' check (octet_length(extras_items::text) <= 65536),
  add column second_driver text default '';

select public.declare_company_table('vehicle_rentals');
select public.declare_row_shape('vehicle_rentals', $${
  "daily_rate": "number", "deposit": "number", "extras": "number", "discount_percent": "number",
  "extras_items": {"type": "list", "items": {"type": "any"}}
}$$);

-- A contract number is given once per company.
create unique index vehicle_rentals_number_once on public.vehicle_rentals (company_id, number) where number <> '';

-- A rental names the car and the customer of its own company only. Runs as
-- the owner: the caller cannot see another company's rows to tell.
create function public.vehicle_rental_names_own_rows() returns trigger
language plpgsql security definer
as $$
begin
  if exists (select 1 from public.fixed_assets a where a.id = new.asset_id and a.company_id <> new.company_id) then
    raise exception 'the car % belongs to another company', new.asset_id using errcode = '42501';
  end if;
  if new.partner_id is not null and new.partner_id <> ''
     and exists (select 1 from public.partners p where p.id = new.partner_id and p.company_id <> new.company_id) then
    raise exception 'the customer % belongs to another company', new.partner_id using errcode = '42501';
  end if;
  return new;
end
$$;
revoke all on function public.vehicle_rental_names_own_rows() from public;
create trigger vehicle_rentals_own_rows before insert or update on public.vehicle_rentals
  for each row execute function public.vehicle_rental_names_own_rows();

create schema rentacar;
revoke all on schema rentacar from public;

-- The last contract number given per company and pickup year.
create table rentacar.number_counters (
  company_id text not null references public.companies (id) on delete cascade,
  year integer not null,
  last bigint not null,
  primary key (company_id, year)
);

-- The next contract number of a company for a pickup in `p_year`:
-- "QV-<year>-" and five digits at least, one above both the highest number
-- stored under that head (a rest that is no number counts 0) and the last one
-- given here. Taken under the counter row's lock, so two desks saving at once
-- get two numbers.
create function public.rental_number_next(p_company text, p_year integer) returns text
language plpgsql security definer
as $$
declare
  v_head text;
  highest bigint;
  given bigint;
begin
  if not public.company_access(p_company) then
    raise exception 'no company % that the caller works on', p_company using errcode = '42501';
  end if;
  if p_year is null or p_year < 1000 or p_year > 9999 then
    raise exception 'the year must have four digits' using errcode = '22023';
  end if;
  v_head := 'QV-' || p_year || '-';
  insert into rentacar.number_counters (company_id, year, last) values (p_company, p_year, 0)
    on conflict do nothing;
  select c.last into given from rentacar.number_counters c
   where c.company_id = p_company and c.year = p_year for update;
  select coalesce(max(case when substr(r.number, length(v_head) + 1) ~ '^[0-9]{1,15}$'
                           then substr(r.number, length(v_head) + 1)::bigint else 0 end), 0)
    into highest
    from public.vehicle_rentals r
   where r.company_id = p_company and left(r.number, length(v_head)) = v_head;
  given := greatest(given, highest) + 1;
  update rentacar.number_counters c set last = given where c.company_id = p_company and c.year = p_year;
  return v_head || lpad(given::text, 5, '0');
end
$$;
revoke all on function public.rental_number_next(text, integer) from public;
grant execute on function public.rental_number_next(text, integer) to vantorel_api;
