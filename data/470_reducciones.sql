-- Reductions for tax benefits of a succession (concept "RED") that the asset
-- dialogs tie to an asset: habitual home, holdings in entities, agrarian
-- holdings and individual businesses, with the texts those dialogs show (the
-- text of "01" ends with a blank).
INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, DEOBSERV) VALUES
  ('RED', NULL, '01', 'Reducción por Adquisición de Vivienda habitual ', NULL),
  ('RED', NULL, '04', 'Reducción por Adquisición de participaciones en entidades', NULL),
  ('RED', NULL, '05', 'Reducción por Adquisición de explotación agraria o fincas rústicas', NULL),
  ('RED', NULL, '10', 'Reducción por Adquisición de empresa individual o negocio profesional', NULL);
