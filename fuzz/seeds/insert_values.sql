02000000000000000000000000001201
insert into audit_log (id, actor, action, happened_at, detail)
values (audit_seq.nextval, USER, 'LOGIN', SYSTIMESTAMP, null);
