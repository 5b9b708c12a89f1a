-- Surface units of rustic property (concept "UNI"): hectares, ares and
-- centiares, the units of the cadastre; a cadastral answer in square
-- metres is taken as centiares.
INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, DEOBSERV) VALUES
  ('UNI', NULL, 'HA', 'Hectáreas', NULL),
  ('UNI', NULL, 'AA', 'Áreas', NULL),
  ('UNI', NULL, 'CA', 'Centiáreas', NULL);
