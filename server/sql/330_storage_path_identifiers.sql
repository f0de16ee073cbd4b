-- Storage paths are segments joined by "/", and the rules find a company's
-- files by a path's first segment. An identifier that becomes a segment (a
-- company's id, a document's id, a folder key) therefore holds no path
-- character: ASCII letters, digits, "-", "_", and "." after the first
-- character (so never "." or ".."). Rows stored before keep their ids (the
-- constraints are not validated against them); every write is checked.
alter table public.companies
  add constraint companies_id_is_a_path_segment check (id ~ '^[A-Za-z0-9_-][A-Za-z0-9._-]*$') not valid;
alter table public.documents
  add constraint documents_id_is_a_path_segment check (id ~ '^[A-Za-z0-9_-][A-Za-z0-9._-]*$') not valid,
  add constraint documents_folder_is_a_key check (folder ~ '^[a-z0-9-]+$') not valid;

-- A document's bytes lie at "<company>/<folder>/<document>-<file name>": in
-- its own company's folder, under a name that begins with its own id, one
-- segment of safe characters. So a row names neither another company's
-- file nor another document's.
alter table public.documents
  drop constraint documents_path_in_company,
  add constraint documents_path_is_its_own check (
    path = ''
    or (split_part(path, '/', 1) = company_id
        and path ~ '^[^/]+/[a-z0-9-]+/[A-Za-z0-9._-]+$'
        and starts_with(split_part(path, '/', 3), id || '-'))) not valid;

-- A new row's path lies in the row's folder. Moving a document to another
-- folder later changes the row, not where its bytes lie, so a stored path
-- never changes. Checked after the write, so that an upsert of a stored row
-- is checked as the update it is.
create function public.document_path_kept() returns trigger
language plpgsql as $$
begin
  if tg_op = 'UPDATE' and new.path is not distinct from old.path then
    return null;
  end if;
  if tg_op = 'UPDATE' and old.path <> '' then
    raise exception 'documents.path does not change: the bytes stay where they were stored'
      using errcode = 'check_violation', column = 'path', table = 'documents';
  end if;
  if new.path <> '' and split_part(new.path, '/', 2) <> new.folder then
    raise exception 'documents.path is not in the document''s folder "%"', new.folder
      using errcode = 'check_violation', column = 'path', table = 'documents';
  end if;
  return null;
end
$$;
create trigger documents_path_kept after insert or update on public.documents
  for each row execute function public.document_path_kept();

-- A document's removal, whatever route removes it, takes its bytes along:
-- as the caller (so the storage rules hold), and only at the path its own
-- company gives. When its company goes, the cascade runs as the owner and
-- the company's own trigger below removes the rest of the folder.
create function public.document_bytes_gone() returns trigger
language plpgsql as $$
begin
  if old.path <> '' and split_part(old.path, '/', 1) = old.company_id then
    delete from storage.objects where bucket = 'documents' and path = old.path;
  end if;
  return null;
end
$$;
create trigger documents_bytes_gone after delete on public.documents
  for each row execute function public.document_bytes_gone();

-- The row goes; its trigger takes the bytes, in the same transaction.
create or replace function public.document_delete(p_id text) returns void
language plpgsql
as $$
begin
  delete from public.documents where id = p_id;
  if not found then
    raise exception 'No document %', p_id using errcode = 'P0002';
  end if;
end
$$;

-- A company that goes takes the objects whose first segment is its id, and
-- no others.
create or replace function storage.company_documents_gone() returns trigger
language plpgsql security definer set search_path = storage, pg_temp
as $$
begin
  delete from storage.objects
   where bucket = 'documents' and split_part(path, '/', 1) = old.id;
  return old;
end
$$;
