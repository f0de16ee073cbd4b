-- When a till movement was entered is the server's to say: the client's
-- value, on insert or on a later update, is replaced.
create function public.cash_movement_entered_at() returns trigger
language plpgsql
as $$
begin
  if tg_op = 'INSERT' then
    new.created_at := now();
  else
    new.created_at := old.created_at;
  end if;
  return new;
end
$$;
create trigger cash_movements_entered_at before insert or update on public.cash_movements
  for each row execute function public.cash_movement_entered_at();
revoke execute on function public.cash_movement_entered_at() from public;
