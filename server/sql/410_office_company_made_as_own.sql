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

create or replace function public.company_application_review(p_id text, p_approve boolean, p_note text) returns text
language plpgsql security definer
as $$
declare
  application public.company_applications;
  new_company_id text;
begin
  perform public.require_staff();
  select * into application from public.company_applications a where a.id = p_id for update;
  if not found then
    raise exception 'No application %', p_id using errcode = 'P0002';
  end if;
  if application.status <> 'pending' then
    raise exception 'The application has already been %', application.status using errcode = '55000';
  end if;
  if p_approve then
    new_company_id := public.company_from_application(application);
    if application.kind = 'own' then
      update public.firms set office_company_id = new_company_id
       where id = application.firm_id and office_company_id is null;
    end if;
  end if;
  update public.company_applications
     set status = case when p_approve then 'approved' else 'rejected' end,
         review_note = coalesce(p_note, ''),
         reviewed_by = public.request_user_id(),
         reviewed_at = now(),
         company_id = new_company_id
   where id = p_id;
  return new_company_id;
end
$$;

-- Firms that took a client for their own give it back to the client list;
-- then a firm without its own company gets the first one approved as its
-- own that it still holds.
update public.firms f set office_company_id = null
 where f.office_company_id is not null
   and exists (select 1 from public.company_applications a
                where a.company_id = f.office_company_id and a.kind = 'client' and a.status = 'approved');

update public.firms f
   set office_company_id = (select a.company_id
                              from public.company_applications a
                              join public.companies c on c.id = a.company_id
                             where a.firm_id = f.id and a.kind = 'own' and a.status = 'approved'
                               and c.firm_id = f.id and not coalesce(c.is_archived, false)
                             order by a.reviewed_at, a.created_at, a.id
                             limit 1)
 where f.office_company_id is null;
