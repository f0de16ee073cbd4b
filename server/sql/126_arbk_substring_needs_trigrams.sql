-- Names that hold the query are searched only when the query has three
-- letters or digits or more: the trigram index takes its trigrams from them
-- alone, and a query of wildcards or punctuation ("%%%") would read the
-- whole registry. Other queries still find names and NUIs that begin with
-- them.
create or replace function public.arbk_suggest(q text, n integer default 8)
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
    where char_length(regexp_replace(folded, '[^[:alnum:]]', '', 'g')) >= 3
      and r.name_folded like '%' || escaped || '%'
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
