-- Accountants invited to work on a company. An invitation is "pending" until
-- the invited address accepts it ("accepted", with the accepting account in
-- "user_id") or someone who works on the company revokes it ("revoked").
create table public.company_accountants (
  id text primary key default gen_random_uuid()::text,
  company_id text not null references public.companies (id) on delete cascade,
  email text not null,
  status text not null default 'pending' check (status in ('pending', 'accepted', 'revoked')),
  invited_by text references auth.users (id) on delete set null,
  user_id text references auth.users (id) on delete cascade,
  accepted_at timestamptz,
  created_at timestamptz not null default now()
);
create index company_accountants_company_idx on public.company_accountants (company_id);
create index company_accountants_user_idx on public.company_accountants (user_id) where status = 'accepted';
create unique index company_accountants_address_key on public.company_accountants (company_id, lower(email));

-- The invitation link's token, kept only as its SHA-256 (hex), out of the
-- REST layer's reach.
create table auth.invitation_tokens (
  invitation_id text primary key references public.company_accountants (id) on delete cascade,
  token_hash text not null unique
);

create function public.token_hash(p_token text) returns text
language sql immutable
as $$ select encode(sha256(convert_to(p_token, 'UTF8')), 'hex') $$;

alter table public.company_accountants enable row level security;
alter table public.company_accountants force row level security;
-- Invitations are read by those who work on the company; they are made,
-- accepted and revoked only through the server function and procedures.
create policy company_rows on public.company_accountants for select
  using (company_id in (select public.accessible_company_ids()));
grant select on public.company_accountants to vantorel_api;

create trigger company_accountants_changes after insert or update or delete on public.company_accountants
  for each row execute function public.notify_change('company_id');

-- Which companies the calling user may work on: the companies of his firm,
-- the companies whose invitation he accepted, and the one company of an owner
-- login. Only a firm's own members see the firm's other companies.
create or replace function public.accessible_company_ids() returns setof text
language plpgsql stable security definer rows 20
as $$
declare
  caller text := public.request_user_id();
begin
  return query
    select c.id
      from public.companies c
      join public.profiles p on p.team_id = c.firm_id
     where p.id = caller
    union
    select a.company_id
      from public.company_accountants a
     where a.user_id = caller and a.status = 'accepted'
    union
    select p.company_id
      from public.profiles p
     where p.id = caller and p.role in ('owner', 'agent') and p.company_id is not null;
end
$$;

-- A company is deleted only by its own firm, not by invited accountants or
-- its owner login.
drop policy companies_delete on public.companies;
create policy companies_delete on public.companies for delete
  using (firm_id = (select public.current_firm_id()));

create or replace function public.delete_company(p_id text) returns void
language plpgsql
as $$
begin
  if not exists (select 1 from public.companies c where c.id = p_id and c.firm_id = public.current_firm_id()) then
    raise exception 'No access to company %', p_id using errcode = '42501';
  end if;
  delete from public.companies where id = p_id;
end
$$;

-- Everyone who works on a company may edit its record; it stays in its firm.
drop policy companies_update on public.companies;
create policy companies_update on public.companies for update
  using (id in (select public.accessible_company_ids()))
  with check (id in (select public.accessible_company_ids()));

create function public.company_keeps_firm() returns trigger
language plpgsql
as $$
begin
  if new.firm_id is distinct from old.firm_id then
    raise exception 'A company cannot move to another firm' using errcode = '42501';
  end if;
  return new;
end
$$;
create trigger companies_keep_firm before update on public.companies
  for each row execute function public.company_keeps_firm();

-- Those who work on a company see its owner login's profile.
create policy company_owner_read on public.profiles for select
  using (role in ('owner', 'agent') and company_id in (select public.accessible_company_ids()));

-- What the invitation page shows for a token: no row for an unknown token.
create type public.invite_info as (company_name text, email text, status text, inviter text, has_account boolean);
create function public.accountant_invite_info(p_token text) returns setof public.invite_info
language plpgsql stable security definer
as $$
begin
  return query
    select c.name, a.email, a.status,
           coalesce(nullif(p.name, ''), nullif(f.name, ''), 'Vantorel'),
           exists (select 1 from auth.users u where lower(u.email) = lower(a.email))
      from auth.invitation_tokens t
      join public.company_accountants a on a.id = t.invitation_id
      join public.companies c on c.id = a.company_id
      left join public.firms f on f.id = c.firm_id
      left join public.profiles p on p.id = a.invited_by
     where t.token_hash = public.token_hash(p_token);
end
$$;

-- The signed-in user accepts a pending invitation sent to his own address and
-- from then on works on its company; answers the company's id. Accepting
-- again with the same account answers the same id.
create function public.accountant_invite_accept(p_token text) returns text
language plpgsql security definer
as $$
declare
  caller text := public.request_user_id();
  caller_email text;
  invitation public.company_accountants;
begin
  select u.email into caller_email from auth.users u where u.id = caller;
  if caller_email is null then
    raise exception 'Sign in to accept the invitation' using errcode = '42501';
  end if;
  select a.* into invitation
    from auth.invitation_tokens t join public.company_accountants a on a.id = t.invitation_id
   where t.token_hash = public.token_hash(p_token)
     for update of a;
  if not found then
    raise exception 'The invitation does not exist' using errcode = 'P0002';
  end if;
  if lower(invitation.email) <> lower(caller_email) then
    raise exception 'The invitation was sent to another e-mail address' using errcode = '42501';
  end if;
  if invitation.status = 'accepted' and invitation.user_id = caller then
    return invitation.company_id;
  end if;
  if invitation.status <> 'pending' then
    raise exception 'The invitation is no longer valid' using errcode = '55000';
  end if;
  update public.company_accountants
     set status = 'accepted', user_id = caller, accepted_at = now()
   where id = invitation.id;
  return invitation.company_id;
end
$$;

-- Revokes an invitation of a company the caller works on; an accepted one
-- loses its access with it.
create function public.accountant_invite_revoke(p_id text) returns void
language plpgsql security definer
as $$
begin
  update public.company_accountants a
     set status = 'revoked'
   where a.id = p_id and public.company_access(a.company_id);
  if not found then
    raise exception 'No invitation % of a company you work on', p_id using errcode = '42501';
  end if;
end
$$;

grant execute on function public.accountant_invite_info(text), public.accountant_invite_accept(text),
  public.accountant_invite_revoke(text) to vantorel_api;
