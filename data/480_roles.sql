-- Roles a participant may take in each form (concept "TIN", filter the model
-- key): the roles each form accepts in a declaration, in the order of the
-- role boxes. Participants store the label itself.
INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, DEOBSERV) VALUES
  ('TIN', '651A2', '01', 'Sujeto Pasivo', NULL),
  ('TIN', '651A2', '02', 'Donante', NULL),
  ('TIN', '651A2', '03', 'Cónyuge del Sujeto Pasivo', NULL),
  ('TIN', '651A2', '04', 'Cónyuge del Donante', NULL),
  ('TIN', '651A2', '05', 'Presentador', NULL),
  ('TIN', '620A3', '01', 'Sujeto Pasivo', NULL),
  ('TIN', '620A3', '02', 'Transmitente', NULL),
  ('TIN', '620A3', '03', 'Presentador', NULL),
  ('TIN', '601A1', '01', 'Sujeto Pasivo', NULL),
  ('TIN', '601A1', '02', 'Transmitente', NULL),
  ('TIN', '601A1', '03', 'Presentador', NULL),
  ('TIN', 'A65A1', '01', 'Sujeto Pasivo', NULL),
  ('TIN', 'A65A1', '02', 'Causante', NULL),
  ('TIN', 'A65A1', '03', 'Presentador', NULL),
  ('TIN', 'A65A1', '04', 'Representante', NULL),
  ('TIN', '650A1', '01', 'Sujeto Pasivo', NULL),
  ('TIN', '650A1', '02', 'Causante', NULL),
  ('TIN', '650A1', '03', 'Presentador', NULL),
  ('TIN', '650A1', '04', 'Representante', NULL);
