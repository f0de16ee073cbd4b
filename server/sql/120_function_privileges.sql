-- Functions of the public schema are callable by the API role only where
-- granted here (or, for later functions, by the migration that makes them).
-- Default privileges given for one schema only add to the global ones, and
-- the global default lets everyone execute a new function: the revoke "in
-- schema public" of the first migration therefore changed nothing. The
-- global default of the role that runs the migrations (and owns every
-- function) is revoked instead.
alter default privileges revoke execute on functions from public;

-- The audit check runs as the schema's owner once it has checked the
-- caller's access, so the chain's hash stays out of the API role's reach.
create or replace function public.audit_verify(p_company text) returns setof public.audit_verification
language plpgsql stable security definer set search_path = public, pg_temp
as $$
declare
  r public.audit_log;
  prev text := public.audit_genesis();
  n integer := 0;
begin
  if p_company is null or not public.company_access(p_company) then
    raise exception 'Not allowed to verify this company''s audit log' using errcode = '42501';
  end if;
  for r in select * from public.audit_log l where l.company_id = p_company order by l.id loop
    n := n + 1;
    if r.prev_hash <> prev or r.hash <> public.audit_hash(prev, r.id, r.company_id, r.table_name, r.row_id,
                                                          r.action, r.label, r.actor_id, r.actor_email, r.at,
                                                          r.before, r.after) then
      return query select false, n, r.id;
      return;
    end if;
    prev := r.hash;
  end loop;
  return query select true, n, null::bigint;
end
$$;

-- Everything made until now, the trigram extension's functions included.
-- Trigger functions need no grant: a trigger runs without that check.
revoke execute on all functions in schema public from public, vantorel_api;

-- The procedures of the protocol (anybody may call them; each checks the
-- caller itself: a session, staff, the company's access).
grant execute on function
  public.delete_company(text),
  public.is_staff(),
  public.company_applications_list(),
  public.company_application_review(text, boolean, text),
  public.accountant_invite_info(text),
  public.accountant_invite_accept(text),
  public.accountant_invite_revoke(text),
  public.fiscal_requests_list(),
  public.fiscal_request_review(text, boolean, text, text),
  public.pos_cashier_pin_check(text, text),
  public.pos_cashier_pin_set(text, text),
  public.pos_number_next(text, text, integer),
  public.audit_verify(text),
  public.invoice_save(json),
  public.invoice_add_payment(text, jsonb),
  public.invoice_remove_payment(text, text),
  public.item_stock_add(text, numeric),
  public.item_purchase_price_set(text, numeric),
  public.document_stock_baseline(text, text, jsonb),
  public.document_stock_set(text, text, jsonb, jsonb),
  public.arbk_suggest(text, integer)
  to vantorel_api;

-- What runs as the caller inside row rules, column checks and defaults, the
-- procedures above and the server's own statements. Each only reads what the
-- caller may read.
grant execute on function
  public.request_user_id(),
  public.accessible_company_ids(),
  public.company_access(text),
  public.current_firm_id(),
  public.applicant_firm_id(),
  public.change_visible(text, text),
  public.is_day_or_instant(text),
  public.item_quantity_is_sane(numeric),
  public.invoice_status_of(text, numeric, json),
  public.check_stock_effect(jsonb),
  public.document_stock_row(text, text, jsonb)
  to vantorel_api;
