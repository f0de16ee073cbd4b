-- A document's bytes lie at exactly "<company>/<folder>/<id>-<file>", where
-- <file> is the row's name as the application makes it a file name: checked
-- when the path is first stored. Ids may hold "-", so two rows could still
-- give one path (id "a" named "x-y.pdf", id "a-x" named "y.pdf"): a path
-- another row holds is refused, and a row that goes leaves bytes another row
-- still names. Rows stored before keep their paths.

-- The application's file name of a document's name (the client's
-- `documentFileName`): trimmed of white space, "ë" and "ç" without their
-- marks, a blank as "_", nothing but ASCII letters, digits, ".", "_" and
-- "-", runs of "_" as one, no "." "_" or "-" in front, "file" for nothing
-- left, and a name past 120 characters cut before its extension. Null for a
-- name whose extension alone is longer (the application refuses it).
create function public.document_file_name(p_name text) returns text
language plpgsql immutable as $$
declare
  space constant text := '[\t\n\v\f\r \u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]';
  file text;
  extension text;
begin
  file := regexp_replace(coalesce(p_name, ''), '^' || space || '+|' || space || '+$', '', 'g');
  file := regexp_replace(translate(file, 'ëçËÇ ', 'ecEC_'), '[^A-Za-z0-9._-]', '', 'g');
  file := regexp_replace(regexp_replace(file, '_+', '_', 'g'), '^[._-]+', '');
  if file = '' then
    return 'file';
  end if;
  if length(file) <= 120 then
    return file;
  end if;
  extension := coalesce(substring(file from '\.[^.]*$'), '');
  if length(extension) > 120 then
    return null;
  end if;
  return left(file, 120 - length(extension)) || extension;
end
$$;
grant execute on function public.document_file_name(text) to vantorel_api;

create index documents_by_path on public.documents (path);

create or replace function public.document_path_kept() returns trigger
language plpgsql as $$
declare
  given text;
begin
  if tg_op = 'UPDATE' and new.path is not distinct from old.path then
    return null;
  end if;
  if tg_op = 'UPDATE' and old.path <> '' then
    raise exception 'documents.path does not change: the bytes stay where they were stored'
      using errcode = 'check_violation', column = 'path', table = 'documents';
  end if;
  if new.path = '' then
    return null;
  end if;
  given := new.company_id || '/' || new.folder || '/' || new.id || '-' || public.document_file_name(new.name);
  if given is null or new.path <> given then
    raise exception 'documents.path is not the one its company, folder, id and name give: %',
                    left(to_json(coalesce(given, '')::text)::text, 200)
      using errcode = 'check_violation', column = 'path', table = 'documents';
  end if;
  -- Writers of one path take turns, so two rows never both take it.
  perform pg_advisory_xact_lock(hashtextextended('documents:' || new.path, 0));
  if exists (select 1 from public.documents d where d.path = new.path and d.id <> new.id) then
    raise exception 'documents.path is another document''s'
      using errcode = 'check_violation', column = 'path', table = 'documents';
  end if;
  return null;
end
$$;

-- Bytes that another row still names stay.
create or replace function public.document_bytes_gone() returns trigger
language plpgsql as $$
begin
  if old.path <> '' and split_part(old.path, '/', 1) = old.company_id
     and not exists (select 1 from public.documents d where d.path = old.path) then
    delete from storage.objects where bucket = 'documents' and path = old.path;
  end if;
  return null;
end
$$;
