00000000000000000000000000000000001000002
select 'it''s', '', '''', q'[brackets]', n'national',
 'multi
line

  literal', 'ends with quote''' from dual where x = 'unclosed
