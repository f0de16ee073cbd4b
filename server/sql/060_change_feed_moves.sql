-- An update that changes a row's id or its company is announced as the
-- deletion of the row as it was, then the update: whoever shows the row
-- under its old id or in its old company drops it there (changes carry
-- only the new row's id and company).
create or replace function public.notify_change() returns trigger
language plpgsql
as $$
declare
  data jsonb := to_jsonb(case when tg_op = 'DELETE' then old else new end);
  before jsonb;
begin
  if tg_op = 'UPDATE' then
    before := to_jsonb(old);
    if before ->> 'id' is distinct from data ->> 'id'
       or (tg_nargs > 0 and tg_argv[0] <> '' and before ->> tg_argv[0] is not null
           and before ->> tg_argv[0] is distinct from data ->> tg_argv[0]) then
      perform pg_notify('vantorel_changes', json_build_object(
        'table', tg_table_name,
        'event', 'DELETE',
        'id', before ->> 'id',
        'company_id', case when tg_nargs > 0 and tg_argv[0] <> '' then before ->> tg_argv[0] end,
        'firm_id', case when tg_nargs > 1 then before ->> tg_argv[1] end)::text);
    end if;
  end if;
  perform pg_notify('vantorel_changes', json_build_object(
    'table', tg_table_name,
    'event', tg_op,
    'id', data ->> 'id',
    'company_id', case when tg_nargs > 0 and tg_argv[0] <> '' then data ->> tg_argv[0] end,
    'firm_id', case when tg_nargs > 1 then data ->> tg_argv[1] end)::text);
  return null;
end
$$;
