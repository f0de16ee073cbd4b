-- The companies the calling user works on, as a view that the planner folds
-- into every statement under the row rules. Until now the rules called
-- accessible_company_ids(), a PL/pgSQL function run with its owner's rights:
-- each statement paid for the call, the change of user and a union of three
-- plans started through SPI, the largest part of the database's time for a
-- read by id. Over the view the same set is an Append of index lookups inside
-- the statement's own (cached) plan.
--
-- The view belongs to the schema's owner, who passes every row rule
-- (superuser or BYPASSRLS), so it reads memberships, invitations and owner
-- logins that the caller's rules hide; it yields only what concerns the
-- caller. It sits outside "public", out of the REST layer's catalogue.
create schema access;
revoke all on schema access from public;
grant usage on schema access to vantorel_api;

-- The rule itself: members of the firm that owns the company, accountants
-- whose invitation was accepted, and the company's owner login (or agent).
-- A company may come more than once; the rules only ask whether it is there.
create view access.caller_companies as
  select c.id
    from public.companies c
   where c.firm_id = (select p.team_id from public.profiles p where p.id = public.request_user_id())
  union all
  select a.company_id
    from public.company_accountants a
   where a.user_id = public.request_user_id() and a.status = 'accepted'
  union all
  select p.company_id
    from public.profiles p
   where p.id = public.request_user_id() and p.role in ('owner', 'agent') and p.company_id is not null;
grant select on access.caller_companies to vantorel_api;

-- The function and the predicate keep their names for the procedures that
-- call them; both now read the view. The predicate is a plain SQL
-- expression, so it is folded into its callers too.
create or replace function public.accessible_company_ids() returns setof text
language plpgsql stable rows 20
as $$
begin
  return query select distinct c.id from access.caller_companies c;
end
$$;

create or replace function public.company_access(p_company_id text) returns boolean
language sql stable
as $$ select p_company_id in (select c.id from access.caller_companies c) $$;

-- Every policy written over accessible_company_ids() reads the view instead.
-- The policies are found by their text as PostgreSQL prints it, so a form
-- this does not know would stay behind: that stops the migration.
do $$
declare
  pol record;
  old_form constant text := 'IN ( SELECT accessible_company_ids() AS accessible_company_ids)';
  new_form constant text := 'IN ( SELECT caller_companies.id FROM access.caller_companies)';
begin
  for pol in
    select p.polname, p.polrelid::regclass as target,
           pg_get_expr(p.polqual, p.polrelid) as qual, pg_get_expr(p.polwithcheck, p.polrelid) as checks
      from pg_policy p
  loop
    if pol.qual like '%' || old_form || '%' then
      execute format('alter policy %I on %s using (%s)', pol.polname, pol.target, replace(pol.qual, old_form, new_form));
    end if;
    if pol.checks like '%' || old_form || '%' then
      execute format('alter policy %I on %s with check (%s)', pol.polname, pol.target,
                     replace(pol.checks, old_form, new_form));
    end if;
  end loop;
  if exists (select 1 from pg_policy p
              where coalesce(pg_get_expr(p.polqual, p.polrelid), '') like '%accessible_company_ids%'
                 or coalesce(pg_get_expr(p.polwithcheck, p.polrelid), '') like '%accessible_company_ids%') then
    raise exception 'a row rule still calls accessible_company_ids()';
  end if;
end
$$;

-- Tables declared from now on get the rule in the same form.
create or replace function public.declare_company_table(p_table text) returns void
language plpgsql as $$
declare
  target regclass := format('public.%I', p_table)::regclass;
begin
  if not exists (select 1 from pg_attribute where attrelid = target and attname = 'company_id' and not attisdropped) then
    raise exception 'table % has no company_id column', p_table;
  end if;
  execute format('alter table %s enable row level security', target);
  execute format('alter table %s force row level security', target);
  if not exists (select 1 from pg_policy where polrelid = target) then
    execute format(
      'create policy company_rows on %s for all '
      'using (company_id in (select c.id from access.caller_companies c)) '
      'with check (company_id in (select c.id from access.caller_companies c))', target);
    execute format('grant select, insert, update, delete on %s to vantorel_api', target);
  end if;
  if not exists (select 1 from pg_trigger t join pg_proc p on p.oid = t.tgfoid
                  where t.tgrelid = target and p.proname = 'notify_change' and not t.tgisinternal) then
    execute format('create trigger %I after insert or update or delete on %s '
                   'for each row execute function public.notify_change(''company_id'')', p_table || '_changes', target);
  end if;
  if not exists (select 1 from pg_trigger t join pg_proc p on p.oid = t.tgfoid
                  where t.tgrelid = target and p.proname = 'audit_change' and not t.tgisinternal) then
    execute format('create trigger %I after insert or update or delete on %s '
                   'for each row execute function public.audit_change()', p_table || '_audit', target);
  end if;
end
$$;
revoke all on function public.declare_company_table(text) from public;
