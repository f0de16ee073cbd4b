-- A firm asks for a company; platform staff approve (which makes the company
-- from the draft) or reject. "firm_id" is the applicant's firm, or his own user
-- id while he has none. "company_id" is the company made on approval.
create table public.company_applications (
  id text primary key,
  firm_id text not null,
  applicant_id text not null default '',
  applicant_email text not null default '',
  kind text not null default 'client' check (kind in ('own', 'client')),
  status text not null default 'pending' check (status in ('pending', 'approved', 'rejected')),
  company json not null default '{}',
  certificate_path text,
  note text not null default '',
  review_note text not null default '',
  reviewed_by text,
  reviewed_at timestamptz,
  company_id text references public.companies (id) on delete set null,
  created_at timestamptz not null default now()
);
create index company_applications_firm_idx on public.company_applications (firm_id);

-- The firm the caller files applications under: his firm, or his own id.
create function public.applicant_firm_id() returns text
language sql stable
as $$ select coalesce(public.current_firm_id(), public.request_user_id()) $$;

-- A new application is always pending and unreviewed, made now, by the
-- calling account with its own address, whatever the row sent says.
create function public.company_application_defaults() returns trigger
language plpgsql security definer
as $$
begin
  new.status := 'pending';
  new.review_note := '';
  new.reviewed_by := null;
  new.reviewed_at := null;
  new.company_id := null;
  new.created_at := now();
  new.applicant_email := coalesce((select u.email from auth.users u where u.id = new.applicant_id), '');
  return new;
end
$$;
create trigger company_applications_defaults before insert on public.company_applications
  for each row execute function public.company_application_defaults();

alter table public.company_applications enable row level security;
alter table public.company_applications force row level security;
create policy own_applications_read on public.company_applications for select
  using (firm_id = (select public.applicant_firm_id()));
create policy own_applications_insert on public.company_applications for insert
  with check (firm_id = (select public.applicant_firm_id())
              and applicant_id = (select public.request_user_id()));
-- Withdrawing an application deletes it; reviews go through the procedure.
create policy own_applications_delete on public.company_applications for delete
  using (firm_id = (select public.applicant_firm_id()));
grant select, delete on public.company_applications to vantorel_api;
grant insert (id, firm_id, applicant_id, applicant_email, kind, status, company, certificate_path, note)
  on public.company_applications to vantorel_api;

create trigger company_applications_changes after insert or update or delete on public.company_applications
  for each row execute function public.notify_change('company_id', 'firm_id');

-- A change of a firm-wide row is also seen by a user without a firm whose
-- own id stands in for the firm (his applications).
create or replace function public.change_visible(p_company_id text, p_firm_id text) returns boolean
language sql stable
as $$
  select coalesce(p_company_id is not null and public.company_access(p_company_id), false)
      or coalesce(p_firm_id = public.applicant_firm_id(), false)
$$;

-- Raises unless the caller is platform staff.
create function public.require_staff() returns void
language plpgsql stable
as $$
begin
  if not public.is_staff() then
    raise exception 'Only platform staff may do this' using errcode = '42501';
  end if;
end
$$;

-- Every application, newest first, for staff.
create function public.company_applications_list() returns setof public.company_applications
language plpgsql stable security definer
as $$
begin
  perform public.require_staff();
  return query select * from public.company_applications a order by a.created_at desc, a.id;
end
$$;

-- The "tax_regime" column's form of a draft's regime name.
create function public.stored_tax_regime(p_name text) returns text
language sql immutable
as $$
  select case p_name
           when 'real' then 'real'
           when 'presumptiveTrade' then 'presumptive_trade'
           when 'presumptiveServices' then 'presumptive_services'
           else '' end
$$;

-- Makes the company an application's draft describes, in the applicant's firm
-- (made for the applicant when he has none yet), and answers its id.
create function public.company_from_application(p_application public.company_applications) returns text
language plpgsql
as $$
declare
  draft json := p_application.company;
  firm text := p_application.firm_id;
  new_company_id text := gen_random_uuid()::text;
  company_name text := btrim(coalesce(draft ->> 'name', ''));
begin
  if company_name = '' then
    raise exception 'The application names no company' using errcode = '22023';
  end if;
  if not exists (select 1 from public.firms f where f.id = firm) then
    -- Only a user without a firm applies under his own id: his firm is made now.
    if firm <> p_application.applicant_id
       or not exists (select 1 from public.profiles p where p.id = firm and p.team_id is null) then
      raise exception 'The applicant''s firm no longer exists' using errcode = '23503';
    end if;
    insert into public.firms (id, name) values (firm, company_name);
    update public.profiles set team_id = firm where id = firm;
  end if;
  insert into public.companies (id, firm_id, name, nui, fiscal_number, vat_number, is_vat_registered, address,
                                city, email, phone, bank_name, iban, legal_form, sector, trade_name, tax_regime,
                                modules, units)
  values (new_company_id, firm, company_name,
          btrim(coalesce(draft ->> 'nui', '')),
          btrim(coalesce(draft ->> 'fiscal_number', '')),
          btrim(coalesce(draft ->> 'vat_number', '')),
          coalesce((draft ->> 'is_vat_registered')::boolean, true),
          btrim(coalesce(draft ->> 'address', '')),
          btrim(coalesce(draft ->> 'city', '')),
          btrim(coalesce(draft ->> 'email', '')),
          btrim(coalesce(draft ->> 'phone', '')),
          btrim(coalesce(draft ->> 'bank_name', '')),
          btrim(coalesce(draft ->> 'iban', '')),
          coalesce(nullif(draft ->> 'legal_form', ''), 'SH.P.K.'),
          coalesce(draft ->> 'sector', ''),
          btrim(coalesce(draft ->> 'trade_name', '')),
          public.stored_tax_regime(draft ->> 'tax_regime'),
          case when json_typeof(draft -> 'modules') = 'array' and json_array_length(draft -> 'modules') > 0
               then draft -> 'modules' else '["accounting"]'::json end,
          case when json_typeof(draft -> 'units') = 'array' then draft -> 'units' else '[]'::json end);
  return new_company_id;
end
$$;

-- Staff decide on a pending application; approval makes the company and
-- answers its id (null on rejection). A decided application stays decided.
create function public.company_application_review(p_id text, p_approve boolean, p_note text) returns text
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

grant execute on function public.applicant_firm_id(), public.require_staff(), public.company_applications_list(),
  public.company_application_review(text, boolean, text) to vantorel_api;

-- The notices mailed about applications: each event of an application is
-- mailed once, however often it is asked for.
create table auth.application_notices (
  application_id text not null,
  event text not null,
  primary key (application_id, event)
);
