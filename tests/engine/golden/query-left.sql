with recent_orders as (
  select o.order_id, o.customer_id, o.order_total
  from orders o
  where o.order_date > sysdate - 30
)
select c.cust_last_name,
       count(*) order_count,
       sum(case when r.order_total > 1000 then 1 else 0 end) big_orders
from customers c
  inner join recent_orders r on r.customer_id = c.customer_id
  left outer join employees e on e.employee_id = c.account_mgr_id
where c.credit_limit between 1000 and 5000
  and c.nls_territory = 'AMERICA'
group by c.cust_last_name, e.last_name
order by order_count desc, c.cust_last_name;
