-- The role every API request runs as (the server switches to it inside each
-- request's transaction): it cannot log in, owns nothing and is subject to
-- every row-level security policy.
do $$
begin
  if not exists (select 1 from pg_roles where rolname = 'vantorel_api') then
    create role vantorel_api nologin noinherit;
  end if;
end
$$;
grant vantorel_api to current_user;

-- Functions are callable only by the roles they are granted to.
revoke execute on all functions in schema public from public;
alter default privileges in schema public revoke execute on functions from public;
grant usage on schema public to vantorel_api;

-- Sign-in data lives outside the public schema, out of reach of the REST layer.
create schema auth;
revoke all on schema auth from public;

create table auth.users (
  id text primary key default gen_random_uuid()::text,
  email text not null,
  password_hash text not null,
  user_metadata json not null default '{}',
  created_at timestamptz not null default now(),
  -- sign-in attempt counter of the current window
  failed_sign_ins integer not null default 0,
  sign_in_window_start timestamptz
);
create unique index users_email_key on auth.users (lower(email));

-- Refresh tokens are kept as SHA-256 hashes; each is spent on first use.
create table auth.refresh_tokens (
  token_hash text primary key,
  user_id text not null references auth.users (id) on delete cascade,
  session_id text not null,
  created_at timestamptz not null default now(),
  spent_at timestamptz
);
create index refresh_tokens_session_idx on auth.refresh_tokens (session_id);

-- The identity of the caller, set by the server for each request.
create function public.request_user_id() returns text
language sql stable
as $$ select nullif(current_setting('request.user_id', true), '') $$;
grant execute on function public.request_user_id() to vantorel_api;
