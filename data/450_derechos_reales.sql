-- Real rights whose taxable base the real-right dialog computes (concept
-- "DER"): usufruct, right of use and bare ownership (the state inheritance
-- and gift tax act, art. 26).
INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, DEOBSERV) VALUES
  ('DER', NULL, 'USF', 'Usufructo', NULL),
  ('DER', NULL, 'USO', 'Derecho de uso', NULL),
  ('DER', NULL, 'NDA', 'Nuda propiedad', NULL);
