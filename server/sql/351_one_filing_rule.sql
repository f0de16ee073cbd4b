-- What decides a company's filings in the tax calendar is one rule, the
-- application's: the payroll return (WM) while the company has any employee
-- on file, whatever the employee's state; the rent withholding (WR) while an
-- active rent contract withholds; the corporate forms under the real regime
-- (by default any legal form but a sole trader's); VAT when registered. The
-- reminder pass counted only active employees, so a company whose staff had
-- all left showed a WM deadline but was never reminded of it. Both sides are
-- tested against the worked examples in common/.
create function public.filing_flags(p_company public.companies)
returns table (payroll boolean, rent boolean, corporate boolean, vat boolean)
language sql stable
as $$
  select exists (select 1 from public.employees e where e.company_id = p_company.id),
         exists (select 1 from public.rent_contracts l
                  where l.company_id = p_company.id and coalesce(l.is_active, true) and coalesce(l.withholds, true)),
         case p_company.tax_regime
           when 'real' then true
           when 'presumptive_trade' then false
           when 'presumptive_services' then false
           else coalesce(p_company.legal_form, '') <> 'B.I.'
         end,
         coalesce(p_company.is_vat_registered, true)
$$;
revoke all on function public.filing_flags(public.companies) from public;

-- The pass of 280, its companies' flags from filing_flags.
create or replace function public.send_deadline_reminders(p_today date) returns integer
language plpgsql
as $$
declare
  queued integer;
begin
  delete from public.sent_reminders where sent_on < p_today - 60;
  with readers as materialized (
    select p.id, u.email, p.reminder_days, p.team_id,
           case when p.role in ('owner', 'agent') then p.company_id end as own_company
      from public.profiles p
      join auth.users u on u.id = p.id
     where p.reminder_email and u.email <> ''
       and (p.team_id is not null or (p.role in ('owner', 'agent') and p.company_id is not null))
  ), mail_days as materialized (
    -- The only days a reminder can be about today: today itself and each
    -- reader's "days before" (read from the index below, so that on a day
    -- with nothing due the readers themselves are never read).
    select p_today as day
    union
    select distinct p_today + p.reminder_days from public.profiles p where p.reminder_email
  ), calendars as materialized (
    -- The calendar depends on the flags alone: made for every combination,
    -- keeping only the deadlines that fall on a day somebody is mailed
    -- about. On most days none does, and the companies are not read at all.
    select k.payroll, k.rent, k.corporate, k.vat, d.code, d.title, d.due, d.period
      from (select payroll, rent, corporate, vat
              from (values (false), (true)) a (payroll)
             cross join (values (false), (true)) b (rent)
             cross join (values (false), (true)) c (corporate)
             cross join (values (false), (true)) e (vat)) k
      cross join lateral (
        select * from public.tax_calendar(p_today, k.payroll, k.rent, k.corporate, k.vat)
        union all
        select * from public.tax_calendar((p_today + interval '1 month')::date, k.payroll, k.rent, k.corporate, k.vat)
      ) d
     where d.due in (select day from mail_days)
  ), flagged as materialized (
    -- The companies somebody reads reminders of, with what decides their
    -- calendar; read only when some calendar has a deadline on a mail day.
    select c.id, c.firm_id, c.name, f.vat, f.corporate, f.payroll, f.rent
      from public.companies c
      cross join lateral public.filing_flags(c) f
     where exists (select 1 from calendars)
       and not coalesce(c.is_archived, false)
       and (c.firm_id in (select team_id from readers where own_company is null)
            or c.id in (select own_company from readers where own_company is not null))
  ), agreement_companies as materialized (
    -- The companies with an unpaid instalment falling on a mail day, found
    -- from the agreements rather than from every company.
    select c.id, c.firm_id, c.name, a.id as agreement_id, a.down_percent, a.months, a.tax_kind, a.number, plan.item
      from public.tax_agreements a
      join public.companies c on c.id = a.company_id
      cross join lateral jsonb_array_elements(coalesce(a.instalments, '[]'::jsonb)) as plan(item)
     where coalesce(a.status, 'active') <> 'broken'
       and not coalesce(c.is_archived, false)
       and item ->> 'paid_on' is null
       and (item ->> 'due')::date in (select day from mail_days)
  ), deadlines as materialized (
    select f.id as company_id, f.firm_id, f.name as company_name, d.code, d.title, d.due, d.period,
           f.id || ':' || d.code || ':' || d.period as key
      from flagged f
      join calendars d using (payroll, rent, corporate, vat)
    union all
    select f.id, f.firm_id, f.name, 'ATK',
           case when (f.item ->> 'n')::integer = 0
                then 'Paradhënia ' || round(coalesce(f.down_percent, 0)) || ' % · marrëveshja me ATK'
                else 'Kësti ' || (f.item ->> 'n') || '/' || coalesce(f.months, 12) || ' · marrëveshja me ATK'
                     || case when coalesce(f.tax_kind, '') <> '' then ' (' || f.tax_kind || ')' else '' end
           end,
           (f.item ->> 'due')::date,
           coalesce(nullif(f.number, ''), ''),
           f.id || ':ATK:' || f.agreement_id || ':' || (f.item ->> 'n')
      from agreement_companies f
  ), due as (
    -- Only the deadlines due within a week meet the readers: a firm's users
    -- for its companies, an owner for his own.
    select r.id as user_id, r.email, d.company_name, d.code, d.title, d.due, d.period, d.key as deadline
      from deadlines d
      join readers r on r.own_company is null and r.team_id = d.firm_id
     where d.due = p_today or d.due = p_today + r.reminder_days
    union all
    select r.id, r.email, d.company_name, d.code, d.title, d.due, d.period, d.key
      from deadlines d
      join readers r on r.own_company = d.company_id
     where d.due = p_today or d.due = p_today + r.reminder_days
  ), fresh as (
    insert into public.sent_reminders (user_id, deadline, sent_on)
    select distinct user_id, deadline, p_today from due
    on conflict do nothing
    returning user_id, deadline
  ), mailed as (
    insert into public.mail_outbox (kind, recipient, subject, body, user_id)
    select 'deadline_reminder', d.email,
           d.code || ' · ' || regexp_replace(d.company_name, '[[:cntrl:]]', ' ', 'g') || ' · '
             || to_char(d.due, 'DD.MM.YYYY'),
           case when d.due = p_today
                then 'Sot është afati: ' || d.title || ' për ' || d.company_name
                     || case when d.period <> '' then ' (' || d.period || ')' else '' end || '.'
                     || E'\n\nToday is the deadline: ' || d.title || ' for ' || d.company_name
                     || case when d.period <> '' then ' (' || d.period || ')' else '' end || '.'
                     || E'\n\nDanas je rok: ' || d.title || ' za ' || d.company_name
                     || case when d.period <> '' then ' (' || d.period || ')' else '' end || '.'
                else 'Afati: ' || d.title || ' për ' || d.company_name
                     || case when d.period <> '' then ' (' || d.period || ')' else '' end
                     || ', më ' || to_char(d.due, 'DD.MM.YYYY') || '.'
                     || E'\n\nDeadline: ' || d.title || ' for ' || d.company_name
                     || case when d.period <> '' then ' (' || d.period || ')' else '' end
                     || ', on ' || to_char(d.due, 'DD.MM.YYYY') || '.'
                     || E'\n\nRok: ' || d.title || ' za ' || d.company_name
                     || case when d.period <> '' then ' (' || d.period || ')' else '' end
                     || ', ' || to_char(d.due, 'DD.MM.YYYY') || '.'
           end
           || E'\n\nVantorel',
           d.user_id
      from due d
      join fresh f on f.user_id = d.user_id and f.deadline = d.deadline
    returning 1
  )
  select count(*) into queued from mailed;
  return queued;
end
$$;

revoke all on function public.send_deadline_reminders(date) from public;
