MERGE
  INTO bonuses d USING (SELECT employee_id
                              ,salary
                              ,department_id
                          FROM employees
                         WHERE department_id = 80) s
    ON (d.employee_id = s.employee_id)
  WHEN matched THEN UPDATE
   SET d.bonus = d.bonus + s.salary *.01 DELETE
 WHERE (s.salary > 8000)
  WHEN NOT matched THEN INSERT (d.employee_id, d.bonus)
VALUES (s.employee_id, s.salary *.01)
 WHERE (s.salary <= 8000);
