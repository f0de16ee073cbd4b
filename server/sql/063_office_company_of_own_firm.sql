-- A firm's own company is one of the firm's companies: a client reached
-- through an invitation or an owner's login is listed for the office's users
-- but never stands for the office itself.
drop policy own_firm_update on public.firms;
create policy own_firm_update on public.firms for update
  using (id = (select public.current_firm_id()))
  with check (id = (select public.current_firm_id())
              and (office_company_id is null
                   or exists (select 1 from public.companies c
                               where c.id = firms.office_company_id and c.firm_id = firms.id)));
