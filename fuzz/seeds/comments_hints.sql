00000001
/* header comment */ select /*+ index(o ord_ix) */ o.id -- the key
     , o.total /* inline */
  from orders o --+ not a hint at the end
 where 1 = 1
--
