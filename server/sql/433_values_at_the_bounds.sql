-- Values at the bounds. Amounts are kept in cents: a written amount is
-- rounded to two decimals ("scale": 2 in a shape; prices, quantities and
-- percentages to ten), so that 1e-400 is kept as 0.00 and not as four hundred
-- digits. Counts are whole numbers ("whole": true). An instant written with
-- an offset lies within the years 1900 to 9999 once taken to UTC. Like the
-- shapes (431), the day, period and box checks look only at the values a
-- write gives or changes (an upsert's insert compares with the stored row of
-- its id): a row stored before a bound keeps its value and takes an edit of
-- its other columns.

-- Whether any number in p_value has more decimals than its shape keeps.
create function public.row_shape_unrounded(p_value json, p_spec jsonb) returns boolean
language plpgsql immutable as $$
declare
  actual text := coalesce(json_typeof(p_value), 'null');
  n numeric;
begin
  if jsonb_typeof(p_spec) <> 'object' then
    return false;
  end if;
  if actual = 'number' and p_spec ? 'scale' then
    n := (p_value #>> '{}')::numeric;
    return n <> round(n, (p_spec ->> 'scale')::integer) or scale(n) > (p_spec ->> 'scale')::integer;
  end if;
  if actual = 'array' and p_spec ? 'items' then
    return exists (select 1 from json_array_elements(p_value) e
                    where public.row_shape_unrounded(e.value, p_spec -> 'items'));
  end if;
  if actual = 'object' and p_spec ? 'fields' then
    return exists (select 1 from json_each(p_value) f
                    where p_spec -> 'fields' ? f.key and public.row_shape_unrounded(f.value, p_spec -> 'fields' -> f.key));
  end if;
  return false;
end
$$;

-- p_value with every number rounded to the decimals its shape keeps; lists
-- and objects keep their order.
create function public.row_shape_rounded(p_value json, p_spec jsonb) returns json
language plpgsql immutable as $$
declare
  actual text := coalesce(json_typeof(p_value), 'null');
begin
  if not public.row_shape_unrounded(p_value, p_spec) then
    return p_value;
  end if;
  if actual = 'number' then
    return to_json(round((p_value #>> '{}')::numeric, (p_spec ->> 'scale')::integer));
  end if;
  if actual = 'array' then
    return (select json_agg(public.row_shape_rounded(e.value, p_spec -> 'items') order by e.n)
              from json_array_elements(p_value) with ordinality e(value, n));
  end if;
  return (select json_object_agg(f.key, case when p_spec -> 'fields' ? f.key
                                             then public.row_shape_rounded(f.value, p_spec -> 'fields' -> f.key)
                                             else f.value end order by f.n)
            from json_each(p_value) with ordinality f(key, value, n));
end
$$;

-- As in 431, with the numbers rounded to what their shape keeps.
create or replace function public.row_shape_check() returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  written json := row_to_json(new);
  stored json := case when tg_op = 'UPDATE' then row_to_json(old)
                      else public.stored_row(tg_table_name, written ->> 'id') end;
  rounded jsonb := '{}';
  col record;
  spec jsonb;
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
    spec := case when jsonb_typeof(col.value) = 'object' then col.value end;
    if spec is not null and spec::text like '%"scale"%' and public.row_shape_unrounded(written -> col.key, spec) then
      rounded := rounded || jsonb_build_object(col.key, public.row_shape_rounded(written -> col.key, spec));
    end if;
  end loop;
  if rounded <> '{}' then
    new := json_populate_record(new, rounded::json);
  end if;
  return new;
end
$$;

-- Adds p_rule to the shape of each value named by its path in the table's
-- shape ('{net}', '{lines,items,fields,unit_price}').
create function pg_temp.add_to_shape(p_table text, p_rule jsonb, p_paths text[]) returns void
language plpgsql as $$
declare
  shape jsonb;
  path text;
  spec jsonb;
begin
  select s.shape into shape from public.row_shapes s where s.table_name = p_table;
  foreach path in array p_paths loop
    spec := shape #> path::text[];
    if spec is null then
      raise exception 'the shape of % has no %', p_table, path;
    end if;
    if jsonb_typeof(spec) = 'string' then
      spec := jsonb_build_object('type', rtrim(spec #>> '{}', '!'), 'required', right(spec #>> '{}', 1) = '!');
    end if;
    shape := jsonb_set(shape, path::text[], spec || p_rule);
  end loop;
  perform public.declare_row_shape(p_table, shape);
end
$$;

-- Amounts, in cents.
select pg_temp.add_to_shape('invoices', '{"scale": 2}', array['{net}', '{vat}', '{gross}',
                                                              '{payments,items,fields,amount}']);
select pg_temp.add_to_shape('atk_books', '{"scale": 2}', array['{total}']);
select pg_temp.add_to_shape('tax_agreements', '{"scale": 2}', array['{total}', '{instalments,items,fields,amount}']);
select pg_temp.add_to_shape('bank_accounts', '{"scale": 2}', array['{opening_balance}']);
select pg_temp.add_to_shape('bank_transactions', '{"scale": 2}', array['{amount}']);
select pg_temp.add_to_shape('employees', '{"scale": 2}', array['{gross_salary}']);
select pg_temp.add_to_shape('payslips', '{"scale": 2}', array['{gross}', '{bonus}', '{deductions}', '{pension_employee}',
                                                              '{pension_employer}', '{income_tax}', '{net}']);
select pg_temp.add_to_shape('fixed_assets', '{"scale": 2}', array['{cost}', '{residual_value}', '{accumulated}',
                                                                  '{sold_price}', '{daily_rate}']);
select pg_temp.add_to_shape('vehicle_rentals', '{"scale": 2}', array['{daily_rate}', '{deposit}', '{extras}',
                                                                     '{extras_items,items,fields,amount}']);
select pg_temp.add_to_shape('rent_contracts', '{"scale": 2}', array['{monthly_rent}']);
select pg_temp.add_to_shape('declarations', '{"scale": 2}', array['{total}']);
-- Prices, quantities and percentages keep the decimals a net price or a
-- weight needs.
select pg_temp.add_to_shape('invoices', '{"scale": 10}', array['{lines,items,fields,quantity}',
                                                               '{lines,items,fields,unit_price}',
                                                               '{lines,items,fields,discount_percent}']);
select pg_temp.add_to_shape('items', '{"scale": 10}', array['{sale_price}', '{purchase_price}', '{stock}',
                                                            '{barcodes,items,fields,qty}']);
select pg_temp.add_to_shape('tax_agreements', '{"scale": 10}', array['{down_percent}']);
select pg_temp.add_to_shape('vehicle_rentals', '{"scale": 10}', array['{discount_percent}']);
select pg_temp.add_to_shape('atk_books', '{"scale": 10}', array['{rows,items,items}']);
-- Counts, whole (those of integer columns are so by their type).
select pg_temp.add_to_shape('atk_books', '{"whole": true}', array['{rows_count}']);
select pg_temp.add_to_shape('employees', '{"whole": true}', array['{weekly_hours}', '{break_minutes}',
                                                                  '{annual_leave_days}']);
select pg_temp.add_to_shape('leave_requests', '{"whole": true}', array['{days}']);
select pg_temp.add_to_shape('fixed_assets', '{"whole": true}', array['{odometer}', '{seats}']);
select pg_temp.add_to_shape('vehicle_rentals', '{"whole": true}', array['{km_out}', '{km_in}', '{km_limit}']);

-- Whether an instant written with an offset falls outside the years 1900 to
-- 9999 in UTC. Only an instant written on the first or the last day of those
-- years can: an offset moves the day by one at most.
create function public.instant_outside_years(p_value text) returns boolean
language plpgsql immutable as $$
begin
  if left(p_value, 10) not in ('1900-01-01', '9999-12-31') or p_value !~ '(Z|[+-][0-9]{2}(:?[0-9]{2})?)$' then
    return false;
  end if;
  return (p_value::timestamptz at time zone 'UTC') < timestamp '1900-01-01'
      or (p_value::timestamptz at time zone 'UTC') >= timestamp '9999-12-31' + interval '1 day';
exception
  when invalid_datetime_format or datetime_field_overflow then
    return false;
end
$$;

-- The checks below, as before, in UTC and on the values a write gives or
-- changes; they run as the schema's owner, who reads the stored row.
-- As in 390:
create or replace function public.days_within_years() returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  written jsonb := to_jsonb(new);
  stored jsonb := case when tg_op = 'UPDATE' then to_jsonb(old)
                       else public.stored_row(tg_table_name, written ->> 'id')::jsonb end;
  arg text;
  col text;
  member text;
  day record;
begin
  foreach arg in array tg_argv loop
    col := split_part(arg, '[].', 1);
    member := nullif(split_part(arg, '[].', 2), '');
    continue when stored is not null and written -> col is not distinct from stored -> col;
    for day in
      select null::bigint as n, written ->> col as v where member is null
      union all
      select e.n, e.value ->> member
        from jsonb_array_elements(case when member is not null and jsonb_typeof(written -> col) = 'array'
                                       then written -> col else '[]'::jsonb end) with ordinality e(value, n)
       where jsonb_typeof(e.value) = 'object'
    loop
      if day.v in ('infinity', '-infinity')
         or day.v ~ '^[0-9]+-' and (day.v !~ '^[0-9]{4}-' or day.v ~ 'BC$' or left(day.v, 4) < '1900')
         or public.instant_outside_years(day.v) then
        raise exception '%.% is out of range: %', tg_table_name,
          case when member is null then col else format('%s[%s].%s', col, day.n, member) end, left(day.v, 40)
          using errcode = 'check_violation', column = col, table = tg_table_name;
      end if;
    end loop;
  end loop;
  return new;
end
$$;

create or replace function public.period_has_form() returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v text := to_jsonb(new) ->> tg_argv[0];
  stored json := case when tg_op = 'UPDATE' then row_to_json(old)
                      else public.stored_row(tg_table_name, new.id::text) end;
begin
  if stored is not null and v is not distinct from stored ->> tg_argv[0] then
    return new;
  end if;
  if v is not null and v !~ tg_argv[1] then
    raise exception '%.% is not a period as %: %', tg_table_name, tg_argv[0], tg_argv[2], left(to_json(v)::text, 80)
      using errcode = 'check_violation', column = tg_argv[0], table = tg_table_name;
  end if;
  return new;
end
$$;

create or replace function public.declaration_boxes_bounded() returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  box record;
  stored json := case when tg_op = 'UPDATE' then row_to_json(old)
                      else public.stored_row('declarations', new.id) end;
begin
  if new.boxes is null or json_typeof(new.boxes) <> 'object'
     or stored is not null and public.json_unchanged(new.boxes, stored -> 'boxes') then
    return new;
  end if;
  for box in select b.key, b.value from json_each(new.boxes) b loop
    if json_typeof(box.value) not in ('number', 'null') then
      raise exception 'declarations.boxes.% is not a number: %', left(box.key, 40), left(box.value::text, 40)
        using errcode = 'check_violation', column = 'boxes', table = 'declarations';
    end if;
    if json_typeof(box.value) = 'number' and abs((box.value #>> '{}')::numeric) > 90071992547409.92 then
      raise exception 'declarations.boxes.% is out of range: %', left(box.key, 40), left(box.value::text, 40)
        using errcode = 'check_violation', column = 'boxes', table = 'declarations';
    end if;
  end loop;
  return new;
end
$$;

create or replace function public.tax_agreements_plan_bounded() returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  stored json := case when tg_op = 'UPDATE' then row_to_json(old)
                      else public.stored_row('tax_agreements', new.id) end;
begin
  if new.instalments is not null and jsonb_typeof(new.instalments) = 'array'
     and jsonb_array_length(new.instalments) > 601
     and (stored is null or (stored -> 'instalments')::jsonb is distinct from new.instalments) then
    raise exception 'tax_agreements.instalments has % instalments; at most 601 are taken',
      jsonb_array_length(new.instalments)
      using errcode = 'check_violation', column = 'instalments', table = 'tax_agreements';
  end if;
  return new;
end
$$;

-- As in 340, each bound and order checked when a value it looks at is given
-- or changed.
create or replace function public.vehicle_rental_span_check() returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  written jsonb := to_jsonb(new);
  stored jsonb := case when tg_op = 'UPDATE' then to_jsonb(old)
                       else public.stored_row('vehicle_rentals', new.id)::jsonb end;
  col text;
  v_at timestamptz;
begin
  foreach col in array array['picked_at', 'due_at', 'returned_at'] loop
    continue when stored is not null and written -> col is not distinct from stored -> col;
    v_at := case col when 'picked_at' then new.picked_at when 'due_at' then new.due_at else new.returned_at end;
    if v_at is not null and (v_at < timestamptz '1900-01-01 00:00:00+00' or v_at >= timestamptz '10000-01-01 00:00:00+00') then
      raise exception 'vehicle_rentals.% is out of range: %', col, v_at
        using errcode = 'check_violation', column = col, table = tg_table_name;
    end if;
  end loop;
  if (stored is null or written -> 'due_at' is distinct from stored -> 'due_at'
      or written -> 'picked_at' is distinct from stored -> 'picked_at')
     and not (new.due_at > new.picked_at) then
    raise exception 'vehicle_rentals.due_at is not after picked_at'
      using errcode = 'check_violation', column = 'due_at', table = tg_table_name;
  end if;
  if (stored is null or written -> 'returned_at' is distinct from stored -> 'returned_at'
      or written -> 'picked_at' is distinct from stored -> 'picked_at')
     and new.returned_at < new.picked_at then
    raise exception 'vehicle_rentals.returned_at is before picked_at'
      using errcode = 'check_violation', column = 'returned_at', table = tg_table_name;
  end if;
  if (stored is null or written -> 'km_in' is distinct from stored -> 'km_in'
      or written -> 'km_out' is distinct from stored -> 'km_out')
     and new.km_in < new.km_out then
    raise exception 'vehicle_rentals.km_in is below km_out'
      using errcode = 'check_violation', column = 'km_in', table = tg_table_name;
  end if;
  return new;
end
$$;
