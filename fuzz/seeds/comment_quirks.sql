000000000111
a--b
/*/ c /**/ d /* x /* y */ e */ f
select 1 - -1, 2 / * 3, 4 | | 5, x : = 1 from dual -- no line feed at the end