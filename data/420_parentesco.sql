-- Kinship with the deceased or donor (concept "PAR"): one row per kinship and
-- group, the group in CDFILTRO as the state inheritance and gift tax act,
-- art. 20, sets them: I descendants and adopted under 21; II descendants and
-- adopted of 21 or more, spouses, ascendants and adopters; III collaterals of
-- second and third degree, ascendants and descendants by affinity; IV
-- collaterals of fourth degree, more distant degrees and strangers. Children
-- and grandchildren have a row in groups I and II: their group follows from
-- their age at the accrual date. A registered partner stands with the
-- spouse.
--
-- The descriptions are the program's own, written from what each code
-- means; the codes are those the rules of the role dialog and of form 660
-- compare.
INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, DEOBSERV) VALUES
  ('PAR', 'II', 'CO', 'Cónyuge', NULL),
  ('PAR', 'II', 'UH', 'Pareja de hecho', NULL),
  ('PAR', 'I', 'HI', 'Hijo', NULL),
  ('PAR', 'II', 'HI', 'Hijo (21 años o más)', NULL),
  ('PAR', 'I', 'NI', 'Nieto', NULL),
  ('PAR', 'II', 'NI', 'Nieto (21 años o más)', NULL),
  ('PAR', 'II', 'PA', 'Padre', NULL),
  ('PAR', 'II', 'MA', 'Madre', NULL),
  ('PAR', 'II', 'AB', 'Abuelo', NULL),
  ('PAR', 'III', 'HE', 'Hermano', NULL),
  ('PAR', 'III', 'SO', 'Sobrino', NULL),
  ('PAR', 'III', 'SA', 'Sobrina', NULL),
  ('PAR', 'III', 'TI', 'Tío', NULL),
  ('PAR', 'III', 'TA', 'Tía', NULL),
  ('PAR', 'III', 'CU', 'Cuñado', NULL),
  ('PAR', 'III', 'SU', 'Suegro', NULL),
  ('PAR', 'III', 'HJ', 'Hijastro', NULL),
  ('PAR', 'III', 'HT', 'Hermanastro', NULL),
  ('PAR', 'III', 'NY', 'Ascendiente o descendiente por afinidad', NULL),
  ('PAR', 'IV', 'PR', 'Primo', NULL),
  ('PAR', 'IV', 'OT', 'Colateral de cuarto grado, de grado más distante o extraño', NULL);
