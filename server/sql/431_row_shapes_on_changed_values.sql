-- A row's shape is checked on the values a write gives or changes: a value an
-- update (or an upsert of a stored row) leaves as it was stays as stored, so
-- a row written before a bound still takes an edit of its other columns. A shape may also ask for a whole
-- number ("whole": true).

create or replace function public.row_shape_fault(p_value json, p_spec jsonb) returns text
language plpgsql immutable as $$
declare
  spec jsonb := case when jsonb_typeof(p_spec) = 'string'
                     then jsonb_build_object('type', rtrim(p_spec #>> '{}', '!'),
                                             'required', right(p_spec #>> '{}', 1) = '!')
                     else p_spec end;
  kind text := coalesce(spec ->> 'type', 'any');
  actual text := coalesce(json_typeof(p_value), 'null');
  shown text := left(coalesce(p_value::text, 'null'), 80);
  fault text;
  element record;
begin
  if actual = 'null' then
    return case when coalesce((spec ->> 'required')::boolean, false) then ' is missing' end;
  end if;
  if kind = 'text' and actual <> 'string' then return ' is not a text: ' || shown; end if;
  if kind = 'number' and actual <> 'number' then return ' is not a number: ' || shown; end if;
  if kind = 'boolean' and actual <> 'boolean' then return ' is not true or false: ' || shown; end if;
  if kind = 'object' and actual <> 'object' then return ' is not an object: ' || shown; end if;
  if kind = 'list' and actual <> 'array' then return ' is not a list: ' || shown; end if;
  if kind = 'scalar' and actual not in ('string', 'number') then return ' is not a text or number: ' || shown; end if;
  if kind = 'day' and (actual <> 'string' or not public.is_day_or_instant(p_value #>> '{}')) then
    return ' is not a day: ' || shown;
  end if;
  if spec ? 'in' and not exists (select 1 from jsonb_array_elements(spec -> 'in') v where v.value = p_value::jsonb) then
    return ' is not one of ' || (spec ->> 'in') || ': ' || shown;
  end if;
  if actual = 'number' and ((spec ? 'min' and (p_value #>> '{}')::numeric < (spec ->> 'min')::numeric)
                            or (spec ? 'max' and (p_value #>> '{}')::numeric > (spec ->> 'max')::numeric)) then
    return ' is out of range: ' || shown;
  end if;
  if actual = 'number' and coalesce((spec ->> 'whole')::boolean, false)
     and (p_value #>> '{}')::numeric <> trunc((p_value #>> '{}')::numeric) then
    return ' is not a whole number: ' || shown;
  end if;
  if actual = 'array' and spec ? 'items' then
    for element in select e.value, e.ordinality from json_array_elements(p_value) with ordinality e loop
      fault := public.row_shape_fault(element.value, spec -> 'items');
      if fault is not null then
        return format('[%s]%s', element.ordinality, fault);
      end if;
    end loop;
  end if;
  if actual = 'object' and spec ? 'fields' then
    for element in select f.key, f.value from jsonb_each(spec -> 'fields') f loop
      fault := public.row_shape_fault(p_value -> element.key, element.value);
      if fault is not null then
        return format('.%s%s', element.key, fault);
      end if;
    end loop;
  end if;
  return null;
end
$$;

-- Whether an update leaves a value as it was: the same text, or the same
-- JSON value written in another form (1e308 and 1e+308, keys in another
-- order). A value holding a \u escape, some of which jsonb does not take,
-- is compared as text alone.
create function public.json_unchanged(p_new json, p_old json) returns boolean
language sql immutable as $$
  select case when p_new::text is not distinct from p_old::text then true
              when p_new is null or p_old is null
                   or strpos(p_new::text, '\u') > 0 or strpos(p_old::text, '\u') > 0 then false
              else p_new::jsonb = p_old::jsonb end
$$;

-- The stored row with the id of the row being written, as JSON (null when
-- there is none). An upsert's insert meets the row it then updates, and its
-- insert triggers run first: they compare with this row as an update's do
-- with the old one.
create function public.stored_row(p_table text, p_id text) returns json
language plpgsql stable security definer set search_path = public, pg_temp as $$
declare
  id_type text;
  stored json;
begin
  select format_type(a.atttypid, a.atttypmod) into id_type
    from pg_attribute a
   where a.attrelid = format('public.%I', p_table)::regclass and a.attname = 'id' and not a.attisdropped;
  if p_id is null or id_type is null then
    return null;
  end if;
  execute format('select row_to_json(t) from public.%I t where t.id = $1::%s', p_table, id_type) into stored
    using p_id;
  return stored;
end
$$;
revoke all on function public.stored_row(text, text) from public;

create or replace function public.row_shape_check() returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  written json := row_to_json(new);
  stored json := case when tg_op = 'UPDATE' then row_to_json(old)
                      else public.stored_row(tg_table_name, written ->> 'id') end;
  col record;
  fault text;
begin
  for col in select c.key, c.value from public.row_shapes s, jsonb_each(s.shape) c
              where s.table_name = tg_table_name order by c.key loop
    continue when stored is not null and public.json_unchanged(written -> col.key, stored -> col.key);
    fault := public.row_shape_fault(written -> col.key, col.value);
    if fault is not null then
      raise exception '%', tg_table_name || '.' || col.key || fault
        using errcode = 'check_violation', column = col.key, table = tg_table_name;
    end if;
  end loop;
  return new;
end
$$;
