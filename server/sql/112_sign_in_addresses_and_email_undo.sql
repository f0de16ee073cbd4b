-- Client addresses an account signed in from (account address in lower
-- case): an address that failed on many accounts is refused on the others,
-- but still lets in the owners who signed in from it before.
create table auth.sign_in_successes (
  email text not null,
  client_address text not null,
  last_success_at timestamptz not null,
  primary key (email, client_address)
);

-- Links mailed to the old address when an account's address changes: each
-- one restores that address (and ends every session) while it lives, however
-- many changes follow. Only an HMAC of the token is kept.
create table auth.email_change_undos (
  id bigint generated always as identity primary key,
  token_hash text not null unique,
  user_id text not null references auth.users (id) on delete cascade,
  old_email text not null,
  expires_at timestamptz not null
);
create index email_change_undos_user_idx on auth.email_change_undos (user_id);
