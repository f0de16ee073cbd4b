-- A certificate of an application lies in the applicant's firm's folder of
-- the "applications" bucket ("<firm>/<application>/<file>", the folder that
-- storage.object_access lets the firm write), so that staff who open it
-- open the applicant's own document and never another firm's.
create function public.certificate_in_own_folder(p_firm_id text, p_path text) returns boolean
language sql immutable
as $$
  select p_path is null
      or (split_part(p_path, '/', 1) = p_firm_id
          and p_path !~ '(^|/)\.{0,2}(/|$)'
          and p_path !~ '[\\[:cntrl:]]')
$$;
revoke execute on function public.certificate_in_own_folder(text, text) from public;

-- Paths stored before this check that point elsewhere are dropped: staff
-- ask the applicant for the certificate again.
update public.company_applications
   set certificate_path = null
 where not public.certificate_in_own_folder(firm_id, certificate_path);

create function public.company_application_certificate_check() returns trigger
language plpgsql security definer set search_path = public, pg_temp
as $$
begin
  if not public.certificate_in_own_folder(new.firm_id, new.certificate_path) then
    raise exception 'The certificate must be a file in the applicant''s own folder'
      using errcode = '23514';
  end if;
  return new;
end
$$;
create trigger company_applications_certificate_folder before insert or update
  on public.company_applications
  for each row execute function public.company_application_certificate_check();
revoke execute on function public.company_application_certificate_check() from public;
