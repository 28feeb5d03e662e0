create or replace procedure raise_salary (p_emp_id in number, p_pct in number) is
  v_salary employees.salary%type;
begin
  -- read the current salary
  select salary into v_salary from employees where employee_id = p_emp_id;
  update employees set salary = v_salary * (1 + p_pct / 100) where employee_id = p_emp_id;
  if sql%rowcount = 0 then
    raise_application_error(-20001, 'No employee ' || p_emp_id);
  end if;
  commit;
exception
  when no_data_found then
    null;
end raise_salary;
