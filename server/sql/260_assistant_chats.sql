-- The assistant's conversations: one row per chat, owned by the user who
-- holds it (the user-owned table declaration forces the owner and keeps each
-- user to his own rows and change feed). "messages" is json, not jsonb: the
-- key order of its documents is data and passes through unchanged.
create table public.assistant_chats (
  id text primary key check (length(id) between 1 and 200),
  user_id text not null,
  firm_id text not null default '',
  title text not null default '',
  messages json not null default '[]' check (json_typeof(messages) = 'array'),
  updated_at text
);
create index assistant_chats_user on public.assistant_chats (user_id, updated_at desc);
select public.declare_user_table('assistant_chats', 'id');

-- A chat names the caller's own firm or none.
create function public.assistant_chat_firm() returns trigger
language plpgsql security definer set search_path = public, pg_temp
as $$
begin
  if public.request_user_id() is not null and new.firm_id <> ''
     and new.firm_id is distinct from public.current_firm_id() then
    raise exception 'a chat names the caller''s own firm or none' using errcode = '42501';
  end if;
  return new;
end
$$;
create trigger assistant_chats_firm before insert or update on public.assistant_chats
  for each row execute function public.assistant_chat_firm();

-- Answers of the "assistant" function, counted per user and calendar month
-- (Kosovo time). Only the server's own role reaches the schema.
create schema assistant;
revoke all on schema assistant from public;

create table assistant.usage (
  user_id text not null,
  month date not null check (extract(day from month) = 1),
  used integer not null default 0 check (used >= 0),
  primary key (user_id, month)
);
