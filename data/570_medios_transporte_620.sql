-- The means of transport of form 620 (concept "VEH"): the type letters the
-- program values and checks. The first page's type list offers the rows of
-- filter "VEH", the road vehicles; a boat takes its letter from its model
-- and an aircraft from its radio, so theirs carry filters of their own
-- ("EMB", "AER"). The descriptions are the program's own, naming how each
-- letter is valued; the administration's tables replace them when they are
-- loaded.
-- "A" and "B" are valued by brand and model, "C" and "D" by cylinder
-- capacity ("D" with the engine factor), "E" and "F" have no table value,
-- "G" and "H" are boats and "J" aircraft.
INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, DEOBSERV) VALUES
  ('VEH', 'VEH', 'A', 'Vehículo valorado por marca y modelo (A)', NULL),
  ('VEH', 'VEH', 'B', 'Vehículo valorado por marca y modelo (B)', NULL),
  ('VEH', 'VEH', 'C', 'Vehículo valorado por cilindrada (C)', NULL),
  ('VEH', 'VEH', 'D', 'Vehículo valorado por cilindrada y factor de motor (D)', NULL),
  ('VEH', 'VEH', 'E', 'Vehículo sin valor en las tablas (E)', NULL),
  ('VEH', 'VEH', 'F', 'Vehículo sin valor en las tablas (F)', NULL),
  ('VEH', 'EMB', 'G', 'Embarcación (G)', NULL),
  ('VEH', 'EMB', 'H', 'Embarcación (H)', NULL),
  ('VEH', 'AER', 'J', 'Aeronave', NULL);
