-- A journal row that the application could not read is refused: one such row
-- would fail every reading of the company's journal. The source is one of the
-- application's names; the lines are objects with a non-empty text account,
-- debit and credit as numbers (or left out) in whole cents, and text (or no)
-- description and partner.
create function public.journal_entry_readable() returns trigger
language plpgsql
as $$
declare
  line json;
  amount text;
  cents numeric;
  line_number integer := 0;
begin
  if new.source not in ('manual', 'saleInvoice', 'purchaseInvoice', 'payment', 'payroll', 'depreciation',
                        'vatReturn', 'opening', 'rent', 'statement', 'compensation', 'transfer', 'advance',
                        'yearClose') then
    raise exception 'Journal entry % has an unknown source "%"', new.id, new.source using errcode = 'check_violation';
  end if;
  if json_typeof(new.lines) <> 'array' then
    raise exception 'The lines of journal entry % are not a list', new.id using errcode = 'check_violation';
  end if;
  for line in select value from json_array_elements(new.lines) with ordinality order by ordinality loop
    line_number := line_number + 1;
    if json_typeof(line) <> 'object' then
      raise exception 'Line % of journal entry % is not an object', line_number, new.id using errcode = 'check_violation';
    end if;
    if json_typeof(line -> 'account') is distinct from 'string' or line ->> 'account' = '' then
      raise exception 'Line % of journal entry % has no account', line_number, new.id using errcode = 'check_violation';
    end if;
    foreach amount in array array['debit', 'credit'] loop
      if coalesce(json_typeof(line -> amount), 'null') not in ('number', 'null') then
        raise exception 'The % of line % of journal entry % is not a number', amount, line_number, new.id
          using errcode = 'check_violation';
      end if;
      cents := (line ->> amount)::numeric * 100;
      if cents is not null and abs(cents - round(cents)) >= 0.000001 then
        raise exception 'The % of line % of journal entry % is not a whole number of cents', amount, line_number, new.id
          using errcode = 'check_violation';
      end if;
    end loop;
    if coalesce(json_typeof(line -> 'description'), 'null') not in ('string', 'null')
       or coalesce(json_typeof(line -> 'partner_id'), 'null') not in ('string', 'null') then
      raise exception 'Line % of journal entry % has a description or partner that is not text', line_number, new.id
        using errcode = 'check_violation';
    end if;
  end loop;
  return new;
end
$$;

-- Named to run before the balance check (triggers run in name order).
create trigger journal_entries_are_readable before insert or update on public.journal_entries
  for each row execute function public.journal_entry_readable();

-- Rows written before this check are not rewritten; those with amounts that
-- are not whole cents are reported when the migration runs.
do $$
declare
  odd integer;
begin
  select count(*) into odd
    from public.journal_entries e, json_array_elements(case when json_typeof(e.lines) = 'array' then e.lines
                                                            else '[]'::json end) l
   where json_typeof(l -> 'debit') = 'number'
         and abs((l ->> 'debit')::numeric * 100 - round((l ->> 'debit')::numeric * 100)) >= 0.000001
      or json_typeof(l -> 'credit') = 'number'
         and abs((l ->> 'credit')::numeric * 100 - round((l ->> 'credit')::numeric * 100)) >= 0.000001;
  if odd > 0 then
    raise warning '% journal lines hold amounts that are not whole cents; they are kept as written', odd;
  end if;
end
$$;
