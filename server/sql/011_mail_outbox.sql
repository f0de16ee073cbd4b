-- Every mail the server sends is first written here, in the transaction of
-- the change it belongs to. The mail sender delivers what is due and keeps a
-- failed mail with its error until a later attempt succeeds. Only the server
-- itself reads or writes this table (no privilege for the API role).
create table public.mail_outbox (
  id bigint generated always as identity primary key,
  kind text not null,                -- 'signup_code', 'recovery', 'email_change', 'welcome', 'invitation', ...
  recipient text not null,
  subject text not null,
  body text not null,
  user_id text,                      -- the account the mail concerns, when there is one
  created_at timestamptz not null default now(),
  attempts integer not null default 0,
  next_attempt_at timestamptz not null default now(),
  sent_at timestamptz,
  last_error text
);
create index mail_outbox_due_idx on public.mail_outbox (next_attempt_at) where sent_at is null;
create index mail_outbox_user_idx on public.mail_outbox (user_id, kind);

-- Wakes the mail sender as soon as a mail is committed.
create function public.mail_queued() returns trigger
language plpgsql
as $$
begin
  perform pg_notify('vantorel_mail', '');
  return null;
end
$$;
create trigger mail_outbox_queued after insert on public.mail_outbox
  for each statement execute function public.mail_queued();
