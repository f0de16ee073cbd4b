-- Columns that a change's record leaves out. A list that holds a table's
-- rows without such a column (it reads the column by id when it needs it)
-- then gets every change applied as it comes, and a change does not carry
-- the column's bulk to every subscriber. The server reads this list at
-- start; the api role sees nothing of it.
create table public.change_feed_omitted_columns (
  table_name text not null,
  column_name text not null,
  primary key (table_name, column_name)
);
revoke all on public.change_feed_omitted_columns from public;

create or replace function public.omit_from_change_feed(p_table text, p_column text) returns void
language plpgsql as $$
begin
  if not exists (select 1 from pg_attribute
                  where attrelid = format('public.%I', p_table)::regclass and attname = p_column
                    and attnum > 0 and not attisdropped) then
    raise exception 'table % has no column %', p_table, p_column;
  end if;
  insert into public.change_feed_omitted_columns (table_name, column_name)
  values (p_table, p_column) on conflict do nothing;
end
$$;
revoke all on function public.omit_from_change_feed(text, text) from public;

-- A tax-office book's rows are read by id for a download; its lists and
-- their changes go without them.
select public.omit_from_change_feed('atk_books', 'rows');
