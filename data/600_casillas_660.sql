-- The boxes of form 660 (model A65A1) that the document itself reads, and
-- the page type that holds them: on annex 1 the accrual date, the
-- declaration's kind and reference and the calculation case; on the other
-- annexes and the private document the total boxes that tell whether a
-- page has data to print.
INSERT INTO PADEMOTIPA (CDMODELO, CDCASILLA, DETIPOPAG) VALUES
  ('A65A1', '000', '1'),
  ('A65A1', '091', '1'),
  ('A65A1', '188', '1'),
  ('A65A1', '8754', '1'),
  ('A65A1', '2415', '2A'),
  ('A65A1', '2615', '2B'),
  ('A65A1', '2818', '3A'),
  ('A65A1', '2908', '3B'),
  ('A65A1', '4598', '4'),
  ('A65A1', '2939', '5'),
  ('A65A1', '2970', '5'),
  ('A65A1', '3005', '5'),
  ('A65A1', '3032', '5'),
  ('A65A1', '3050', '5'),
  ('A65A1', '3517', '6'),
  ('A65A1', '3535', '6'),
  ('A65A1', '3548', '6'),
  ('A65A1', '3567', '6'),
  ('A65A1', '3574', '6'),
  ('A65A1', '3718', '7'),
  ('A65A1', '3741', '7'),
  ('A65A1', '3742', '7'),
  ('A65A1', '3806', '7'),
  ('A65A1', '9002', '9'),
  ('A65A1', '9022', '9'),
  ('A65A1', '9042', '9'),
  ('A65A1', '9062', '9'),
  ('A65A1', '9300', 'P2'),
  ('A65A1', '9324', 'P2'),
  ('A65A1', '9348', 'P2'),
  ('A65A1', '8550', 'P3'),
  ('A65A1', '8570', 'P3'),
  ('A65A1', '8582', 'P3');

-- The boxes the asset annexes copy from the asset tables: urban and rustic
-- property (2A to 3B), business activities with their property (4),
-- accounts, securities, vehicles and other goods (5), additions, donations,
-- debts and expenses with the two debt sums (6), and exemptions, reductions
-- and bequests (7).
INSERT OR IGNORE INTO PADEMOTIPA (CDMODELO, CDCASILLA, DETIPOPAG)
WITH RECURSIVE casillas(n, tipo, hasta) AS (
  VALUES (2300, '2A', 2415), (2500, '2B', 2615), (2740, '3A', 2818), (2830, '3B', 2908), (4500, '4', 4605),
         (2913, '5', 3050), (3500, '6', 3577), (6001, '6', 6002), (3700, '7', 3806)
  UNION ALL SELECT n + 1, tipo, hasta FROM casillas WHERE n < hasta)
SELECT 'A65A1', printf('%03d', n), tipo FROM casillas;
