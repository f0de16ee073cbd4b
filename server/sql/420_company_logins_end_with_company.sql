-- The owner and agent logins of a company stand for that company alone:
-- when it is deleted, their sessions end and every token they hold is
-- refused (the announcement of each end reaches every server instance). The
-- account stays; signed in again it belongs to no firm.
create function auth.end_company_login_sessions() returns trigger
language plpgsql security definer set search_path = public, pg_temp
as $$
begin
  with logins as (
    select p.id from public.profiles p
     where p.company_id = old.id and p.role in ('owner', 'agent') and p.team_id is null
  ), ended as (
    update auth.sessions s set ended_at = now()
     where s.ended_at is null and s.user_id in (select id from logins)
    returning s.id
  )
  update auth.refresh_tokens r set spent_at = now()
   where r.spent_at is null and r.session_id in (select id from ended);
  return old;
end
$$;
revoke execute on function auth.end_company_login_sessions() from public;

create trigger companies_end_login_sessions before delete on public.companies
  for each row execute function auth.end_company_login_sessions();
