-- Phone captures: a desktop user opens one with a random token, a phone sends
-- its photo to the token's row through the "capture-upload" function, and the
-- desktop reads it and deletes the row.
create table public.captures (
  token text primary key check (token ~ '^[A-HJ-NP-Za-km-z2-9]{14}$'),
  user_id text not null,
  kind text not null check (kind in ('stamp', 'signature', 'both')),
  image_base64 text,
  created_at timestamptz not null default now()
);
select public.declare_user_table('captures', 'token');

-- The server stamps a row's start; a photo arriving later does not move it.
-- Opening a capture sweeps the rows nobody finished within a day.
create function public.capture_defaults() returns trigger
language plpgsql security definer set search_path = public, pg_temp
as $$
begin
  if tg_op = 'INSERT' then
    new.created_at := now();
    new.image_base64 := null;
    delete from public.captures where created_at < now() - interval '1 day';
  else
    new.created_at := old.created_at;
  end if;
  return new;
end
$$;
create trigger captures_defaults before insert or update on public.captures
  for each row execute function public.capture_defaults();
