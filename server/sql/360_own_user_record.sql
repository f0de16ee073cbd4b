-- The signed-in caller's own account record, read as the caller: the user
-- record is answered from the connections that run each statement in the
-- caller's role, like a table read, rather than from a pooled connection of
-- the server's own. No other account's record and no password hash is
-- reachable through it.
create function access.own_user_record()
returns table (id text, email text, created_at timestamptz, user_metadata json, email_confirmed_at timestamptz,
               pending_email text)
language sql stable security definer set search_path = auth, public, pg_temp
as $$
  select u.id, u.email, u.created_at, u.user_metadata, u.email_confirmed_at, u.pending_email
    from auth.users u
   where u.id = public.request_user_id()
$$;
revoke execute on function access.own_user_record() from public;
grant execute on function access.own_user_record() to vantorel_user;
