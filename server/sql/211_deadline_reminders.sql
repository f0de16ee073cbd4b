-- Deadline reminder mails. Once a day the server mails every user whose
-- profile asks for it one mail per deadline of each company the user works
-- on, `reminder_days` days before the deadline and on its day: the tax
-- office's calendar and the unpaid instalments of payment agreements that are
-- not broken.

-- The filings due in the month of p_month for a company with these flags,
-- each moved off a weekend to the Monday after; in the order of their days
-- before the move. The application's calendar follows the same rule, and
-- both are tested against one table of worked examples.
create function public.tax_calendar(p_month date, p_payroll boolean, p_rent boolean, p_corporate boolean,
                                    p_vat boolean)
returns table (code text, title text, due date, period text)
language sql immutable
as $$
  with calendar_month as (
    select date_trunc('month', p_month)::date as start_day,
           extract(month from p_month)::integer as m,
           extract(year from p_month)::integer as y
  ), listed as (
    select 1 as rank, 'TV' as code, 'Deklarata e TVSH-së dhe librat (EDI)' as title, start_day + 19 as due_day,
           to_char(start_day - interval '1 month', 'MM/YYYY') as period
      from calendar_month where p_vat
    union all
    select 2, 'WM', 'Tatimi në paga dhe kontributet (WM/CM)', start_day + 14, to_char(start_day - interval '1 month', 'MM/YYYY')
      from calendar_month where p_payroll
    union all
    select 3, 'WR', 'Tatimi në burim mbi qiranë (WR)', start_day + 14, to_char(start_day - interval '1 month', 'MM/YYYY')
      from calendar_month where p_rent
    union all
    select 4,
           case when p_corporate then 'QL' else 'IL' end,
           case when p_corporate then 'Pagesa paraprake e tatimit në fitim (QL)'
                else 'Pagesa paraprake e tatimit në të ardhura (IL)' end,
           start_day + 14,
           case when m = 1 then 'T4/' || (y - 1) else 'T' || ((m - 1) / 3) || '/' || y end
      from calendar_month where m in (1, 4, 7, 10)
    union all
    select 5,
           case when p_corporate then 'CD' else 'PD' end,
           case when p_corporate then 'Deklarata vjetore e tatimit në fitim (CD) dhe pasqyrat financiare'
                else 'Deklarata vjetore e tatimit në të ardhura (PD)' end,
           start_day + 30,
           (y - 1)::text
      from calendar_month where m = 3
  )
  select code, title,
         (due_day + case extract(isodow from due_day) when 6 then 2 when 7 then 1 else 0 end)::date,
         period
    from listed
   order by due_day, rank
$$;

-- Which reminder went to whom on which day: the key that keeps every server
-- instance, and every run of the day, to one mail per user, deadline and
-- day. `deadline` names the company and the deadline within it.
create table public.sent_reminders (
  user_id text not null references auth.users (id) on delete cascade,
  deadline text not null,
  sent_on date not null,
  primary key (user_id, deadline, sent_on)
);
create index sent_reminders_sent_on on public.sent_reminders (sent_on);

-- The day's pass: queues the reminders due on p_today that were not sent
-- yet and answers how many. A fixed number of statements whatever the
-- number of users and companies.
create function public.send_deadline_reminders(p_today date) returns integer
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
  ), flagged as materialized (
    -- The companies somebody reads reminders of, with what decides their
    -- calendar.
    select c.id, c.firm_id, c.name,
           coalesce(c.is_vat_registered, true) as vat,
           case c.tax_regime
             when 'real' then true
             when 'presumptive_trade' then false
             when 'presumptive_services' then false
             else coalesce(c.legal_form, '') <> 'B.I.'
           end as corporate,
           c.id in (select e.company_id from public.employees e where coalesce(e.is_active, true)) as payroll,
           c.id in (select l.company_id from public.rent_contracts l
                     where coalesce(l.is_active, true) and coalesce(l.withholds, true)) as rent
      from public.companies c
     where not coalesce(c.is_archived, false)
       and (c.firm_id in (select team_id from readers where own_company is null)
            or c.id in (select own_company from readers where own_company is not null))
  ), calendars as materialized (
    -- The calendar depends on the flags alone: made once per combination
    -- that occurs, and only the days a reminder can fall due on are kept.
    select k.payroll, k.rent, k.corporate, k.vat, d.code, d.title, d.due, d.period
      from (select distinct payroll, rent, corporate, vat from flagged) k
      cross join lateral (
        select * from public.tax_calendar(p_today, k.payroll, k.rent, k.corporate, k.vat)
        union all
        select * from public.tax_calendar((p_today + interval '1 month')::date, k.payroll, k.rent, k.corporate, k.vat)
      ) d
     where d.due between p_today and p_today + 7
  ), deadlines as materialized (
    select f.id as company_id, f.firm_id, f.name as company_name, d.code, d.title, d.due, d.period,
           f.id || ':' || d.code || ':' || d.period as key
      from flagged f
      join calendars d using (payroll, rent, corporate, vat)
    union all
    select f.id, f.firm_id, f.name, 'ATK',
           case when (item ->> 'n')::integer = 0
                then 'Paradhënia ' || round(coalesce(a.down_percent, 0)) || ' % · marrëveshja me ATK'
                else 'Kësti ' || (item ->> 'n') || '/' || coalesce(a.months, 12) || ' · marrëveshja me ATK'
                     || case when coalesce(a.tax_kind, '') <> '' then ' (' || a.tax_kind || ')' else '' end
           end,
           (item ->> 'due')::date,
           coalesce(nullif(a.number, ''), ''),
           f.id || ':ATK:' || a.id || ':' || (item ->> 'n')
      from public.tax_agreements a
      join flagged f on f.id = a.company_id
      cross join lateral jsonb_array_elements(coalesce(a.instalments, '[]'::jsonb)) as plan(item)
     where coalesce(a.status, 'active') <> 'broken'
       and item ->> 'paid_on' is null
       and (item ->> 'due')::date between p_today and p_today + 7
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

-- Only the server runs the pass; nobody calls it through the API.
revoke all on function public.send_deadline_reminders(date) from public;
revoke all on function public.tax_calendar(date, boolean, boolean, boolean, boolean) from public;
