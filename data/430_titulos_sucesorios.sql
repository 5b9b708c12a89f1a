-- Succession titles of a taxpayer (concept "TSU"), as the participants store
-- them: heir, legatee, beneficiary of a life insurance (the state inheritance
-- and gift tax act, art. 3).
INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, DEOBSERV) VALUES
  ('TSU', NULL, 'H', 'Heredero', NULL),
  ('TSU', NULL, 'L', 'Legatario', NULL),
  ('TSU', NULL, 'SV', 'Beneficiario de seguro de vida', NULL);
