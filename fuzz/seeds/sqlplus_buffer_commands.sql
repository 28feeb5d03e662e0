0000000000000000000000000000000000000000
select a
  from t
/
! rm params.sql.tmp
$ del params.sql.tmp
set termout on
c/a/b/
l
L2
a  , c
i where x = 1
del*
r
sav q.sql rep
timi start load
host cp a -
  b
;
? index
begin
  c := 1;
  $if true $then null; $end
end;
/
i := 0;
pau Press Enter
