-- An agreement's plan is a down payment and 1 to 600 monthly instalments;
-- each instalment names its number, due day and amount. A longer list is
-- refused before its elements are looked at.
create function public.tax_agreements_plan_bounded() returns trigger
language plpgsql as $$
begin
  if new.instalments is not null and jsonb_typeof(new.instalments) = 'array'
     and jsonb_array_length(new.instalments) > 601 then
    raise exception 'tax_agreements.instalments has % instalments; at most 601 are taken',
      jsonb_array_length(new.instalments)
      using errcode = 'check_violation', column = 'instalments', table = 'tax_agreements';
  end if;
  return new;
end
$$;

create trigger tax_agreements_plan_bounded before insert or update on public.tax_agreements
  for each row execute function public.tax_agreements_plan_bounded();

select public.declare_row_shape('tax_agreements', $${
  "total": "number", "down_percent": "number",
  "months": {"type": "number", "min": 1, "max": 600},
  "instalments": {"type": "list", "items": {"type": "object", "required": true, "fields": {
    "n": {"type": "number", "required": true, "min": 0, "max": 600}, "due": "day!",
    "amount": {"type": "number", "required": true}, "paid_on": "day"}}}
}$$);
