-- A mail may carry one file (the PDF of a sent invoice), kept in base64 until
-- it is delivered.
alter table public.mail_outbox
  add column attachment_name text,
  add column attachment_type text,
  add column attachment_base64 text;
