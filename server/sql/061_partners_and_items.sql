-- Columns of the partners and items tables, as their client codecs write
-- them. Defaults are what the client reads when a value is missing; the
-- columns without which it cannot read a row at all are not null, and a
-- kind or VAT rate the client does not know is refused here rather than
-- making the company's whole list unreadable. "barcodes" is json, not jsonb,
-- so each barcode keeps its keys in the order written.

alter table public.partners
  add column name text not null default '',
  add column kind text default 'both' check (kind in ('customer', 'supplier', 'both')),
  add column nui text default '',
  add column fiscal_number text default '',
  add column vat_number text default '',
  add column address text default '',
  add column city text default '',
  add column country text default 'Kosovë',
  add column email text default '',
  add column phone text default '',
  add column payment_term_days integer default 30,
  add column is_individual boolean default false,
  add column is_archived boolean default false,
  add column id_number text default '',
  add column license_number text default '',
  add column document_note text default '';

alter table public.items
  add column name text not null default '',
  add column code text default '',
  add column unit text default 'copë',
  add column sale_price numeric default 0,
  add column purchase_price numeric default 0,
  add column vat_rate text default 'standard' check (vat_rate in ('standard', 'reduced', 'zero', 'exempt')),
  add column is_service boolean default false,
  add column tracks_stock boolean default false,
  add column stock numeric default 0,
  add column revenue_account text default '7000',
  add column expense_account text default '5000',
  add column is_archived boolean default false,
  add column category text default '',
  add column station text default '',
  add column barcodes json default '[]' check (json_typeof(barcodes) = 'array'),
  add column atk_unit text default '',
  add column atk_category text default '';

-- Declared with every company table before; a second declaration changes
-- nothing, and keeps them declared should that earlier loop ever change.
select public.declare_company_table('partners');
select public.declare_company_table('items');
