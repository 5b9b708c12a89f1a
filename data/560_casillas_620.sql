-- The boxes of form 620 (model 620A3) and the page type that holds them:
-- boxes 0 to 114 live on the form's first page (type "1"), boxes 500 to 555
-- on the annex-430 page (type "A"); the bank copy (type "2") takes its boxes
-- from the first page whenever the pages are replicated.
INSERT INTO PADEMOTIPA (CDMODELO, CDCASILLA, DETIPOPAG)
WITH RECURSIVE casillas(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM casillas WHERE n < 114)
SELECT '620A3', printf('%03d', n), '1' FROM casillas;

INSERT INTO PADEMOTIPA (CDMODELO, CDCASILLA, DETIPOPAG)
WITH RECURSIVE casillas(n) AS (SELECT 500 UNION ALL SELECT n + 1 FROM casillas WHERE n < 555)
SELECT '620A3', printf('%03d', n), 'A' FROM casillas;
