-- Columns of the bank, till and lease tables, as their client codecs write
-- them. Defaults are what the client reads when a value is missing; the
-- columns without which it cannot read a row at all are not null.

alter table public.bank_accounts
  add column name text not null default '',
  add column bank_name text default '',
  add column iban text default '',
  add column is_cash boolean default false,
  add column ledger_account text default '1100',
  add column opening_balance numeric default 0;

alter table public.bank_transactions
  add column bank_account_id text not null,
  add column date date not null,
  add column amount numeric default 0,
  add column description text default '',
  add column counterparty text default '',
  add column reference text default '',
  add column matched_invoice_id text,
  add column matched_account text,
  add column journal_entry_id text;

-- Amounts in whole cents. The client never writes created_at: it orders the
-- movements of one day by when they were entered.
alter table public.cash_movements
  add column date date not null,
  add column kind text default 'in',
  add column amount bigint default 0,
  add column description text default '',
  add column cashier text default '',
  add column created_at timestamptz not null default now();

alter table public.rent_contracts
  add column partner_id text default '',
  add column partner_name text default '',
  add column description text default '',
  add column monthly_rent numeric default 0,
  add column withholds boolean default true,
  add column account text default '5300',
  add column starts_on date,
  add column ends_on date,
  add column posted_through date,
  add column is_active boolean default true;
