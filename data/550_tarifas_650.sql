-- Tariffs of form 650 (model 650A1) and the housing limit of the form-660
-- model (A65A1), with the figures of the state inheritance and gift tax act
-- (Ley 29/1987, del Impuesto sobre Sucesiones y Donaciones), arts. 20 to 22,
-- in force from 01/01/2008. Rows are in force from FECDESDE to FECHASTA, both
-- included; bands, brackets and ranges are read in ascending NUMORDEN.
--
-- Not shipped, since the act gives no value for them:
-- - the quota bonuses BG1, BG2, BG3 + relation and BG4 (type "PORCENTAJE"):
--   the state act has none; without a row no bonus is offered;
-- - the territorial services and offices (concepts "ST" and "OL"): they are
--   the administration's own list, loaded with its tables.

-- Art. 21: the scale (SYD, type "ESCALA"): band start RANGOINI, band end
-- RANGOFIN (one cent below the next start), quota at the band start VIMPORTE
-- and the band's rate PORCENTJ. Each quota is the quota before it plus the
-- width of the band before it times that band's rate, to the cent.
INSERT INTO PATARIFA (CDMODELO, CDTARIFA, CDTIPTAF, NUMORDEN, RANGOINI, RANGOFIN, VIMPORTE, PORCENTJ, FECDESDE,
  FECHASTA) VALUES
  ('650A1', 'SYD', 'ESCALA', 1, 0.00, 7993.45, 0.00, 7.65, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'SYD', 'ESCALA', 2, 7993.46, 15980.90, 611.50, 8.50, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'SYD', 'ESCALA', 3, 15980.91, 23968.35, 1290.43, 9.35, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'SYD', 'ESCALA', 4, 23968.36, 31955.80, 2037.26, 10.20, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'SYD', 'ESCALA', 5, 31955.81, 39943.25, 2851.98, 11.05, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'SYD', 'ESCALA', 6, 39943.26, 47930.71, 3734.59, 11.90, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'SYD', 'ESCALA', 7, 47930.72, 55918.16, 4685.10, 12.75, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'SYD', 'ESCALA', 8, 55918.17, 63905.61, 5703.50, 13.60, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'SYD', 'ESCALA', 9, 63905.62, 71893.06, 6789.79, 14.45, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'SYD', 'ESCALA', 10, 71893.07, 79880.51, 7943.98, 15.30, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'SYD', 'ESCALA', 11, 79880.52, 119757.66, 9166.06, 16.15, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'SYD', 'ESCALA', 12, 119757.67, 159634.82, 15606.22, 18.70, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'SYD', 'ESCALA', 13, 159634.83, 239389.12, 23063.25, 21.25, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'SYD', 'ESCALA', 14, 239389.13, 398777.53, 40011.04, 25.50, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'SYD', 'ESCALA', 15, 398777.54, 797555.07, 80655.08, 29.75, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'SYD', 'ESCALA', 16, 797555.08, 999999999999.99, 199291.40, 34.00, '2008-01-01 00:00:00', '9999-12-31 00:00:00');

-- Art. 22: the multiplier coefficients (GR1 to GR4 for kinship groups I to IV,
-- type "RANGO"): RANGOINI and RANGOFIN hold the pre-existing-wealth bracket,
-- 1 up to 402.678,11 euros, 2 up to 2.007.380,43, 3 up to 4.020.770,98 and 4
-- above; PORCENTJ holds the coefficient.
INSERT INTO PATARIFA (CDMODELO, CDTARIFA, CDTIPTAF, NUMORDEN, RANGOINI, RANGOFIN, PORCENTJ, FECDESDE, FECHASTA)
VALUES
  ('650A1', 'GR1', 'RANGO', 1, 1, 1, 1.0000, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'GR1', 'RANGO', 2, 2, 2, 1.0500, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'GR1', 'RANGO', 3, 3, 3, 1.1000, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'GR1', 'RANGO', 4, 4, 4, 1.2000, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'GR2', 'RANGO', 1, 1, 1, 1.0000, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'GR2', 'RANGO', 2, 2, 2, 1.0500, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'GR2', 'RANGO', 3, 3, 3, 1.1000, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'GR2', 'RANGO', 4, 4, 4, 1.2000, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'GR3', 'RANGO', 1, 1, 1, 1.5882, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'GR3', 'RANGO', 2, 2, 2, 1.6676, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'GR3', 'RANGO', 3, 3, 3, 1.7471, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'GR3', 'RANGO', 4, 4, 4, 1.9059, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'GR4', 'RANGO', 1, 1, 1, 2.0000, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'GR4', 'RANGO', 2, 2, 2, 2.1000, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'GR4', 'RANGO', 3, 3, 3, 2.2000, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'GR4', 'RANGO', 4, 4, 4, 2.4000, '2008-01-01 00:00:00', '9999-12-31 00:00:00');

-- Art. 20.2.a: the kinship reductions (RP1 to RP4 for groups I to IV; group
-- IV has none), the addition per year under 21 of group I (RDA) and its
-- ceiling (MG1), all type "IMPORTE" in VIMPORTE.
INSERT INTO PATARIFA (CDMODELO, CDTARIFA, CDTIPTAF, NUMORDEN, VIMPORTE, FECDESDE, FECHASTA) VALUES
  ('650A1', 'RP1', 'IMPORTE', 1, 15956.87, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'RP2', 'IMPORTE', 1, 15956.87, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'RP3', 'IMPORTE', 1, 7993.46, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'RP4', 'IMPORTE', 1, 0.00, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'RDA', 'IMPORTE', 1, 3990.72, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'MG1', 'IMPORTE', 1, 47858.59, '2008-01-01 00:00:00', '9999-12-31 00:00:00');

-- Art. 20.2.a: the disability reduction (MIN, type "RANGO") by the degree of
-- disability in percent, from RANGOINI to RANGOFIN: 33 % to under 65 %, and
-- 65 % or more.
INSERT INTO PATARIFA (CDMODELO, CDTARIFA, CDTIPTAF, NUMORDEN, RANGOINI, RANGOFIN, VIMPORTE, FECDESDE, FECHASTA)
VALUES
  ('650A1', 'MIN', 'RANGO', 1, 33.00, 64.99, 47858.59, '2008-01-01 00:00:00', '9999-12-31 00:00:00'),
  ('650A1', 'MIN', 'RANGO', 2, 65.00, 100.00, 150253.03, '2008-01-01 00:00:00', '9999-12-31 00:00:00');

-- Art. 20.2.c: the reduction for acquiring the deceased's habitual home is
-- limited to 122.606,47 euros for each taxpayer (BVH of model A65A1, type
-- "IMPORTE").
INSERT INTO PATARIFA (CDMODELO, CDTARIFA, CDTIPTAF, NUMORDEN, VIMPORTE, FECDESDE, FECHASTA) VALUES
  ('A65A1', 'BVH', 'IMPORTE', 1, 122606.47, '2008-01-01 00:00:00', '9999-12-31 00:00:00');

-- Art. 22: the pre-existing-wealth brackets (concept "PAT", the year from which
-- the list is in force in CDFILTRO), the upper limit of each in DEOBSERV as a
-- number with a decimal point; the last bracket has none.
INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, DEOBSERV) VALUES
  ('PAT', '2008', 'Tramo1', 'De 0 a 402.678,11 euros', '402678.11'),
  ('PAT', '2008', 'Tramo2', 'De más de 402.678,11 a 2.007.380,43 euros', '2007380.43'),
  ('PAT', '2008', 'Tramo3', 'De más de 2.007.380,43 a 4.020.770,98 euros', '4020770.98'),
  ('PAT', '2008', 'Tramo4', 'Más de 4.020.770,98 euros', NULL);