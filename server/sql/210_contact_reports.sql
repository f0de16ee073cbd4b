-- Problem reports sent through the "contact" function. Only the server's own
-- role reads and writes them: the caller's role has no grant on the table.
create table public.contact_reports (
  id bigint generated always as identity primary key,
  user_id text not null,
  name text not null,
  email text not null,
  office text not null,
  message text not null,
  created_at timestamptz not null default now()
);
create index contact_reports_user on public.contact_reports (user_id, created_at);
