-- The per-company entity tables: each row belongs to one company and goes with it.
-- Their own columns are added by the features that own them.
do $$
declare
  t text;
begin
  foreach t in array array[
    'journal_entries', 'account_mappings', 'partners', 'items', 'invoices', 'bank_accounts',
    'bank_transactions', 'cash_movements', 'fixed_assets', 'employees', 'leave_requests', 'payslips',
    'fiscal_devices', 'fiscal_coupons', 'pos_cashiers', 'rent_contracts', 'vehicle_rentals',
    'declarations', 'atk_books', 'period_closings', 'tax_agreements', 'documents', 'document_folders'
  ] loop
    execute format(
      'create table public.%I (id text primary key, '
      'company_id text not null references public.companies (id) on delete cascade)', t);
    execute format('create index %I on public.%I (company_id)', t || '_company_idx', t);
  end loop;
end
$$;
