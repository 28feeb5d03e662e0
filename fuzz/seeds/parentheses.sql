200033
select f(g(h((((a)))), (b + c) * (d - (e / (f)))) from t where (x in (select y from z where (w)))) and ((( v
