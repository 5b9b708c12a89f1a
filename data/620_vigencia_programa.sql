-- The program's period of validity: the last accrual date it settles
-- (MMFinPVig, dd/mm/yyyy) and, for each model that checks its accrual date,
-- the number of years before that end that it covers (MMPVig followed by
-- the model: 601, 620, 651 and A65 for form 660). Twenty years cover accrual
-- dates from 1 January 2008, when the state tariffs shipped for forms 650 and
-- 651 came into force, to 31 December 2027.
--
-- The end of 2027 is this program's own value, not the administration's:
-- the administration replaces these rows with the period it sets for each
-- version of the program.
INSERT INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES
  ('MMFinPVig', '31/12/2027'),
  ('MMPVig601', '20'),
  ('MMPVig620', '20'),
  ('MMPVig651', '20'),
  ('MMPVigA65', '20');
