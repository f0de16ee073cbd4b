-- A declaration names one of the seven forms and a period that form has: a
-- month (2025-03) for WM, WR and TV, a quarter (2025-T2) for IL and QL, a
-- year (2025) for CD and PD, each in the years 1900 to 9999. Anything else
-- is refused with the column it is wrong in (400, check_violation); rows
-- written before are kept as they are.

select public.declare_row_shape('declarations', $${
  "type": {"type": "text", "required": true, "in": ["WM", "WR", "TV", "IL", "QL", "CD", "PD"]},
  "status": {"in": ["draft", "submitted"]},
  "boxes": "object",
  "total": "number"
}$$);

-- An unknown form is left to the shape's check, which names the type.
create function public.declaration_period_fits() returns trigger
language plpgsql as $$
declare
  pattern text := case
    when new.type in ('WM', 'WR', 'TV') then '^(19|[2-9][0-9])[0-9]{2}-(0[1-9]|1[0-2])$'
    when new.type in ('IL', 'QL') then '^(19|[2-9][0-9])[0-9]{2}-T[1-4]$'
    when new.type in ('CD', 'PD') then '^(19|[2-9][0-9])[0-9]{2}$'
  end;
begin
  if pattern is not null and new.period is not null and new.period !~ pattern then
    raise exception 'declarations.period is not a period of %: %', new.type, left(to_json(new.period)::text, 80)
      using errcode = 'check_violation', column = 'period', table = 'declarations';
  end if;
  return new;
end
$$;

create trigger declarations_period_fits before insert or update on public.declarations
  for each row execute function public.declaration_period_fits();
