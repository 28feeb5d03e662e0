WITH    recent_orders
AS     (SELECT o.order_id
              ,o.customer_id
              ,o.order_total
        FROM   orders o
        WHERE  o.order_date > SYSDATE - 30)
SELECT c.cust_last_name
      ,COUNT (*) order_count
      ,SUM (CASE
              WHEN r.order_total > 1000
              THEN 1
              ELSE 0
            END) big_orders
FROM   customers c
INNER  JOIN recent_orders r
ON     r.customer_id = c.customer_id
LEFT
OUTER  JOIN employees e
ON     e.employee_id = c.account_mgr_id
WHERE  c.credit_limit BETWEEN 1000
                          AND 5000
AND    c.nls_territory = 'AMERICA'
GROUP  BY c.cust_last_name
         ,e.last_name
ORDER  BY order_count DESC
         ,c.cust_last_name;
