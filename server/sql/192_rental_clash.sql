-- One car is on one live contract at a time: a reserved or open rental may
-- not overlap another reserved or open rental of the same car. Rentals that
-- only touch (one ends when the other begins) do not overlap, and closed or
-- cancelled ones hold no car. A rental ends at its return once it has one,
-- else at its due time. The car's rentals are looked at under a lock per car
-- taken for the transaction, so two desks booking it at once cannot both
-- pass; the second sees the first's rental once it is stored. The detail
-- carries the other contract's number for the desk to name it.
create function public.vehicle_rental_no_clash() returns trigger
language plpgsql security definer
as $$
declare
  other text;
begin
  if new.status is null or new.status not in ('reserved', 'open') then
    return new;
  end if;
  perform pg_advisory_xact_lock(hashtextextended('vehicle_rentals:' || new.company_id || ':' || new.asset_id, 0));
  select r.number into other
    from public.vehicle_rentals r
   where r.company_id = new.company_id
     and r.asset_id = new.asset_id
     and r.id <> new.id
     and r.status in ('reserved', 'open')
     and r.picked_at < coalesce(new.returned_at, new.due_at)
     and coalesce(r.returned_at, r.due_at) > new.picked_at
   order by r.picked_at desc
   limit 1;
  if found then
    raise exception 'This car is out on contract %.', other using errcode = '23P01', detail = other;
  end if;
  return new;
end
$$;
revoke all on function public.vehicle_rental_no_clash() from public;
create trigger vehicle_rentals_no_clash before insert or update on public.vehicle_rentals
  for each row execute function public.vehicle_rental_no_clash();

create index vehicle_rentals_by_car on public.vehicle_rentals (company_id, asset_id, picked_at);
