-- A document's stock record belongs to its company: records are keyed by
-- company and document, so a firm that stores a record under another firm's
-- document id holds a record of its own and blocks nothing.
alter table public.document_stock_effects drop constraint document_stock_effects_pkey;
alter table public.document_stock_effects add primary key (company_id, id);
drop index public.document_stock_effects_company_idx;

-- The document's record in its company, made with p_baseline as what it has
-- done so far when there is none, and locked. Refused for a company the
-- caller does not work on.
create or replace function public.document_stock_row(p_company text, p_document text, p_baseline jsonb) returns jsonb
language plpgsql security invoker as $$
declare
  held_company text;
  held jsonb;
begin
  if p_document is null or p_document = '' or p_company is null or p_company = '' then
    raise exception 'no document or company' using errcode = 'invalid_parameter_value';
  end if;
  perform public.check_stock_effect(p_baseline);
  insert into public.document_stock_effects (id, company_id, effect) values (p_document, p_company, p_baseline)
    on conflict (company_id, id) do nothing;
  select d.company_id, d.effect into held_company, held
    from public.document_stock_effects d where d.company_id = p_company and d.id = p_document for update;
  if not found then
    raise exception 'no document % of company % that the caller may change', p_document, p_company
      using errcode = 'insufficient_privilege';
  end if;
  return held;
end
$$;
-- Moves the stock of the company's items by what the document should do
-- (p_effect) less what it has done (the record, or p_baseline when there is
-- none), and records p_effect, in one step under a lock of the record: doing
-- it again moves nothing more. Only stock-tracking items of that company
-- move; differences of 1e-9 or less are left out. Answers the change made.
create or replace function public.document_stock_set(p_company text, p_document text, p_effect jsonb, p_baseline jsonb)
returns jsonb
language plpgsql security invoker as $$
declare
  held jsonb;
  change jsonb := '{}'::jsonb;
  item record;
  next_stock numeric;
begin
  perform public.check_stock_effect(p_effect);
  held := public.document_stock_row(p_company, p_document, p_baseline);
  for item in
    select k.id as item_id,
           coalesce((p_effect ->> k.id)::numeric, 0) - coalesce((held ->> k.id)::numeric, 0) as quantity
      from (select ids.id from jsonb_object_keys(p_effect) as ids(id)
            union
            select ids.id from jsonb_object_keys(held) as ids(id)) k
  loop
    continue when abs(item.quantity) <= 1e-9;
    update public.items set stock = coalesce(stock, 0) + item.quantity
     where id = item.item_id and company_id = p_company and coalesce(tracks_stock, false)
    returning stock into next_stock;
    if found then
      if not public.item_quantity_is_sane(next_stock) then
        raise exception 'item %: the stock would leave the range of quantities', item.item_id
          using errcode = 'invalid_parameter_value';
      end if;
      change := change || jsonb_build_object(item.item_id, item.quantity);
    end if;
  end loop;
  -- Saving a document again without a change leaves its record (and the
  -- audit log) alone.
  if held is distinct from p_effect then
    update public.document_stock_effects set effect = p_effect, updated_at = now()
     where company_id = p_company and id = p_document;
  end if;
  return change;
end
$$;
