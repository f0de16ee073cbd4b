-- A firm keeps one company per NUI (where one is given), so two imports of
-- the same list at the same time cannot double its companies: the second
-- write of a NUI is refused as a duplicate (409) and the import counts the
-- stored company as found. Archived companies are left out, so an archived
-- company does not block a new one with its NUI.
--
-- Companies doubled before this are kept: of each set of active companies
-- of one firm with one NUI, the oldest stays active and the others are
-- archived (nothing is deleted; the count is reported).
do $$
declare
  archived integer;
begin
  with doubled as (
    select c.id,
           row_number() over (partition by c.firm_id, btrim(c.nui) order by c.created_at, c.id) as n
      from public.companies c
     where btrim(coalesce(c.nui, '')) <> '' and not coalesce(c.is_archived, false)
  )
  update public.companies c set is_archived = true
    from doubled d where d.id = c.id and d.n > 1;
  get diagnostics archived = row_count;
  if archived > 0 then
    raise warning '% companies had the NUI of an older company of their firm and were archived', archived;
  end if;
end
$$;

create unique index companies_one_per_firm_and_nui on public.companies (firm_id, btrim(nui))
  where btrim(nui) <> '' and is_archived is not true;
