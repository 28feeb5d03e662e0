0000000000000000000000000000000000402
select größe, 名前, naïve_Col, 'Ünïcödé 😀' from tëst where ville = 'Zürich' -- Commentaire façade
