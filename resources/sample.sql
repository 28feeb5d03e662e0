with recent as (select order_id, customer_id, order_date from orders where order_date > sysdate - 30)
select c.cust_last_name, count(*) orders, sum(case when o.order_total > 1000 then 1 else 0 end) big_orders
from customers c inner join recent r on r.customer_id = c.customer_id left outer join orders o on o.order_id = r.order_id
where c.credit_limit between 1000 and 5000 and c.nls_territory = 'AMERICA'
group by c.cust_last_name order by 2 desc;
