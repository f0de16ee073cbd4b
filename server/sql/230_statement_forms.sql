-- The one way a table of rows that belong to a firm is declared: every member
-- of the firm reads and changes its rows, nobody else sees them, a row is
-- written only under the caller's own firm, and the change feed tells a row's
-- changes to the firm's members alone. A migration that adds such a table
-- calls
--   select public.declare_firm_table('<table>');
-- right after creating it; the table has a text column "firm_id".
create function public.declare_firm_table(p_table text) returns void
language plpgsql as $$
declare
  target regclass := format('public.%I', p_table)::regclass;
begin
  if not exists (select 1 from pg_attribute where attrelid = target and attname = 'firm_id' and not attisdropped
                   and atttypid = 'text'::regtype) then
    raise exception 'table % has no text column firm_id', p_table;
  end if;
  execute format('alter table %s enable row level security', target);
  execute format('alter table %s force row level security', target);
  if not exists (select 1 from pg_policy where polrelid = target) then
    execute format(
      'create policy firm_rows on %s for all '
      'using (firm_id = (select public.current_firm_id())) '
      'with check (firm_id = (select public.current_firm_id()))', target);
    execute format('grant select, insert, update, delete on %s to vantorel_api', target);
  end if;
  if not exists (select 1 from pg_trigger t join pg_proc p on p.oid = t.tgfoid
                  where t.tgrelid = target and p.proname = 'notify_change' and not t.tgisinternal) then
    execute format('create trigger %I after insert or update or delete on %s '
                   'for each row execute function public.notify_change(%L, %L)', p_table || '_changes', target,
                   '', 'firm_id');
  end if;
end
$$;
-- Only migrations (the schema's owner) declare tables.
revoke all on function public.declare_firm_table(text) from public;

-- An office's own layouts of the built-in statements, shared by the firm's
-- members. "rows" is kept exactly as written: its key order is the client's.
create table public.statement_forms (
  id text primary key,
  firm_id text not null references public.firms (id) on delete cascade,
  base text not null default 'is',
  name text not null default '',
  rows json not null default '[]'
);
create index statement_forms_firm_idx on public.statement_forms (firm_id);
select public.declare_firm_table('statement_forms');
select public.declare_row_shape('statement_forms', $${
  "base": "text!", "name": "text!",
  "rows": {"type": "list", "required": true, "items": {"type": "object", "required": true, "fields": {
    "type": "any", "caption": "text", "source": "text", "subtract": "any",
    "factor": {"type": "number", "min": -1.7976931348623157e308, "max": 1.7976931348623157e308},
    "sum_of": {"type": "list", "items": {"type": "number", "required": true}}}}}
}$$);
