-- A cashier's new PIN, sent once: the server digests it with the salt and
-- keeps only the digest, where no client reads it. Only for a cashier of a
-- company the caller works on, and only four digits.
create function public.pos_cashier_pin_set(p_cashier text, p_pin text) returns void
language plpgsql security definer
as $$
declare
  company text;
begin
  select c.company_id into company from public.pos_cashiers c where c.id = p_cashier;
  if company is null or not public.company_access(company) then
    raise exception 'no cashier % that the caller may change', p_cashier using errcode = '42501';
  end if;
  if p_pin is null or p_pin !~ '^[0-9]{4}$' then
    raise exception 'the PIN has four digits' using errcode = '22023';
  end if;
  insert into pos.cashier_pins (cashier_id, pin_hash)
    values (p_cashier, encode(sha256(convert_to((select s.salt from pos.pin_salt s) || p_cashier || ':' || p_pin, 'UTF8')),
                              'hex'))
    on conflict (cashier_id) do update set pin_hash = excluded.pin_hash;
end
$$;
revoke all on function public.pos_cashier_pin_set(text, text) from public;
grant execute on function public.pos_cashier_pin_set(text, text) to vantorel_api;
