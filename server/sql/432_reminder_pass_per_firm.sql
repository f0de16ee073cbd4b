-- The reminder pass takes each firm apart: a row it cannot read costs that
-- firm's mails of the day alone, with a warning naming the firm and the row,
-- and every other firm is mailed as before. The values a caller writes are
-- bounded as well: "days before" to what the settings offer, an agreement's
-- instalments numbered by whole numbers. Rows stored before keep their values
-- until those are changed.

create function public.profile_reminder_days_offered() returns trigger
language plpgsql as $$
begin
  if new.reminder_days is null or new.reminder_days not in (1, 2, 3, 5, 7) then
    raise exception 'profiles.reminder_days is not one of 1, 2, 3, 5, 7: %', new.reminder_days
      using errcode = 'check_violation', column = 'reminder_days', table = 'profiles';
  end if;
  return new;
end
$$;
create trigger profiles_reminder_days_offered before insert on public.profiles
  for each row execute function public.profile_reminder_days_offered();
create trigger profiles_reminder_days_changed before update of reminder_days on public.profiles
  for each row when (new.reminder_days is distinct from old.reminder_days)
  execute function public.profile_reminder_days_offered();

select public.declare_row_shape('tax_agreements', $${
  "total": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "down_percent": {"type": "number", "min": -90071992547409.92, "max": 90071992547409.92},
  "months": {"type": "number", "min": 1, "max": 600, "whole": true},
  "instalments": {"type": "list", "items": {"type": "object", "required": true, "fields": {
    "n": {"type": "number", "required": true, "min": 0, "max": 600, "whole": true}, "due": "day!",
    "amount": {"type": "number", "required": true, "min": -90071992547409.92, "max": 90071992547409.92},
    "paid_on": "day"}}}
}$$);

-- The day a reader is mailed about besides today; a value stored before the
-- bound that reaches past the calendar stops his firm's pass, named.
create function public.reminder_mail_day(p_today date, p_profile text, p_days integer) returns date
language plpgsql immutable as $$
begin
  if p_days is null or p_days < 0 or p_days > 366 then
    raise exception 'profile %: reminder_days % is out of range', p_profile, p_days;
  end if;
  return p_today + p_days;
end
$$;
revoke all on function public.reminder_mail_day(date, text, integer) from public;

-- An instalment's number; one that is no whole number stops the firm's pass,
-- named with its agreement.
create function public.reminder_instalment_number(p_agreement text, p_item jsonb) returns integer
language plpgsql immutable as $$
declare
  written text := p_item ->> 'n';
begin
  if jsonb_typeof(p_item -> 'n') = 'number' and written::numeric between 0 and 600
     and written::numeric = trunc(written::numeric) then
    return written::numeric::integer;
  end if;
  raise exception 'tax agreement %: instalment number % is no whole number from 0 to 600', p_agreement,
    left(coalesce(written, 'null'), 40);
end
$$;
revoke all on function public.reminder_instalment_number(text, jsonb) from public;

-- One firm's part of the pass of 351: its members' reminders of its companies
-- and its companies' owner logins' of their own. The calendars (the
-- deadlines by filing flags on the days anybody is mailed about) are made
-- once for every firm.
create function public.send_firm_deadline_reminders(p_today date, p_firm text, p_calendars jsonb) returns integer
language plpgsql
as $$
declare
  queued integer;
begin
  with readers as materialized (
    select p.id, u.email, public.reminder_mail_day(p_today, p.id, p.reminder_days) as mail_day, p.team_id,
           case when p.role in ('owner', 'agent') then p.company_id end as own_company
      from public.profiles p
      join auth.users u on u.id = p.id
     where p.reminder_email and u.email <> ''
       and ((p.team_id = p_firm and not (p.role in ('owner', 'agent') and p.company_id is not null))
            or (p.role in ('owner', 'agent')
                and p.company_id in (select c.id from public.companies c where c.firm_id = p_firm)))
  ), mail_days as materialized (
    select p_today as day
    union
    select r.mail_day from readers r
  ), calendars as materialized (
    select d.payroll, d.rent, d.corporate, d.vat, d.code, d.title, d.due, d.period
      from jsonb_to_recordset(p_calendars)
             as d (payroll boolean, rent boolean, corporate boolean, vat boolean, code text, title text, due date,
                   period text)
     where d.due in (select day from mail_days)
  ), flagged as materialized (
    select c.id, c.firm_id, c.name, f.vat, f.corporate, f.payroll, f.rent
      from public.companies c
      cross join lateral public.filing_flags(c) f
     where exists (select 1 from calendars)
       and c.firm_id = p_firm
       and not coalesce(c.is_archived, false)
       and (exists (select 1 from readers where own_company is null)
            or c.id in (select own_company from readers where own_company is not null))
  ), agreement_companies as materialized (
    select c.id, c.firm_id, c.name, a.id as agreement_id, a.down_percent, a.months, a.tax_kind, a.number, plan.item,
           public.reminder_instalment_number(a.id, plan.item) as n
      from public.tax_agreements a
      join public.companies c on c.id = a.company_id
      cross join lateral jsonb_array_elements(coalesce(a.instalments, '[]'::jsonb)) as plan(item)
     where c.firm_id = p_firm
       and coalesce(a.status, 'active') <> 'broken'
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
           case when f.n = 0
                then 'Paradhënia ' || round(coalesce(f.down_percent, 0)) || ' % · marrëveshja me ATK'
                else 'Kësti ' || f.n || '/' || coalesce(f.months, 12) || ' · marrëveshja me ATK'
                     || case when coalesce(f.tax_kind, '') <> '' then ' (' || f.tax_kind || ')' else '' end
           end,
           (f.item ->> 'due')::date,
           coalesce(nullif(f.number, ''), ''),
           f.id || ':ATK:' || f.agreement_id || ':' || (f.item ->> 'n')
      from agreement_companies f
  ), due as (
    select r.id as user_id, r.email, d.company_name, d.code, d.title, d.due, d.period, d.key as deadline
      from deadlines d
      join readers r on r.own_company is null and r.team_id = d.firm_id
     where d.due = p_today or d.due = r.mail_day
    union all
    select r.id, r.email, d.company_name, d.code, d.title, d.due, d.period, d.key
      from deadlines d
      join readers r on r.own_company = d.company_id
     where d.due = p_today or d.due = r.mail_day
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
revoke all on function public.send_firm_deadline_reminders(date, text, jsonb) from public;

create or replace function public.send_deadline_reminders(p_today date) returns integer
language plpgsql
as $$
declare
  calendars jsonb;
  firm text;
  queued integer := 0;
begin
  delete from public.sent_reminders where sent_on < p_today - 60;
  -- Every deadline, by filing flags, this month and the next on a day somebody
  -- may be mailed about (today or the offered days before it).
  select coalesce(jsonb_agg(to_jsonb(d) || to_jsonb(k)), '[]'::jsonb) into calendars
    from (select payroll, rent, corporate, vat
            from (values (false), (true)) a (payroll)
           cross join (values (false), (true)) b (rent)
           cross join (values (false), (true)) c (corporate)
           cross join (values (false), (true)) e (vat)) k
    cross join lateral (
      select t.code, t.title, t.due, t.period from public.tax_calendar(p_today, k.payroll, k.rent, k.corporate, k.vat) t
      union all
      select t.code, t.title, t.due, t.period
        from public.tax_calendar((p_today + interval '1 month')::date, k.payroll, k.rent, k.corporate, k.vat) t
    ) d
   where d.due between p_today and p_today + 366;
  for firm in select f.id from public.firms f order by f.id loop
    begin
      queued := queued + public.send_firm_deadline_reminders(p_today, firm, calendars);
    exception when others then
      raise warning 'deadline reminders of firm % on % not sent: %', firm, p_today, sqlerrm;
    end;
  end loop;
  return queued;
end
$$;
revoke all on function public.send_deadline_reminders(date) from public;
