-- The monthly run marks the month of all its leases in one call: the lease
-- month procedure takes a list of leases instead of one.

drop function public.rent_mark_posted(text, text);

-- Sets the last posted month of every lease of p_leases (a JSON array of 1 to
-- 10,000 lease identifiers) to the later of its stored one and p_month
-- ("yyyy-mm-01"), and nothing else: a rent or account changed by someone
-- else while the run went stays. Runs as the caller, so only leases of a
-- company the caller works on are found; when one is not, none is changed.
create function public.rent_mark_posted(p_leases jsonb, p_month text) returns void
language plpgsql security invoker as $$
declare
  wanted integer;
  changed integer;
begin
  if p_month is null or p_month !~ '^(19|20|21)[0-9]{2}-(0[1-9]|1[0-2])-01$' then
    raise exception 'the month is not the first day of a month as yyyy-mm-01' using errcode = 'invalid_parameter_value';
  end if;
  if p_leases is null or jsonb_typeof(p_leases) <> 'array' or jsonb_array_length(p_leases) = 0
     or jsonb_array_length(p_leases) > 10000 then
    raise exception 'the leases are not a list of 1 to 10000 lease identifiers' using errcode = 'invalid_parameter_value';
  end if;
  if exists (select 1 from jsonb_array_elements(p_leases) e where jsonb_typeof(e) <> 'string') then
    raise exception 'the leases are not a list of 1 to 10000 lease identifiers' using errcode = 'invalid_parameter_value';
  end if;
  select count(distinct e) into wanted from jsonb_array_elements_text(p_leases) e;
  update public.rent_contracts set posted_through = greatest(posted_through, p_month::date)
    where id in (select jsonb_array_elements_text(p_leases));
  get diagnostics changed = row_count;
  if changed <> wanted then
    raise exception 'no lease that the caller may change' using errcode = 'insufficient_privilege';
  end if;
end
$$;
revoke all on function public.rent_mark_posted(jsonb, text) from public;
grant execute on function public.rent_mark_posted(jsonb, text) to vantorel_api;
