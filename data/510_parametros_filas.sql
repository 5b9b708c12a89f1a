-- Shipped system parameters: the values that the program also falls back on
-- when a row is missing or empty, and the key of the field cipher.
INSERT INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES
  ('CB_IdApl', '90'),
  ('CB_TForm', '017'),
  ('CB_Orga', '68007'),
  ('CB_DCtr', '0'),
  ('CPSEPCAM', '#'),
  ('CDSEPSCA', ';'),
  ('CDSEPINI', '['),
  ('CDSEPFIN', ']'),
  ('CPSEPESP', '# [ ] ;'),
  ('CPRSEPESP', 'º ª ñ Ñ'),
  ('CPRSEPESP2', '$1$ $2$ $3$ $4$'),
  ('MMProrroga', '7'),
  ('MRSeparad', '|'),
  ('WSTimeOut', '30'),
  ('ClaveCifrado', 'Rb6mTz0yLs4nVx9c');

-- Counter 1 numbers the temporary declaration codes.
INSERT INTO PACONTADOR (CDCONT, DEVALOR, DEDESC) VALUES
  (1, 1, 'Código temporal de declaración');
