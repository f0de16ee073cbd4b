-- Leases: the company-table rules (only what is missing), a last posted month
-- that never moves back, and the monthly run's write of that month alone.

select public.declare_company_table('rent_contracts');

-- Whatever a write carries for posted_through (an older month, or none from
-- an editor that read the lease before a run), the stored month stays when
-- it is later.
create function public.rent_posted_through_kept() returns trigger
language plpgsql as $$
begin
  new.posted_through := greatest(old.posted_through, new.posted_through);
  return new;
end
$$;
create trigger rent_contracts_posted_through_kept before update on public.rent_contracts
  for each row execute function public.rent_posted_through_kept();

-- Sets the lease's last posted month to the later of the stored one and
-- p_month ("yyyy-mm-01"), and nothing else: a rent or account changed by
-- someone else while the run went stays. Runs as the caller, so only a lease
-- of a company the caller works on is found.
create function public.rent_mark_posted(p_lease text, p_month text) returns void
language plpgsql security invoker as $$
begin
  if p_month is null or p_month !~ '^(19|20|21)[0-9]{2}-(0[1-9]|1[0-2])-01$' then
    raise exception 'the month is not the first day of a month as yyyy-mm-01' using errcode = 'invalid_parameter_value';
  end if;
  update public.rent_contracts set posted_through = greatest(posted_through, p_month::date) where id = p_lease;
  if not found then
    raise exception 'no lease that the caller may change' using errcode = 'insufficient_privilege';
  end if;
end
$$;
revoke all on function public.rent_mark_posted(text, text) from public;
grant execute on function public.rent_mark_posted(text, text) to vantorel_api;

-- The leases page reads the identifiers of a company's rent entries; this
-- keeps that read from walking the company's whole journal.
create index journal_entries_company_source_idx on public.journal_entries (company_id, source);
