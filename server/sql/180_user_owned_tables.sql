-- The one way a table of rows that each belong to one user is declared: the
-- owner is forced to the caller, each user reads and changes only his own
-- rows, and the change feed tells a row's changes to its owner alone. A
-- migration that adds such a table calls
--   select public.declare_user_table('<table>', '<key column>');
-- right after creating it; the table has a text column "user_id".

-- On insert the owner is the caller (a server-side insert without a caller
-- keeps the one it names); an update never moves a row to another user.
create function public.force_row_owner() returns trigger
language plpgsql
as $$
begin
  if tg_op = 'INSERT' then
    new.user_id := coalesce(public.request_user_id(), new.user_id);
    if new.user_id is null or new.user_id = '' then
      raise exception 'a row of % needs a signed-in owner', tg_table_name using errcode = '42501';
    end if;
  else
    new.user_id := old.user_id;
  end if;
  return new;
end
$$;

-- Announces a change with the row's key as its id and its owner, whom alone
-- the server tells.
create function public.notify_user_change() returns trigger
language plpgsql
as $$
declare
  data jsonb := to_jsonb(case when tg_op = 'DELETE' then old else new end);
begin
  perform pg_notify('vantorel_changes', json_build_object(
    'table', tg_table_name,
    'event', tg_op,
    'id', data ->> tg_argv[0],
    'key', tg_argv[0],
    'user_id', data ->> 'user_id')::text);
  return null;
end
$$;

create function public.declare_user_table(p_table text, p_key text) returns void
language plpgsql as $$
declare
  target regclass := format('public.%I', p_table)::regclass;
begin
  if not exists (select 1 from pg_attribute where attrelid = target and attname = 'user_id' and not attisdropped
                   and atttypid = 'text'::regtype) then
    raise exception 'table % has no text column user_id', p_table;
  end if;
  if not exists (select 1 from pg_attribute where attrelid = target and attname = p_key and not attisdropped) then
    raise exception 'table % has no column %', p_table, p_key;
  end if;
  execute format('alter table %s enable row level security', target);
  execute format('alter table %s force row level security', target);
  if not exists (select 1 from pg_policy where polrelid = target) then
    execute format(
      'create policy owner_rows on %s for all '
      'using (user_id = public.request_user_id()) '
      'with check (user_id = public.request_user_id())', target);
    execute format('grant select, insert, update, delete on %s to vantorel_api', target);
  end if;
  if not exists (select 1 from pg_trigger t join pg_proc p on p.oid = t.tgfoid
                  where t.tgrelid = target and p.proname = 'force_row_owner' and not t.tgisinternal) then
    execute format('create trigger %I before insert or update on %s '
                   'for each row execute function public.force_row_owner()', p_table || '_owner', target);
  end if;
  if not exists (select 1 from pg_trigger t join pg_proc p on p.oid = t.tgfoid
                  where t.tgrelid = target and p.proname = 'notify_user_change' and not t.tgisinternal) then
    execute format('create trigger %I after insert or update or delete on %s '
                   'for each row execute function public.notify_user_change(%L)', p_table || '_changes', target,
                   p_key);
  end if;
end
$$;
-- Only migrations (the schema's owner) declare tables.
revoke all on function public.declare_user_table(text, text) from public;
