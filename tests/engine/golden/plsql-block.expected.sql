CREATE OR REPLACE PROCEDURE raise_salary (p_emp_id IN NUMBER, p_pct IN NUMBER) IS
   v_salary employees.salary%type;
BEGIN
   -- read the current salary
   SELECT salary
     INTO v_salary
     FROM employees
    WHERE employee_id = p_emp_id;
   UPDATE employees
      SET salary = v_salary * (1 + p_pct / 100)
    WHERE employee_id = p_emp_id;
   IF sql%rowcount = 0 THEN
      raise_application_error (- 20001, 'No employee '
                                 || p_emp_id);
   END IF;
   COMMIT;
EXCEPTION
   WHEN no_data_found THEN
      NULL;
END raise_salary;
