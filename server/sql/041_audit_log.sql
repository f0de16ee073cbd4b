-- The audit log: one row for every insert, update and delete of a company's
-- business rows, with who made it, when, and the row before and after.
-- Rows of one company form a chain: each row's hash covers the previous
-- row's hash and its own content, so a row edited, removed or slipped in
-- afterwards breaks the chain at that point ("audit_verify" finds it).
-- Clients only read their companies' rows; only the trigger writes.
create table public.audit_log (
  id bigserial primary key,
  company_id text not null,
  table_name text not null,
  row_id text,
  action text not null check (action in ('insert', 'update', 'delete')),
  label text,
  actor_id text,
  actor_email text,
  at timestamptz not null,
  before json,
  after json,
  prev_hash text not null,
  hash text not null
);
create index audit_log_company_idx on public.audit_log (company_id, id);

alter table public.audit_log enable row level security;
alter table public.audit_log force row level security;
create policy audit_log_read on public.audit_log for select
  using (company_id in (select public.accessible_company_ids()));
grant select on public.audit_log to vantorel_api;

-- The hash of one log row over the previous row's hash; the time is written
-- in UTC with microseconds so that no session setting changes the text.
create function public.audit_hash(p_prev text, p_id bigint, p_company text, p_table text, p_row text,
                                  p_action text, p_label text, p_actor text, p_email text, p_at timestamptz,
                                  p_before json, p_after json) returns text
language sql immutable
as $$
  select encode(sha256(convert_to(concat_ws(E'\x1f', p_prev, p_id::text, p_company, p_table,
      coalesce(p_row, ''), p_action, coalesce(p_label, ''), coalesce(p_actor, ''), coalesce(p_email, ''),
      to_char(p_at at time zone 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US'),
      coalesce(p_before::text, ''), coalesce(p_after::text, '')), 'UTF8')), 'hex')
$$;

-- The first row of a chain follows this hash.
create function public.audit_genesis() returns text language sql immutable as $$ select repeat('0', 64) $$;

-- The row trigger of every business table. Its argument names the column
-- that holds the row's company ("company_id" unless given). Writers of one
-- company take turns (a transaction-long lock on the company), so the chain
-- never forks; an update that changes nothing is not logged.
create function public.audit_change() returns trigger
language plpgsql security definer set search_path = public, pg_temp
as $$
declare
  key text := coalesce(tg_argv[0], 'company_id');
  old_row json := case when tg_op in ('UPDATE', 'DELETE') then row_to_json(old) end;
  new_row json := case when tg_op in ('INSERT', 'UPDATE') then row_to_json(new) end;
  shown jsonb := to_jsonb(coalesce(new_row, old_row));
  company text := coalesce(new_row ->> key, old_row ->> key);
  actor text := public.request_user_id();
  email text;
  prev text;
  entry_id bigint;
  entry_at timestamptz := clock_timestamp();
  entry_action text := lower(tg_op);
  entry_row text := shown ->> 'id';
  -- A readable name: the row's name, title or number (a journal entry not
  -- yet numbered has 0), else its description, plate, address or id.
  entry_label text := coalesce(nullif(shown ->> 'name', ''), nullif(shown ->> 'title', ''),
                               nullif(nullif(shown ->> 'number', ''), '0'), nullif(shown ->> 'description', ''),
                               shown ->> 'plate', shown ->> 'email', shown ->> 'id');
begin
  if company is null then
    return null;
  end if;
  if tg_op = 'UPDATE' and old_row::text = new_row::text then
    return null;
  end if;
  if actor is not null then
    select u.email into email from auth.users u where u.id = actor;
  end if;
  perform pg_advisory_xact_lock(hashtextextended('audit_log:' || company, 0));
  select l.hash into prev from public.audit_log l where l.company_id = company order by l.id desc limit 1;
  prev := coalesce(prev, public.audit_genesis());
  entry_id := nextval('public.audit_log_id_seq');
  insert into public.audit_log (id, company_id, table_name, row_id, action, label, actor_id, actor_email, at,
                                before, after, prev_hash, hash)
  values (entry_id, company, tg_table_name, entry_row, entry_action, entry_label, actor, email, entry_at,
          old_row, new_row, prev,
          public.audit_hash(prev, entry_id, company, tg_table_name, entry_row, entry_action, entry_label, actor,
                            email, entry_at, old_row, new_row));
  return null;
end
$$;
revoke all on function public.audit_change() from public;

-- Walks a company's chain in order: ok, the rows checked, and the first row
-- whose hash or link does not hold (null when all do). Answers only to those
-- who work on the company.
create type public.audit_verification as (ok boolean, checked integer, broken_id bigint);

create function public.audit_verify(p_company text) returns setof public.audit_verification
language plpgsql stable
as $$
declare
  r public.audit_log;
  prev text := public.audit_genesis();
  n integer := 0;
begin
  if p_company is null or not public.company_access(p_company) then
    raise exception 'Not allowed to verify this company''s audit log' using errcode = '42501';
  end if;
  for r in select * from public.audit_log l where l.company_id = p_company order by l.id loop
    n := n + 1;
    if r.prev_hash <> prev or r.hash <> public.audit_hash(prev, r.id, r.company_id, r.table_name, r.row_id,
                                                          r.action, r.label, r.actor_id, r.actor_email, r.at,
                                                          r.before, r.after) then
      return query select false, n, r.id;
      return;
    end if;
    prev := r.hash;
  end loop;
  return query select true, n, null::bigint;
end
$$;
grant execute on function public.audit_verify(text) to vantorel_api;

-- The declaration of a company table now adds the audit trigger too.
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
  if not exists (select 1 from pg_trigger t join pg_proc p on p.oid = t.tgfoid
                  where t.tgrelid = target and p.proname = 'audit_change' and not t.tgisinternal) then
    execute format('create trigger %I after insert or update or delete on %s '
                   'for each row execute function public.audit_change()', p_table || '_audit', target);
  end if;
end
$$;
revoke all on function public.declare_company_table(text) from public;

-- Every business table so far: the company tables (not the users' profiles,
-- not the log itself) and the companies, whose own id is their company.
do $$
declare
  t text;
begin
  for t in
    select c.relname from pg_class c
      join pg_namespace n on n.oid = c.relnamespace
      join pg_attribute a on a.attrelid = c.oid and a.attname = 'company_id' and not a.attisdropped
     where n.nspname = 'public' and c.relkind = 'r' and c.relname not in ('profiles', 'audit_log')
  loop
    perform public.declare_company_table(t);
  end loop;
end
$$;
create trigger companies_audit after insert or update or delete on public.companies
  for each row execute function public.audit_change('id');
