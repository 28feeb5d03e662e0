00000000000000000000000000000000002000103
DECLARE
  v_total NUMBER := 0;
BEGIN
  <<outer_loop>>
  FOR r IN (SELECT amount FROM payments WHERE paid_on >= SYSDATE - 30) LOOP
    v_total := v_total + r.amount;
    IF v_total > 1000 THEN EXIT outer_loop; ELSIF v_total < 0 THEN NULL; END IF;
  END LOOP;
  dbms_output.put_line('total: ' || TO_CHAR(v_total));
EXCEPTION WHEN OTHERS THEN RAISE;
END;
