-- PIN digests follow their stored format: SHA-256 of "quibmesh:", the
-- cashier's id, ":" and the PIN. Digests were made with "arkatari:" until now;
-- such a digest still matches, and the cashier's next sign-in with the PIN
-- keeps it again under the format's salt. A new PIN (pos_cashier_pin_set
-- reads the salt from pos.pin_salt) is digested under it at once.
alter table pos.pin_salt add column earlier text;
update pos.pin_salt set salt = 'quibmesh:', earlier = 'arkatari:';

create function pos.pin_digest(p_salt text, p_cashier text, p_pin text) returns text
language sql immutable
as $$ select encode(sha256(convert_to(p_salt || p_cashier || ':' || p_pin, 'UTF8')), 'hex') $$;
revoke all on function pos.pin_digest(text, text, text) from public;

-- As in 072, with the earlier salt's digest also taken and replaced (its
-- privileges are kept as they are).
create or replace function public.pos_cashier_pin_check(p_cashier text, p_pin text) returns boolean
language plpgsql security definer
as $$
declare
  company text;
  stored text;
  failure pos.pin_failures;
  failed_before boolean;
  matches boolean;
  salts pos.pin_salt;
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
  select * into salts from pos.pin_salt;
  select p.pin_hash into stored from pos.cashier_pins p where p.cashier_id = p_cashier for update;
  matches := stored is not null and p_pin is not null and length(p_pin) <= 64
    and stored = pos.pin_digest(salts.salt, p_cashier, p_pin);
  if not matches and stored is not null and p_pin is not null and length(p_pin) <= 64 and salts.earlier is not null
     and stored = pos.pin_digest(salts.earlier, p_cashier, p_pin) then
    update pos.cashier_pins set pin_hash = pos.pin_digest(salts.salt, p_cashier, p_pin) where cashier_id = p_cashier;
    matches := true;
  end if;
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
