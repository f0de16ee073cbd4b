-- Deletes a company the caller may work on, with every row that belongs to it.
create function public.delete_company(p_id text) returns void
language plpgsql
as $$
begin
  if not public.company_access(p_id) then
    raise exception 'No access to company %', p_id using errcode = '42501';
  end if;
  delete from public.companies where id = p_id;
end
$$;

-- Whether the caller is platform staff.
create function public.is_staff() returns boolean
language sql stable
as $$
  select coalesce((select p.is_staff from public.profiles p where p.id = public.request_user_id()), false)
$$;

grant execute on function public.delete_company(text), public.is_staff() to vantorel_api;
