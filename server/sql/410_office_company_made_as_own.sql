-- A firm's own company is one it made as its own: approving a firm's
-- application for its own business records that company as the firm's own
-- (unless one is recorded already), and a company approved as a client never
-- stands for the firm, whoever records it.

-- Whether the company was made from an application for a client. A helper
-- of the row rule below: executable by the base role, offered by no route.
create function public.company_made_as_client(p_company_id text) returns boolean
language sql stable security definer set search_path = public, pg_temp
as $$
  select exists (select 1 from public.company_applications a
                  where a.company_id = p_company_id and a.kind = 'client' and a.status = 'approved')
$$;
grant execute on function public.company_made_as_client(text) to vantorel_api;

drop policy own_firm_update on public.firms;
create policy own_firm_update on public.firms for update
  using (id = (select public.current_firm_id()))
  with check (id = (select public.current_firm_id())
              and (office_company_id is null
                   or (exists (select 1 from public.companies c
                                where c.id = firms.office_company_id and c.firm_id = firms.id)
                       and not public.company_made_as_client(office_company_id))));

-- An approval is written by the review procedure; the company it made for
-- the firm's own business becomes the firm's own company.
create function public.company_application_records_own() returns trigger
language plpgsql security definer set search_path = public, pg_temp
as $$
begin
  if new.kind = 'own' and new.status = 'approved' and old.status <> 'approved' and new.company_id is not null then
    update public.firms set office_company_id = new.company_id
     where id = new.firm_id and office_company_id is null;
  end if;
  return null;
end
$$;
create trigger company_applications_record_own after update of status on public.company_applications
  for each row execute function public.company_application_records_own();

-- Firms that took a client for their own give it back to the client list;
-- then a firm without its own company gets the first one approved as its
-- own that it still holds.
update public.firms f set office_company_id = null
 where f.office_company_id is not null and public.company_made_as_client(f.office_company_id);

update public.firms f
   set office_company_id = (select a.company_id
                              from public.company_applications a
                              join public.companies c on c.id = a.company_id
                             where a.firm_id = f.id and a.kind = 'own' and a.status = 'approved'
                               and c.firm_id = f.id and not coalesce(c.is_archived, false)
                             order by a.reviewed_at, a.created_at, a.id
                             limit 1)
 where f.office_company_id is null;
