INSERT
  INTO sales_summary (prod_id, channel_id, total_amount)
SELECT s.prod_id
      ,s.channel_id
      ,SUM (s.amount_sold)
  FROM sales s
 WHERE s.time_id >= TO_DATE ('2001-01-01', 'YYYY-MM-DD')
 GROUP BY s.prod_id
         ,s.channel_id;
