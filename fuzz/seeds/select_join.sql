
select e.emp_id, e.name as "Full Name", nvl(d.dept, 'none') dept
  from emp e, dept d
 where e.dept_id = d.id(+)
   and e.salary > :min_sal
 order by 2 desc;
