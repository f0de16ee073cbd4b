-- Which companies the calling user may work on. This is the one place the rule
-- lives: today the members of the firm that owns the company; invited
-- accountants and owner logins are further branches of this union.
-- It runs as the owner so that it can read memberships that the caller's own
-- row rules hide; it returns only what concerns the caller. PL/pgSQL keeps the
-- query's plan for the connection (an SQL function would plan it on every
-- statement); every name in these owner functions is schema-qualified, so no
-- search_path setting is needed.
create function public.accessible_company_ids() returns setof text
language plpgsql stable security definer rows 20
as $$
begin
  return query
    select c.id
      from public.companies c
      join public.profiles p on p.team_id = c.firm_id
     where p.id = public.request_user_id();
end
$$;

-- May the calling user work on this company?
create function public.company_access(p_company_id text) returns boolean
language sql stable
as $$ select p_company_id in (select public.accessible_company_ids()) $$;

-- The calling user's firm.
create function public.current_firm_id() returns text
language plpgsql stable security definer
as $$
begin
  return (select p.team_id from public.profiles p where p.id = public.request_user_id());
end
$$;

grant execute on function public.accessible_company_ids(), public.company_access(text),
  public.current_firm_id() to vantorel_api;

-- Row rules take the set form "company_id in (select accessible_company_ids())":
-- the set is computed once per statement, not once per row.

alter table public.companies enable row level security;
alter table public.companies force row level security;
-- The firm condition also admits a new row being upserted (INSERT ... ON
-- CONFLICT checks the new row against the read rule too).
create policy companies_read on public.companies for select
  using (id in (select public.accessible_company_ids()) or firm_id = (select public.current_firm_id()));
-- A new company belongs to the creator's firm; no update may move it to another.
create policy companies_insert on public.companies for insert
  with check (firm_id = (select public.current_firm_id()));
create policy companies_update on public.companies for update
  using (id in (select public.accessible_company_ids()))
  with check (firm_id = (select public.current_firm_id()));
create policy companies_delete on public.companies for delete
  using (id in (select public.accessible_company_ids()));
grant select, insert, update, delete on public.companies to vantorel_api;

do $$
declare
  t text;
begin
  for t in
    select c.relname from pg_class c
      join pg_namespace n on n.oid = c.relnamespace
      join pg_attribute a on a.attrelid = c.oid and a.attname = 'company_id' and not a.attisdropped
     where n.nspname = 'public' and c.relkind = 'r' and c.relname <> 'profiles'
  loop
    execute format('alter table public.%I enable row level security', t);
    execute format('alter table public.%I force row level security', t);
    execute format(
      'create policy company_rows on public.%I for all '
      'using (company_id in (select public.accessible_company_ids())) '
      'with check (company_id in (select public.accessible_company_ids()))', t);
    execute format('grant select, insert, update, delete on public.%I to vantorel_api', t);
  end loop;
end
$$;

-- A user reads and edits his own profile; role, firm, company, agent code and
-- the staff flag are not his to change (no column privilege).
alter table public.profiles enable row level security;
alter table public.profiles force row level security;
create policy own_profile_read on public.profiles for select
  using (id = (select public.request_user_id()));
create policy own_profile_update on public.profiles for update
  using (id = (select public.request_user_id()))
  with check (id = (select public.request_user_id()));
grant select on public.profiles to vantorel_api;
grant update (name, email, reminder_email, reminder_days) on public.profiles to vantorel_api;

-- A user reads and edits his own firm's settings.
alter table public.firms enable row level security;
alter table public.firms force row level security;
create policy own_firm_read on public.firms for select
  using (id = (select public.current_firm_id()));
create policy own_firm_update on public.firms for update
  using (id = (select public.current_firm_id()))
  with check (id = (select public.current_firm_id())
              and (office_company_id is null or public.company_access(office_company_id)));
grant select on public.firms to vantorel_api;
grant update (name, is_office, office_company_id, banks) on public.firms to vantorel_api;
