-- Fiscal tills and the coupons issued through them, as the client's codecs
-- write them. Clients only read both tables: the server functions
-- "fiscal-onboard" and "fiscalize" write them as the server, after checking
-- the caller's right to the company as the caller.

alter table public.fiscal_devices
  add column environment text not null default 'test' check (environment in ('test', 'prod')),
  add column business_id bigint not null default 0,
  add column branch_id integer not null default 1,
  add column pos_id integer not null default 1,
  add column application_id bigint not null default 0,
  add column operator_id text not null default '',
  add column location text not null default '',
  add column fiscalization_no text not null default '',
  add column certificate_pem text,
  add column status text not null default 'pending' check (status in ('pending', 'active')),
  add column last_coupon_id bigint not null default 0,
  -- The last day a coupon was issued and its running number that day.
  add column daily_day date,
  add column daily_no integer not null default 0,
  add unique (company_id, branch_id, pos_id);
select public.declare_company_table('fiscal_devices');
revoke insert, update, delete on public.fiscal_devices from vantorel_api;

-- "tax_groups", "items" and "payments" keep their keys' order (json).
alter table public.fiscal_coupons
  add column device_id text not null references public.fiscal_devices (id) on delete cascade,
  add column invoice_id text,
  add column coupon_id bigint not null default 0,
  add column daily_no integer not null default 1,
  add column type text not null default 'sale' check (type in ('sale', 'cancel', 'return')),
  add column reference_no bigint not null default 0,
  add column verification_no text not null default '',
  add column issued_at timestamptz not null default now(),
  add column total bigint not null default 0,
  add column total_tax bigint not null default 0,
  add column total_no_tax bigint not null default 0,
  add column total_discount bigint not null default 0,
  add column tax_groups json not null default '[]'::json,
  add column items json not null default '[]'::json,
  add column payments json not null default '[]'::json,
  add column qr_code text not null default '',
  add column transaction_no text,
  add column status text not null default 'offline' check (status in ('fiscalized', 'offline', 'failed')),
  add column error text not null default '',
  add column reason text not null default '';
create index fiscal_coupons_invoice_idx on public.fiscal_coupons (company_id, invoice_id);
select public.declare_company_table('fiscal_coupons');
revoke insert, update, delete on public.fiscal_coupons from vantorel_api;

-- What no client may read: each till's private key, sealed with the server's
-- fiscal key (kept in its data folder, never in the database), and the
-- signed message each coupon was sent with, for resending and verification.
create schema fiscal;
revoke all on schema fiscal from public;

create table fiscal.device_keys (
  device_id text primary key references public.fiscal_devices (id) on delete cascade,
  -- nonce followed by the sealed PEM text.
  sealed_key bytea not null,
  created_at timestamptz not null default now()
);

create table fiscal.coupon_messages (
  coupon_id text primary key references public.fiscal_coupons (id) on delete cascade,
  message text not null,
  signature text not null,
  attempts integer not null default 0
);

-- The stand-in for the tax office keeps what it was sent: its answer to a
-- verification, and the numbers it gave.
create table fiscal.office_records (
  verification_no text primary key,
  company_id text not null,
  device_id text not null,
  coupon_id bigint not null,
  message text not null,
  signature text not null,
  received_at timestamptz not null default now()
);
create sequence fiscal.office_coupon_numbers start 100000;

-- How the stand-in answers: 'fiscalize', 'offline' (no answer yet: the
-- coupon waits and is sent again), 'reject' or 'fail' (transport error).
create table fiscal.office_mode (
  only_row boolean primary key default true check (only_row),
  mode text not null default 'fiscalize' check (mode in ('fiscalize', 'offline', 'reject', 'fail'))
);
insert into fiscal.office_mode default values;
