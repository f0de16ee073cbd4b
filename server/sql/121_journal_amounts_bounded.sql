-- A journal amount is read by the application as a binary floating-point
-- number, exact in cents only up to 2^53 cents: larger amounts are refused
-- with the other checks of a journal row.
create or replace function public.journal_entry_readable() returns trigger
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
      if abs(cents) > 9007199254740992 then
        raise exception 'The % of line % of journal entry % is beyond the amounts the application holds exactly',
          amount, line_number, new.id using errcode = 'check_violation';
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
