-- A company's logo, stamp and signature travel with every read of its row,
-- to every member: each is a PNG or JPEG picture in standard base64, no
-- larger than the client stores it. The client fits a logo into the largest
-- logo box of the invoice designs at 300 dpi (792 × 300 pixels) and a stamp
-- or a signature into 720 pixels a side. A picture's bytes are bounded by
-- what its pixels take uncompressed (four bytes each and a filter byte a
-- row) and 64 KiB of headers.

-- What is wrong with p_base64 as such a picture of at most p_width ×
-- p_height pixels (the rest of a message after the column's name), or null.
-- The size is read from the header: a PNG's IHDR, a JPEG's frame header.
create function public.picture_fault(p_base64 text, p_width integer, p_height integer) returns text
language plpgsql immutable as $$
declare
  most bigint := p_width::bigint * p_height * 4 + p_height + 65536;
  bytes bytea;
  size integer;
  at integer := 2;
  marker integer;
  segments integer := 0;
  width bigint;
  height bigint;
begin
  if p_base64 is null or p_base64 = '' then
    return null;
  end if;
  -- Measured before it is decoded: four characters carry three bytes.
  if octet_length(p_base64) > (most + 2) / 3 * 4 + 4096 then
    return format('is larger than %s bytes', most);
  end if;
  begin
    bytes := decode(p_base64, 'base64');
  exception when others then
    return 'is not a picture in base64';
  end;
  size := length(bytes);
  if size > most then
    return format('is larger than %s bytes', most);
  end if;
  if size >= 24 and substring(bytes from 1 for 8) = '\x89504e470d0a1a0a'::bytea
     and substring(bytes from 13 for 4) = '\x49484452'::bytea then
    width := get_byte(bytes, 16)::bigint * 16777216 + get_byte(bytes, 17) * 65536
             + get_byte(bytes, 18) * 256 + get_byte(bytes, 19);
    height := get_byte(bytes, 20)::bigint * 16777216 + get_byte(bytes, 21) * 65536
              + get_byte(bytes, 22) * 256 + get_byte(bytes, 23);
  elsif size >= 4 and substring(bytes from 1 for 3) = '\xffd8ff'::bytea then
    -- Segments are stepped over up to the frame header (SOF0 to SOF15 but
    -- DHT, JPG and DAC); a scan or the end before it means no picture.
    while width is null and segments < 256 and at + 4 <= size loop
      segments := segments + 1;
      exit when get_byte(bytes, at) <> 255;
      marker := get_byte(bytes, at + 1);
      if marker = 255 then
        at := at + 1;
      elsif marker in (1, 216) or marker between 208 and 215 then
        at := at + 2;
      elsif marker in (217, 218) then
        exit;
      elsif marker between 192 and 207 and marker not in (196, 200, 204) then
        exit when at + 9 > size;
        height := get_byte(bytes, at + 5) * 256 + get_byte(bytes, at + 6);
        width := get_byte(bytes, at + 7) * 256 + get_byte(bytes, at + 8);
      else
        at := at + 2 + get_byte(bytes, at + 2) * 256 + get_byte(bytes, at + 3);
      end if;
    end loop;
  end if;
  if width is null or width < 1 or height < 1 then
    return 'is not a PNG or JPEG picture';
  end if;
  if width > p_width or height > p_height then
    return format('is %s × %s pixels, more than %s × %s', width, height, p_width, p_height);
  end if;
  return null;
end
$$;

-- Checks the pictures a write brings; a picture stored before and written
-- again unchanged is kept as it is. Runs as the schema's owner, who may call
-- the check. After the write, so that an upsert of a stored row is checked
-- as the update it is.
create function public.company_pictures_check() returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  fault text;
  picture record;
begin
  for picture in
    select * from (values ('logo_base64', new.logo_base64, old.logo_base64, 792, 300),
                          ('stamp_base64', new.stamp_base64, old.stamp_base64, 720, 720),
                          ('signature_base64', new.signature_base64, old.signature_base64, 720, 720))
                  v(name, written, stored, width, height)
  loop
    continue when tg_op = 'UPDATE' and picture.written is not distinct from picture.stored;
    fault := public.picture_fault(picture.written, picture.width, picture.height);
    if fault is not null then
      raise exception '%', 'companies.' || picture.name || ' ' || fault
        using errcode = 'check_violation', column = picture.name, table = 'companies';
    end if;
  end loop;
  return null;
end
$$;
create trigger companies_pictures_checked after insert on public.companies
  for each row
  when (new.logo_base64 is not null or new.stamp_base64 is not null or new.signature_base64 is not null)
  execute function public.company_pictures_check();
create trigger companies_pictures_checked_again after update of logo_base64, stamp_base64, signature_base64
  on public.companies
  for each row
  when (new.logo_base64 is distinct from old.logo_base64 or new.stamp_base64 is distinct from old.stamp_base64
        or new.signature_base64 is distinct from old.signature_base64)
  execute function public.company_pictures_check();
