-- What a bucket takes: the certificate of a company application is a PDF or
-- a photo of at most 10 MB, whatever the program that uploads it checks. An
-- empty list of types takes any.
alter table storage.buckets add column allowed_types text[] not null default '{}';
update storage.buckets
   set max_bytes = 10 * 1024 * 1024,
       allowed_types = array['application/pdf', 'image/png', 'image/jpeg', 'image/webp']
 where id = 'applications';
