create table public.firms (
  id text primary key,
  name text not null default '',
  is_office boolean not null default false,
  office_company_id text,
  banks json not null default '[]',
  created_at timestamptz not null default now()
);

create table public.profiles (
  id text primary key references auth.users (id) on delete cascade,
  email text not null default '',
  name text not null default '',
  team_id text references public.firms (id) on delete set null,
  role text not null default 'accountant' check (role in ('accountant', 'owner', 'agent')),
  company_id text,
  agent_code text not null default '',
  reminder_email boolean not null default true,
  reminder_days integer not null default 3,
  is_staff boolean not null default false,
  created_at timestamptz not null default now()
);
create index profiles_team_idx on public.profiles (team_id);

-- JSON parts are "json", not "jsonb": their key order is kept as written.
create table public.companies (
  id text primary key,
  firm_id text not null references public.firms (id) on delete cascade,
  name text not null,
  nui text default '',
  fiscal_number text default '',
  vat_number text default '',
  is_vat_registered boolean default true,
  address text default '',
  city text default '',
  email text default '',
  phone text default '',
  bank_name text default '',
  iban text default '',
  invoice_prefix text default '',
  legal_form text default 'SH.P.K.',
  fiscal_year_start_month integer default 1 check (fiscal_year_start_month between 1 and 12),
  logo_path text,
  logo_base64 text,
  invoice_design json,
  rental_settings json,
  invoice_footer text default '',
  stamp_base64 text,
  declaration_defaults json,
  signature_base64 text,
  is_archived boolean default false,
  sector text default '',
  trade_name text default '',
  representative text default '',
  tax_regime text default '',
  fiscalization_code text default '',
  allow_negative_stock boolean default false,
  units json default '[]',
  modules json default '["accounting"]',
  created_at timestamptz not null default now()
);
create index companies_firm_idx on public.companies (firm_id);

alter table public.profiles
  add constraint profiles_company_fkey foreign key (company_id) references public.companies (id) on delete set null;
alter table public.firms
  add constraint firms_office_company_fkey foreign key (office_company_id) references public.companies (id) on delete set null;
