0000000000000000000000000000000000000000
REM it's a script -
set define off
whenever sqlerror exit 1
select a -
     - b from t;
prompt done -
  continued
create or replace procedure p is
begin
  for i in 1..10 loop <<inner>> x := :b; end loop;
end;
show errors
/
@@next.sql
exec p( -
  1)
.
