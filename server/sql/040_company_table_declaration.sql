-- The one way a company's table is declared: forced row rules over the
-- companies the caller works on, the API role's rights and the change feed.
-- A migration that adds such a table calls
--   select public.declare_company_table('<table>');
-- right after creating it. Tables whose rules differ (company applications,
-- accountant invitations) keep their own policies; this still forces them
-- and adds their change feed when missing.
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
      'using (company_id in (select public.accessible_company_ids())) '
      'with check (company_id in (select public.accessible_company_ids()))', target);
    execute format('grant select, insert, update, delete on %s to vantorel_api', target);
  end if;
  if not exists (select 1 from pg_trigger t join pg_proc p on p.oid = t.tgfoid
                  where t.tgrelid = target and p.proname = 'notify_change' and not t.tgisinternal) then
    execute format('create trigger %I after insert or update or delete on %s '
                   'for each row execute function public.notify_change(''company_id'')', p_table || '_changes', target);
  end if;
end
$$;
-- Only migrations (the schema's owner) declare tables.
revoke all on function public.declare_company_table(text) from public;
