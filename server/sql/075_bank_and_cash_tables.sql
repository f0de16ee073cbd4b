-- The bank and till tables carry every column their client codecs write
-- (007); declaring them again forces their row rules and adds the change
-- feed and the audit where either is missing.
select public.declare_company_table('bank_accounts');
select public.declare_company_table('bank_transactions');
select public.declare_company_table('cash_movements');
