-- A company's document store: the rows of its files and custom folders, and
-- the files' bytes in the storage bucket "documents" under
-- "<company>/<folder>/<document>-<file name>".
alter table public.documents
  add column folder text not null default 'tjera',
  add column name text not null default '',
  add column path text not null default '',
  add column size bigint not null default 0 check (size >= 0),
  add column mime text not null default '',
  add column note text not null default '',
  add column linked_invoice_id text,
  add column uploaded_by text,
  add column uploaded_by_name text not null default '',
  add column created_at timestamptz not null default now() check (isfinite(created_at)),
  -- A document's bytes lie in its own company's folder of the bucket.
  add constraint documents_path_in_company
    check (path = '' or left(path, length(company_id) + 1) = company_id || '/');
select public.declare_company_table('documents');

alter table public.document_folders
  add column key text not null check (key ~ '^[a-z0-9-]+$'),
  add column title text not null default '',
  add column sort integer not null default 100;
create unique index document_folders_key_once on public.document_folders (company_id, key);
select public.declare_company_table('document_folders');

-- Files of any type up to 20 MiB.
insert into storage.buckets (id, max_bytes) values ('documents', 20 * 1024 * 1024);

-- The one access rule, now with the documents: the path's first segment is a
-- company the caller works on, the second a folder key, the third the file's
-- name; nothing empty, no "." or ".." segment, nothing further.
create or replace function storage.object_access(p_bucket text, p_path text, p_write boolean) returns boolean
language plpgsql stable security definer
as $$
declare
  caller_firm text;
  parts text[];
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
  if p_bucket = 'documents' then
    parts := string_to_array(p_path, '/');
    return coalesce(array_length(parts, 1), 0) = 3
       and parts[1] <> ''
       and parts[2] ~ '^[a-z0-9-]+$'
       and parts[3] <> '' and parts[3] not in ('.', '..')
       and p_path !~ '[\\[:cntrl:]]'
       and public.company_access(parts[1]);
  end if;
  return false;
end
$$;

-- A document goes with its bytes in one step: the row and the object are
-- deleted together or, when either fails, neither is.
create function public.document_delete(p_id text) returns void
language plpgsql
as $$
declare
  v_path text;
begin
  delete from public.documents where id = p_id returning path into v_path;
  if not found then
    raise exception 'No document %', p_id using errcode = 'P0002';
  end if;
  if v_path <> '' then
    delete from storage.objects where bucket = 'documents' and path = v_path;
  end if;
end
$$;
revoke execute on function public.document_delete(text) from public;
grant execute on function public.document_delete(text) to vantorel_api;

-- A company that goes (deleted itself, or with its firm when the last
-- member's account is deleted) takes its documents' bytes along. Runs as the
-- owner: the caller may no longer reach the company's folder once its row is
-- gone.
create function storage.company_documents_gone() returns trigger
language plpgsql security definer set search_path = storage, pg_temp
as $$
begin
  delete from storage.objects
   where bucket = 'documents' and starts_with(path, old.id || '/');
  return old;
end
$$;
revoke execute on function storage.company_documents_gone() from public;
create trigger companies_documents_gone after delete on public.companies
  for each row execute function storage.company_documents_gone();
