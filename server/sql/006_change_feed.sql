-- Every change of a row is announced on the channel 'vantorel_changes' with
-- the table, the event, the row id and the company (and, for companies, the
-- firm) it belongs to. Trigger arguments: the column holding the company id
-- ('' for none) and the column holding the firm id (optional).
create function public.notify_change() returns trigger
language plpgsql
as $$
declare
  data jsonb := to_jsonb(case when tg_op = 'DELETE' then old else new end);
begin
  perform pg_notify('vantorel_changes', json_build_object(
    'table', tg_table_name,
    'event', tg_op,
    'id', data ->> 'id',
    'company_id', case when tg_nargs > 0 and tg_argv[0] <> '' then data ->> tg_argv[0] end,
    'firm_id', case when tg_nargs > 1 then data ->> tg_argv[1] end)::text);
  return null;
end
$$;

-- Whether the caller may see a change of a row of this company or firm.
create function public.change_visible(p_company_id text, p_firm_id text) returns boolean
language sql stable
as $$
  select coalesce(p_company_id is not null and public.company_access(p_company_id), false)
      or coalesce(p_firm_id = public.current_firm_id(), false)
$$;
grant execute on function public.change_visible(text, text) to vantorel_api;

create trigger companies_changes after insert or update or delete on public.companies
  for each row execute function public.notify_change('id', 'firm_id');
create trigger firms_changes after insert or update or delete on public.firms
  for each row execute function public.notify_change('', 'id');
create trigger profiles_changes after insert or update or delete on public.profiles
  for each row execute function public.notify_change();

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
    execute format('create trigger %I after insert or update or delete on public.%I '
                   'for each row execute function public.notify_change(''company_id'')', t || '_changes', t);
  end loop;
end
$$;
