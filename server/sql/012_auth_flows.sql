-- Sign-up with a mailed confirmation code, password recovery and e-mail
-- change through mailed links, and rate limits.

-- Accounts made before confirmation existed (by the operator) count as confirmed.
alter table auth.users
  add column email_confirmed_at timestamptz,
  add column pending_email text;
update auth.users set email_confirmed_at = created_at;

-- At most one live code or link token per account and purpose, kept as a
-- keyed hash; it expires and, for typed codes, locks after too many wrong tries.
create table auth.one_time_tokens (
  user_id text not null references auth.users (id) on delete cascade,
  purpose text not null check (purpose in ('signup', 'recovery', 'email_change')),
  token_hash text not null,
  created_at timestamptz not null default now(),
  expires_at timestamptz not null,
  failed_attempts integer not null default 0,
  primary key (user_id, purpose)
);
create index one_time_tokens_hash_idx on auth.one_time_tokens (token_hash);

-- Counters of fixed windows, keyed by what is limited ("sign-in:address:<ip>", ...).
create table auth.rate_limits (
  key text primary key,
  window_start timestamptz not null,
  hits integer not null
);

-- Every account has its profile, however it was made.
create function auth.add_profile() returns trigger
language plpgsql
as $$
begin
  insert into public.profiles (id, email, name)
    values (new.id, new.email, coalesce(new.user_metadata ->> 'name', ''))
    on conflict (id) do nothing;
  return null;
end
$$;
create trigger users_add_profile after insert on auth.users
  for each row execute function auth.add_profile();
