insert into sales_summary (prod_id, channel_id, total_amount)
select s.prod_id, s.channel_id, sum(s.amount_sold)
from sales s
where s.time_id >= to_date('2001-01-01', 'YYYY-MM-DD')
group by s.prod_id, s.channel_id;
