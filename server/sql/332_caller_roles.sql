-- Who may call which procedure, as the protocol gives it. A request runs as
-- the role of its caller: "vantorel_user" with a session, "vantorel_anon"
-- without one. Both are members of "vantorel_api", the base role, which
-- holds the rights on the tables and the helpers that row rules, column
-- checks and the procedures run as the caller; those helpers are therefore
-- executable by every caller but offered by no route. The procedures of the
-- protocol are granted to the callers' roles themselves: signed-in users
-- call them all, a caller without a session only those the protocol opens
-- to anybody. `/rest/v1/rpc` offers exactly the functions that a caller's
-- role may execute and the base role may not.
do $$
begin
  if not exists (select 1 from pg_roles where rolname = 'vantorel_user') then
    create role vantorel_user nologin inherit;
  end if;
  if not exists (select 1 from pg_roles where rolname = 'vantorel_anon') then
    create role vantorel_anon nologin inherit;
  end if;
end
$$;
grant vantorel_api to vantorel_user, vantorel_anon;
grant vantorel_user, vantorel_anon to current_user;

do $$
declare
  f regprocedure;
begin
  for f in
    select p.oid::regprocedure
      from pg_proc p join pg_namespace n on n.oid = p.pronamespace
     where n.nspname = 'public'
       and has_function_privilege('vantorel_api', p.oid, 'EXECUTE')
       and p.proname in ('accountant_invite_accept', 'accountant_invite_info', 'accountant_invite_revoke',
                         'arbk_suggest', 'audit_verify', 'company_application_review', 'company_applications_list',
                         'delete_company', 'document_delete', 'document_stock_baseline', 'document_stock_set',
                         'fiscal_request_review', 'fiscal_requests_list', 'invoice_add_payment',
                         'invoice_remove_payment', 'invoice_save', 'is_staff', 'item_purchase_price_set',
                         'item_stock_add', 'pos_cashier_pin_check', 'pos_cashier_pin_set', 'pos_number_next',
                         'rent_mark_posted', 'rental_number_next')
  loop
    execute format('revoke execute on function %s from vantorel_api', f);
    execute format('grant execute on function %s to vantorel_user', f);
  end loop;
end
$$;

-- Anybody, also without a session: an invitation's details before signing
-- in, and whether the caller is staff (false without a session).
grant execute on function public.accountant_invite_info(text), public.is_staff() to vantorel_anon;
