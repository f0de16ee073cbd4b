-- Stock and purchase price are changed column by column, never by writing the
-- whole item row: two users moving the stock of one item at the same time
-- both count, and whatever else was edited meanwhile stays. Both run as the
-- caller, so only an item of a company the caller works on is found.

-- A quantity beyond this is no stock movement, and a stock beyond it could no
-- longer be read back as the number the client keeps.
create function public.item_quantity_is_sane(p_value numeric) returns boolean
language sql immutable as $$
  select p_value is not null and p_value::text not in ('NaN', 'Infinity', '-Infinity') and abs(p_value) < 1e15
$$;

-- Adds p_delta (negative lowers) to the item's stock in one statement and
-- answers the new stock.
create function public.item_stock_add(p_item text, p_delta numeric) returns numeric
language plpgsql security invoker as $$
declare
  next_stock numeric;
begin
  if not public.item_quantity_is_sane(p_delta) then
    raise exception 'the stock change is not a finite quantity' using errcode = 'invalid_parameter_value';
  end if;
  update public.items set stock = coalesce(stock, 0) + p_delta where id = p_item returning stock into next_stock;
  if not found then
    raise exception 'no item % that the caller may change', p_item using errcode = 'insufficient_privilege';
  end if;
  if not public.item_quantity_is_sane(next_stock) then
    raise exception 'item %: the stock would leave the range of quantities', p_item
      using errcode = 'invalid_parameter_value';
  end if;
  return next_stock;
end
$$;
revoke all on function public.item_stock_add(text, numeric) from public;
grant execute on function public.item_stock_add(text, numeric) to vantorel_api;

-- Sets the item's purchase price and nothing else.
create function public.item_purchase_price_set(p_item text, p_price numeric) returns void
language plpgsql security invoker as $$
begin
  if not public.item_quantity_is_sane(p_price) then
    raise exception 'the purchase price is not a finite amount' using errcode = 'invalid_parameter_value';
  end if;
  update public.items set purchase_price = p_price where id = p_item;
  if not found then
    raise exception 'no item % that the caller may change', p_item using errcode = 'insufficient_privilege';
  end if;
end
$$;
revoke all on function public.item_purchase_price_set(text, numeric) from public;
grant execute on function public.item_purchase_price_set(text, numeric) to vantorel_api;
