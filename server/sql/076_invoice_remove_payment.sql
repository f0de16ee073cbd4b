-- Takes one payment off an invoice: a statement line that was matched to the
-- invoice is matched no more. The row is locked while its payments are read
-- and written, so a payment added at the same time stays. Runs as the caller,
-- so only an invoice of a company the caller works on is found. The answer is
-- false when the invoice holds no such payment (a second attempt after a
-- failure half-way). The stored status then follows the payments.
create function public.invoice_remove_payment(p_invoice text, p_payment text) returns boolean
language plpgsql security invoker as $$
declare
  current_payments json;
  current_status text;
  current_gross numeric;
begin
  if p_payment is null or p_payment = '' then
    raise exception 'no payment named' using errcode = 'invalid_parameter_value';
  end if;
  select i.payments, i.status, i.gross into current_payments, current_status, current_gross
    from public.invoices i where i.id = p_invoice for update;
  if not found then
    raise exception 'no invoice % that the caller may change', p_invoice using errcode = 'insufficient_privilege';
  end if;
  if json_typeof(current_payments) <> 'array' then
    raise exception 'invoice %: its payments are not a list', p_invoice using errcode = 'data_exception';
  end if;
  if not exists (select 1 from json_array_elements(current_payments) e where e.value ->> 'id' = p_payment) then
    return false;
  end if;
  current_payments := coalesce((
    select json_agg(p.value order by p.ordinality)
      from json_array_elements(current_payments) with ordinality p
     where p.value ->> 'id' is distinct from p_payment), '[]'::json);
  update public.invoices
     set payments = current_payments,
         status = public.invoice_status_of(current_status, current_gross, current_payments)
   where id = p_invoice;
  return true;
end
$$;
revoke all on function public.invoice_remove_payment(text, text) from public;
grant execute on function public.invoice_remove_payment(text, text) to vantorel_api;
