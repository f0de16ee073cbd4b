-- The ledger's columns: one journal entry per row with its lines inside, and
-- one account mapping per company. The company rules of 004 cover the new
-- columns (row policies and table privileges).

-- "lines" and "mapping" are json, not jsonb: the lines' order and the keys'
-- order are kept as written.
alter table public.journal_entries
  add column "date" date not null,
  add column description text not null default '',
  add column source text not null default 'manual',
  add column source_id text,
  add column number integer not null default 0,
  add column lines json not null default '[]'::json;

alter table public.account_mappings
  add column mapping json not null default '{}'::json,
  add column updated_at timestamptz not null default now();

-- An entry whose cent-rounded debit and credit totals differ by 0.005 or more
-- is refused. The totals are computed as the client computes them: the
-- lines' amounts summed as double precision in line order, then rounded to
-- cents half away from zero (the integer part kept exact, so ties do not
-- depend on the platform's rounding of double precision).
create function public.journal_entry_balanced() returns trigger
language plpgsql
as $$
declare
  line json;
  debit double precision := 0;
  credit double precision := 0;
  scaled double precision;
begin
  for line in select value from json_array_elements(new.lines) with ordinality order by ordinality loop
    debit := debit + coalesce((line ->> 'debit')::double precision, 0);
    credit := credit + coalesce((line ->> 'credit')::double precision, 0);
  end loop;
  scaled := debit * 100;
  debit := (trunc(scaled) + case when abs(scaled - trunc(scaled)) >= 0.5 then sign(scaled) else 0 end) / 100;
  scaled := credit * 100;
  credit := (trunc(scaled) + case when abs(scaled - trunc(scaled)) >= 0.5 then sign(scaled) else 0 end) / 100;
  if abs(debit - credit) >= 0.005 then
    raise exception 'Journal entry % is not balanced: debit % and credit % differ',
        new.id, to_char(debit::numeric, 'FM999999999999990.00'), to_char(credit::numeric, 'FM999999999999990.00')
      using errcode = 'check_violation';
  end if;
  return new;
end
$$;

create trigger journal_entries_balanced before insert or update on public.journal_entries
  for each row execute function public.journal_entry_balanced();
