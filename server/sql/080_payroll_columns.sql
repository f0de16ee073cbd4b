-- Columns of the staff register, the payslips and the leave requests, as the
-- client's codecs write them. Defaults are what the client reads when a value
-- is missing; the columns without which it cannot read a row at all are not
-- null. Days are dates and amounts finite numbers, so a value the client
-- could not read is refused here rather than making the company's whole list
-- unreadable. Whole-number columns keep a fraction (the client drops it) but
-- must fit a whole number the client can hold.

alter table public.employees
  add column name text not null default '',
  add column personal_number text default '',
  add column position text default '',
  add column gross_salary numeric default 0 check (gross_salary >= 0 and gross_salary < 'Infinity'),
  add column start_date date,
  add column end_date date,
  add column iban text default '',
  add column is_primary_employer boolean default true,
  add column is_active boolean default true,
  add column address text default '',
  add column contract_kind text default 'indefinite',
  add column probation text default '',
  add column weekly_hours numeric default 40 check (weekly_hours > -2147483649 and weekly_hours < 2147483648),
  add column work_hours text default '08:00–16:00',
  add column break_minutes numeric default 30 check (break_minutes > -2147483649 and break_minutes < 2147483648),
  add column annual_leave_days numeric default 20
    check (annual_leave_days > -2147483649 and annual_leave_days < 2147483648),
  add column contract_signed_on date,
  add column contract_place text default '',
  add column employment_type text default 'full_time';

alter table public.payslips
  add column employee_id text not null,
  add column employee_name text default '',
  add column year integer not null,
  add column month integer not null check (month between 1 and 12),
  add column gross numeric default 0 check (gross < 'Infinity' and gross > '-Infinity'),
  add column bonus numeric default 0 check (bonus < 'Infinity' and bonus > '-Infinity'),
  add column deductions numeric default 0 check (deductions < 'Infinity' and deductions > '-Infinity'),
  add column pension_employee numeric default 0
    check (pension_employee < 'Infinity' and pension_employee > '-Infinity'),
  add column pension_employer numeric default 0
    check (pension_employer < 'Infinity' and pension_employer > '-Infinity'),
  add column income_tax numeric default 0 check (income_tax < 'Infinity' and income_tax > '-Infinity'),
  add column net numeric default 0 check (net < 'Infinity' and net > '-Infinity'),
  add column is_posted boolean default false;

alter table public.leave_requests
  add column employee_id text not null,
  add column employee_name text default '',
  add column kind text default 'annual',
  add column from_date date not null,
  add column to_date date not null,
  add column days numeric default 1 check (days > -2147483649 and days < 2147483648),
  add column status text default 'requested',
  add column note text default '',
  add column decision_note text default '',
  add column requested_on timestamptz,
  add column decided_on timestamptz;

-- Declared in 003 with the other entity tables; declaring again adds only
-- what may be missing.
select public.declare_company_table('employees');
select public.declare_company_table('payslips');
select public.declare_company_table('leave_requests');
