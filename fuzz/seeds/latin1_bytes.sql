
select 'café' from düal where x = ' ' -- ÿ
