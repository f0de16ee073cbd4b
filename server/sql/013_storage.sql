-- File storage: objects kept in the database under bucket and path, so that
-- they go with its backups and transactions and every server instance sees
-- the same files. Out of the REST layer's reach (schema "storage").
create schema storage;
revoke all on schema storage from public;
grant usage on schema storage to vantorel_api;

create table storage.buckets (
  id text primary key,
  max_bytes bigint not null
);
insert into storage.buckets (id, max_bytes) values ('applications', 20 * 1024 * 1024);

create table storage.objects (
  bucket text not null references storage.buckets (id),
  path text not null,
  content bytea not null,
  content_type text not null default 'application/octet-stream',
  cache_control text not null default 'max-age=3600',
  owner_id text,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now(),
  primary key (bucket, path)
);

-- Who may read (p_write false) or write an object: the one place this rule
-- lives. In "applications" the path's first segment is the firm that filed
-- it (a user without a firm files under his own id); members of that firm
-- write and read, platform staff read.
create function storage.object_access(p_bucket text, p_path text, p_write boolean) returns boolean
language plpgsql stable security definer
as $$
declare
  caller_firm text;
begin
  if public.request_user_id() is null then
    return false;
  end if;
  if p_bucket = 'applications' then
    select coalesce(p.team_id, p.id) into caller_firm from public.profiles p where p.id = public.request_user_id();
    return split_part(p_path, '/', 1) = coalesce(caller_firm, public.request_user_id())
        or (not p_write and coalesce((select p.is_staff from public.profiles p
                                       where p.id = public.request_user_id()), false));
  end if;
  return false;
end
$$;
grant execute on function storage.object_access(text, text, boolean) to vantorel_api;

alter table storage.objects enable row level security;
alter table storage.objects force row level security;
create policy objects_read on storage.objects for select
  using (storage.object_access(bucket, path, false));
create policy objects_insert on storage.objects for insert
  with check (storage.object_access(bucket, path, true));
create policy objects_update on storage.objects for update
  using (storage.object_access(bucket, path, true))
  with check (storage.object_access(bucket, path, true));
create policy objects_delete on storage.objects for delete
  using (storage.object_access(bucket, path, true));
grant select, insert, update, delete on storage.objects to vantorel_api;
grant select on storage.buckets to vantorel_api;
