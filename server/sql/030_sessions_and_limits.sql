-- Sign-in sessions, and sign-in failures counted per account address and
-- client address.

-- Every access and refresh token belongs to one session; the tokens of an
-- ended session are refused.
create table auth.sessions (
  id text primary key,
  user_id text not null references auth.users (id) on delete cascade,
  created_at timestamptz not null default now(),
  -- when the user last proved who he is (password, code or mailed link);
  -- renewing the tokens keeps it
  authenticated_at timestamptz not null default now(),
  ended_at timestamptz
);
create index sessions_user_idx on auth.sessions (user_id) where ended_at is null;

-- The sessions of the refresh tokens issued so far; one whose tokens are
-- all spent was signed out.
insert into auth.sessions (id, user_id, created_at, authenticated_at, ended_at)
  select session_id, min(user_id), min(created_at), min(created_at),
         case when bool_and(spent_at is not null) then now() end
    from auth.refresh_tokens
   group by session_id;
alter table auth.refresh_tokens
  add constraint refresh_tokens_session_fkey foreign key (session_id) references auth.sessions (id) on delete cascade;

-- Server instances keep a session's state for a moment; the end of a session
-- is announced so that every instance forgets it at once.
create function auth.announce_session_end() returns trigger
language plpgsql
as $$
begin
  perform pg_notify('vantorel_sessions', old.id);
  return null;
end
$$;
create trigger sessions_ended after update of ended_at on auth.sessions
  for each row when (old.ended_at is null and new.ended_at is not null)
  execute function auth.announce_session_end();
create trigger sessions_deleted after delete on auth.sessions
  for each row when (old.ended_at is null)
  execute function auth.announce_session_end();

-- Failed sign-ins of one client address on one account address (lower case,
-- whether or not an account has it): past a few, that pair waits longer after
-- each failure. Nothing is counted per account alone, so nobody elsewhere can
-- lock its owner out.
create table auth.sign_in_failures (
  email text not null,
  client_address text not null,
  failures integer not null,
  last_failure_at timestamptz not null,
  blocked_until timestamptz,
  primary key (email, client_address)
);

alter table auth.users drop column failed_sign_ins, drop column sign_in_window_start;
