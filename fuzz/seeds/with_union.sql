00000010000001000100000001
with totals as (select region, sum(amount) amt from sales group by region),
     ranked as (select region, amt, rank() over (order by amt desc) rk from totals)
select distinct region, amt from ranked where rk <= 3
union all
select 'other', sum(amt) from ranked where rk > 3
minus select null, 0 from dual
order by 2 desc, 1;
