-- Columns of the fixed-asset register, as the client's codec writes them.
-- Defaults are what the client reads when a value is missing; the columns
-- without which it cannot read a row at all are not null. Days are dates, so
-- a text that is no day is refused here rather than making the company's
-- whole register unreadable. "odometer" and "seats" keep a fraction (the
-- client drops it) but must fit a whole number the client can hold. A
-- category the client does not know reads as "other", so it is not checked.

alter table public.fixed_assets
  add column name text not null default '',
  add column purchase_date date not null,
  add column cost numeric default 0,
  add column useful_life_years integer default 5,
  add column category text default 'other',
  add column account text default '0300',
  add column residual_value numeric default 0,
  add column depreciated_through date,
  add column accumulated numeric default 0,
  add column is_disposed boolean default false,
  add column plate text default '',
  add column vin text default '',
  add column odometer numeric check (odometer > -2147483649 and odometer < 2147483648),
  add column sold_on date,
  add column sold_price numeric,
  add column sold_to text default '',
  add column note text default '',
  add column vehicle_class text default '',
  add column daily_rate numeric default 0,
  add column fuel_type text default '',
  add column gearbox text default '',
  add column seats numeric check (seats > -2147483649 and seats < 2147483648),
  add column service_until date,
  add column service_note text default '';

-- Declared in 003 with the other entity tables; declaring again adds only
-- what may be missing.
select public.declare_company_table('fixed_assets');
