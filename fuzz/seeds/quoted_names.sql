00000000000000000000000000000000000000004
select "a""b", "-- not a comment", "/* nor this */", "it's" from "My Table" t where t."Col" = "open