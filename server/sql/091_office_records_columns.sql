-- Columns of the office's per-client records: prepared declarations, produced
-- tax-office books, month-end closings and tax payment agreements, as the
-- client's codecs write them. Defaults are what the client reads when a value
-- is missing; what it cannot read a row without is not null. The boxes of a
-- declaration are json, not jsonb: the order of their keys is the order of
-- the form's boxes.

alter table public.declarations
  add column company_name text default '',
  add column type text not null,
  add column period text not null,
  add column boxes json check (boxes is null or json_typeof(boxes) = 'object'),
  add column total numeric default 0 check (total < 'Infinity' and total > '-Infinity'),
  add column status text default 'draft' check (status in ('draft', 'submitted')),
  add column note text default '',
  add column created_at timestamptz,
  add column submitted_at timestamptz;

alter table public.atk_books
  add column company_name text default '',
  add column kind text default 'sales' check (kind in ('sales', 'purchases')),
  add column period text not null,
  add column rows jsonb check (rows is null or jsonb_typeof(rows) = 'array'),
  add column rows_count numeric default 0 check (rows_count > -2147483649 and rows_count < 2147483648),
  add column total numeric default 0 check (total < 'Infinity' and total > '-Infinity'),
  add column source text default 'registered',
  add column vat boolean default true,
  add column created_at timestamptz;

alter table public.period_closings
  add column period text not null,
  add column stage text check (stage in ('processing', 'review', 'ready', 'submitted')),
  add column books_done boolean default false,
  add column vat_done boolean default false,
  add column payroll_done boolean default false,
  add column submitted_done boolean default false,
  add column note text default '',
  add column updated_at timestamptz;

alter table public.tax_agreements
  add column number text default '',
  add column tax_kind text default '',
  add column signed_on date not null,
  add column total numeric default 0 check (total < 'Infinity' and total > '-Infinity'),
  add column down_percent numeric default 0 check (down_percent < 'Infinity' and down_percent > '-Infinity'),
  add column months numeric default 12 check (months > -2147483649 and months < 2147483648),
  add column first_due date not null,
  add column instalments jsonb check (instalments is null or jsonb_typeof(instalments) = 'array'),
  add column status text default 'active',
  add column note text default '';

-- Declared in 003 with the other entity tables; declaring again adds only
-- what may be missing.
select public.declare_company_table('declarations');
select public.declare_company_table('atk_books');
select public.declare_company_table('period_closings');
select public.declare_company_table('tax_agreements');
