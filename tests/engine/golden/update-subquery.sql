update employees e
set e.salary = (select avg(salary) * 1.1 from employees x where x.department_id = e.department_id),
    e.commission_pct = null
where e.employee_id in (select employee_id from job_history where end_date < sysdate);
