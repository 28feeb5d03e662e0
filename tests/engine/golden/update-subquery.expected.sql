UPDATE employees e
   SET e.salary = (SELECT AVG (salary) * 1.1
                     FROM employees x
                    WHERE x.department_id = e.department_id),
 e.commission_pct = NULL
 WHERE e.employee_id IN (SELECT employee_id
                           FROM job_history
                          WHERE end_date < SYSDATE);
