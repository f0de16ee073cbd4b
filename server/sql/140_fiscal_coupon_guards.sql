-- An invoice has at most one live coupon of each type: one sale, one
-- cancellation, one return. A coupon is live while the office has it or will
-- be sent it ('fiscalized', 'offline'); a refused one ('failed') is not, and
-- once another coupon of its invoice and type is live it is superseded and
-- never sent again (the function refuses its retry; this index backs that).
--
-- Coupons that were issued twice before this index existed stay as the office
-- has them; every one after the first of its invoice and type is marked
-- "issued_twice" and stands outside the index.
alter table public.fiscal_coupons add column issued_twice boolean not null default false;

update public.fiscal_coupons c set issued_twice = true
  from (select id, row_number() over (partition by company_id, invoice_id, type order by issued_at, coupon_id, id) as n
          from public.fiscal_coupons
         where invoice_id is not null and status in ('fiscalized', 'offline')) ranked
 where ranked.id = c.id and ranked.n > 1;

create unique index fiscal_coupons_one_live_per_invoice on public.fiscal_coupons (company_id, invoice_id, type)
  where invoice_id is not null and status in ('fiscalized', 'offline') and not issued_twice;

-- The stand-in office can also answer as scripted here, to try the server
-- against a gateway answering anything at all: the outcome's number
-- (0 fiscalised, 1 offline, 2 refused, any other unknown), the transaction
-- number, the reason's raw bytes, or a failure that is not a transport error.
-- Only the database's owner writes this row; nothing reaches it from settings
-- or from a client.
alter table fiscal.office_mode drop constraint office_mode_mode_check;
alter table fiscal.office_mode
  add constraint office_mode_mode_check check (mode in ('fiscalize', 'offline', 'reject', 'fail', 'scripted')),
  add column answer_outcome integer not null default 0,
  add column answer_transaction text,
  add column answer_error bytea not null default ''::bytea,
  add column answer_throws boolean not null default false;
