-- The business registry that name fields search while the user types. It is
-- public data loaded by the operator (`vantorel-server load-arbk <file.csv>`),
-- not a company table: callers read it only through arbk_suggest.

-- Lower case with the Albanian and Serbian letters reduced to plain ones
-- ("ë" to "e", "ç" and "č" to "c", "đ" to "dj"), so that a query typed
-- without them finds the names written with them. Independent of the
-- database's locale.
create function public.arbk_fold(p_text text) returns text
language sql immutable parallel safe as $$
  select replace(replace(lower(translate(coalesce(p_text, ''),
                                         'ËëÇçČčĆćŠšŽžÉéÈèÁáÀàÄäÖöÜü',
                                         'EeCcCcCcSsZzEeEeAaAaAaOoUu')), 'đ', 'dj'), 'Đ', 'dj')
$$;

create table public.arbk_registry (
  nui text primary key,
  name text not null,
  kind text not null default '',
  status text not null default '',
  municipality text not null default '',
  trade_name text not null default '',
  name_folded text collate "C" generated always as (public.arbk_fold(name)) stored
);
revoke all on table public.arbk_registry from public;

create extension if not exists pg_trgm;
-- Prefix matches (and their order) from the b-tree, matches inside the name
-- from the trigram index.
create index arbk_registry_name_prefix on public.arbk_registry (name_folded);
create index arbk_registry_name_trigrams on public.arbk_registry using gin (name_folded gin_trgm_ops);
create index arbk_registry_nui_prefix on public.arbk_registry (nui collate "C");

-- At most n entries (8 when not given, never more than 50) for the trimmed
-- query q of 2 characters or more, none for a shorter one: names that begin
-- with the query first, then NUIs that begin with it (a query of digits),
-- then names that hold it (3 characters or more), each group by name. The
-- query is matched as text: "%", "_" and "\" in it are no wildcards.
create type public.arbk_entry as (nui text, name text, kind text, status text, municipality text);

create function public.arbk_suggest(q text, n integer default 8)
returns setof public.arbk_entry
language plpgsql stable security definer set search_path = public, pg_temp as $$
declare
  folded text := public.arbk_fold(btrim(q));
  most integer := least(greatest(coalesce(n, 8), 1), 50);
  escaped text;
begin
  if public.request_user_id() is null then
    raise exception 'the registry is searched by signed-in users' using errcode = 'insufficient_privilege';
  end if;
  if char_length(folded) < 2 then
    return;
  end if;
  escaped := replace(replace(replace(folded, '\', '\\'), '%', '\%'), '_', '\_');
  return query
  with prefixed as (
    select r.nui, r.name, r.kind, r.status, r.municipality, r.name_folded, 0 as rank
    from public.arbk_registry r
    where r.name_folded like escaped || '%'
    order by r.name_folded
    limit most
  ), numbered as (
    select r.nui, r.name, r.kind, r.status, r.municipality, r.name_folded, 1 as rank
    from public.arbk_registry r
    where folded ~ '^[0-9]+$' and r.nui collate "C" like escaped || '%'
    order by r.nui collate "C"
    limit most
  ), inside as (
    select r.nui, r.name, r.kind, r.status, r.municipality, r.name_folded, 2 as rank
    from public.arbk_registry r
    where char_length(folded) >= 3 and r.name_folded like '%' || escaped || '%'
    order by r.name_folded
    limit most
  ), best as (
    select distinct on (found.nui) found.*
    from (select * from prefixed union all select * from numbered union all select * from inside) found
    order by found.nui, found.rank
  )
  select best.nui, best.name, best.kind, best.status, best.municipality
  from best
  order by best.rank, best.name_folded, best.nui
  limit most;
end
$$;
revoke all on function public.arbk_suggest(text, integer) from public;
grant execute on function public.arbk_suggest(text, integer) to vantorel_api;
