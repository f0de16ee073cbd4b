-- The till's cashiers. "pin_hash" keeps its place in the row the client
-- writes, but a digest sent there is moved into a table no client reads, and
-- the stored column always holds '': a four-digit PIN behind a known salt
-- would fall to anyone who could read its digest. A row written without a
-- digest (or with '') keeps the cashier's PIN as it was. PINs are checked on
-- the server by pos_cashier_pin_check.
alter table public.pos_cashiers
  add column name text not null default '',
  add column pin_hash text not null default '',
  add column is_active boolean not null default true,
  add column employee_id text;
select public.declare_company_table('pos_cashiers');

create schema pos;
revoke all on schema pos from public;

-- Kept by the cashier's id; written before the cashier's row exists, so
-- without a reference: deleting the cashier deletes them (below).
create table pos.cashier_pins (
  cashier_id text primary key,
  pin_hash text not null
);

-- Failed PIN checks of a cashier in the current window.
create table pos.pin_failures (
  cashier_id text primary key,
  window_start timestamptz not null,
  failures integer not null
);

-- The salt of PIN digests, the same text the client is built with.
create table pos.pin_salt (
  only_row boolean primary key default true check (only_row),
  salt text not null
);
insert into pos.pin_salt (salt) values ('arkatari:');

create function public.pos_cashier_pin_keep() returns trigger
language plpgsql security definer
as $$
begin
  if new.pin_hash is not null and new.pin_hash <> '' then
    if new.pin_hash !~ '^[0-9a-f]{64}$' then
      raise exception 'pin_hash must be a SHA-256 digest in lower-case hex' using errcode = '22023';
    end if;
    insert into pos.cashier_pins (cashier_id, pin_hash) values (new.id, new.pin_hash)
      on conflict (cashier_id) do update set pin_hash = excluded.pin_hash;
  end if;
  new.pin_hash := '';
  return new;
end
$$;
create trigger pos_cashiers_pin before insert or update on public.pos_cashiers
  for each row execute function public.pos_cashier_pin_keep();

create function public.pos_cashier_pin_forget() returns trigger
language plpgsql security definer
as $$
begin
  delete from pos.cashier_pins where cashier_id = old.id;
  delete from pos.pin_failures where cashier_id = old.id;
  return old;
end
$$;
create trigger pos_cashiers_pin_forget after delete on public.pos_cashiers
  for each row execute function public.pos_cashier_pin_forget();

-- Whether `p_pin` is the cashier's PIN. Five wrong PINs in fifteen minutes
-- lock the cashier's checks until the window ends. Only for a cashier of a
-- company the caller works on.
create function public.pos_cashier_pin_check(p_cashier text, p_pin text) returns boolean
language plpgsql security definer
as $$
declare
  company text;
  stored text;
  failure pos.pin_failures;
  failed_before boolean;
  matches boolean;
begin
  select c.company_id into company from public.pos_cashiers c where c.id = p_cashier;
  if company is null or not public.company_access(company) then
    raise exception 'no cashier % that the caller may check', p_cashier using errcode = '42501';
  end if;
  select * into failure from pos.pin_failures f where f.cashier_id = p_cashier for update;
  failed_before := found;
  if failed_before and failure.window_start > now() - interval '15 minutes' and failure.failures >= 5 then
    raise exception 'too many wrong PINs; try again later' using errcode = '54000';
  end if;
  select p.pin_hash into stored from pos.cashier_pins p where p.cashier_id = p_cashier;
  matches := stored is not null and p_pin is not null and length(p_pin) <= 64
    and stored = encode(sha256(convert_to((select s.salt from pos.pin_salt s) || p_cashier || ':' || p_pin, 'UTF8')),
                        'hex');
  if matches then
    delete from pos.pin_failures where cashier_id = p_cashier;
  elsif not failed_before or failure.window_start <= now() - interval '15 minutes' then
    insert into pos.pin_failures (cashier_id, window_start, failures) values (p_cashier, now(), 1)
      on conflict (cashier_id) do update set window_start = now(), failures = 1;
  else
    update pos.pin_failures set failures = failures + 1 where cashier_id = p_cashier;
  end if;
  return matches;
end
$$;
revoke all on function public.pos_cashier_pin_check(text, text) from public;
grant execute on function public.pos_cashier_pin_check(text, text) to vantorel_api;

-- The last number given per company and head ("KTH-2026-"): two documents
-- numbered at the same moment never get the same number.
create table pos.number_counters (
  company_id text not null references public.companies (id) on delete cascade,
  head text not null,
  last bigint not null,
  primary key (company_id, head)
);

-- The next number of a point-of-sale series: `p_prefix`, "-", the year, "-"
-- and five digits at least, one above both the highest number already on
-- the company's sale invoices under that head and the last one given here.
create function public.pos_number_next(p_company text, p_prefix text, p_year integer) returns text
language plpgsql security definer
as $$
declare
  v_head text;
  highest bigint;
  given bigint;
begin
  if not public.company_access(p_company) then
    raise exception 'no company % that the caller works on', p_company using errcode = '42501';
  end if;
  if p_prefix is null or p_prefix !~ '^[A-Z]{1,8}$' or p_year is null or p_year < 1000 or p_year > 9999 then
    raise exception 'the prefix must be 1 to 8 capital letters and the year four digits' using errcode = '22023';
  end if;
  v_head := p_prefix || '-' || p_year || '-';
  insert into pos.number_counters (company_id, head, last) values (p_company, v_head, 0)
    on conflict do nothing;
  select c.last into given from pos.number_counters c where c.company_id = p_company and c.head = v_head for update;
  select coalesce(max(case when substr(i.number, length(v_head) + 1) ~ '^[0-9]{1,15}$'
                           then substr(i.number, length(v_head) + 1)::bigint else 0 end), 0)
    into highest
    from public.invoices i
   where i.company_id = p_company and i.kind = 'sale' and left(i.number, length(v_head)) = v_head;
  given := greatest(given, highest) + 1;
  update pos.number_counters c set last = given where c.company_id = p_company and c.head = v_head;
  return v_head || lpad(given::text, 5, '0');
end
$$;
revoke all on function public.pos_number_next(text, text, integer) from public;
grant execute on function public.pos_number_next(text, text, integer) to vantorel_api;
