-- Invoice documents read by the server function "read-invoice", counted per
-- company and calendar month (Kosovo time) against the server's quota. No
-- client reaches the schema: the function counts as the server after checking
-- the caller's right to the company as the caller.
create schema documents;
revoke all on schema documents from public;

create table documents.read_counts (
  company_id text not null references public.companies (id) on delete cascade,
  month date not null check (extract(day from month) = 1),
  used integer not null default 0 check (used >= 0),
  primary key (company_id, month)
);
