-- Character of an asset (concept "CAR"): community property of the spouses
-- or privately owned (the civil code, arts. 1346 and 1347). The dialogs store
-- "G" for "Ganancial" and "P" for any other character.
INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, DEOBSERV) VALUES
  ('CAR', NULL, 'G', 'Ganancial', NULL),
  ('CAR', NULL, 'P', 'Privativo', NULL);
