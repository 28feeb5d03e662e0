0000000000000000000000000000000000000000
select q'[it's]', Q'{a}b}', nq'(x)', NQ'#y#', N'abc', n'it''s', q'<a'b>'
  from dual where x = q'!multi

line!' and y ^= 1.e-5 and z ~= 2.5E+10 ** .5e-3;
