-- A company's accountants are the business of its own firm: an accountant
-- invited from another firm works on the books, but only the firm's members
-- revoke (or, through the server function, invite) accountants and manage
-- the owner login.
create or replace function public.accountant_invite_revoke(p_id text) returns void
language plpgsql security definer
as $$
begin
  update public.company_accountants a
     set status = 'revoked'
   where a.id = p_id
     and exists (select 1 from public.companies c
                  where c.id = a.company_id and c.firm_id = public.current_firm_id());
  if not found then
    raise exception 'No invitation % of a company of your firm', p_id using errcode = '42501';
  end if;
end
$$;
