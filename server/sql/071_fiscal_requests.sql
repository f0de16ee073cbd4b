-- Requests a company files for fiscalisation (a business unit or one more
-- till); platform staff review them. A company's people read, file and
-- withdraw their own pending requests; a new request is always pending and
-- unreviewed whatever the row sent says; reviews go only through the staff
-- procedure.
create table public.fiscal_requests (
  id text primary key,
  company_id text not null references public.companies (id) on delete cascade,
  kind text not null check (kind in ('unit', 'pos')),
  status text not null default 'pending' check (status in ('pending', 'approved', 'rejected')),
  details json not null default '{}'::json,
  note text not null default '',
  review_note text not null default '',
  reviewed_by text not null default '',
  reviewed_at timestamptz,
  fiscalization_code text not null default '',
  requested_by text not null default '',
  created_at timestamptz not null default now()
);
create index fiscal_requests_company_idx on public.fiscal_requests (company_id);
select public.declare_company_table('fiscal_requests');
revoke insert, update on public.fiscal_requests from vantorel_api;
grant insert (id, company_id, kind, status, details, note) on public.fiscal_requests to vantorel_api;
create policy only_pending_withdrawn on public.fiscal_requests as restrictive for delete
  using (status = 'pending');

create function public.fiscal_request_defaults() returns trigger
language plpgsql security definer
as $$
begin
  if json_typeof(new.details) is distinct from 'object' then
    raise exception 'details must be an object' using errcode = '22023';
  end if;
  if octet_length(new.details::text) > 16384 or octet_length(new.note) > 4096 then
    raise exception 'the request is too large' using errcode = '54000';
  end if;
  new.status := 'pending';
  new.review_note := '';
  new.reviewed_by := '';
  new.reviewed_at := null;
  new.fiscalization_code := '';
  new.requested_by := coalesce(public.request_user_id(), '');
  new.created_at := now();
  return new;
end
$$;
create trigger fiscal_requests_defaults before insert on public.fiscal_requests
  for each row execute function public.fiscal_request_defaults();

-- Every request with its company's name and NUI, who filed it and whether the
-- company has a till; newest first; staff only.
create type public.fiscal_request_listed as (
  id text, company_id text, kind text, status text, details json, note text, review_note text, reviewed_by text,
  reviewed_at timestamptz, fiscalization_code text, created_at timestamptz, company_name text, nui text,
  requested_by_email text, has_device boolean);

create function public.fiscal_requests_list() returns setof public.fiscal_request_listed
language plpgsql stable security definer
as $$
begin
  perform public.require_staff();
  return query
    select r.id, r.company_id, r.kind, r.status, r.details, r.note, r.review_note, r.reviewed_by, r.reviewed_at,
           r.fiscalization_code, r.created_at, coalesce(c.name, ''), coalesce(c.nui, ''),
           coalesce(u.email, r.details ->> 'requested_by_email', ''),
           exists (select 1 from public.fiscal_devices d where d.company_id = r.company_id)
      from public.fiscal_requests r
      join public.companies c on c.id = r.company_id
      left join auth.users u on u.id = r.requested_by
     order by r.created_at desc, r.id;
end
$$;

-- Staff approve or reject a pending request. Approving a unit request gives
-- the company its fiscalisation number.
create function public.fiscal_request_review(p_id text, p_approve boolean, p_note text, p_fiscalization_code text)
returns void
language plpgsql security definer
as $$
declare
  request public.fiscal_requests;
begin
  perform public.require_staff();
  select * into request from public.fiscal_requests r where r.id = p_id for update;
  if not found then
    raise exception 'No fiscalisation request %', p_id using errcode = 'P0002';
  end if;
  if request.status <> 'pending' then
    raise exception 'The request has already been %', request.status using errcode = '55000';
  end if;
  if octet_length(coalesce(p_note, '')) > 4096 or octet_length(coalesce(p_fiscalization_code, '')) > 200 then
    raise exception 'the review is too large' using errcode = '54000';
  end if;
  update public.fiscal_requests
     set status = case when p_approve then 'approved' else 'rejected' end,
         review_note = coalesce(p_note, ''),
         reviewed_by = public.request_user_id(),
         reviewed_at = now(),
         fiscalization_code = case when p_approve then coalesce(p_fiscalization_code, '') else '' end
   where id = p_id;
  if p_approve and request.kind = 'unit' and coalesce(p_fiscalization_code, '') <> '' then
    update public.companies set fiscalization_code = p_fiscalization_code where id = request.company_id;
  end if;
end
$$;

revoke all on function public.fiscal_requests_list(), public.fiscal_request_review(text, boolean, text, text)
  from public;
grant execute on function public.fiscal_requests_list(), public.fiscal_request_review(text, boolean, text, text)
  to vantorel_api;

-- Each event of a request is mailed once, however often it is asked for.
create table auth.fiscal_request_notices (
  request_id text not null,
  event text not null,
  primary key (request_id, event)
);
