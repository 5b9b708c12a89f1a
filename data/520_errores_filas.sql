-- Texts and types of the validation codes shared by every form
-- (type "1" severe, "0" warning).
INSERT INTO PAERRSIS (CDERRSIS, DEERRSIS, CDTIPERR) VALUES
  ('0000000001', 'El texto introducido supera la longitud máxima de %1 caracteres.', '0'),
  ('0000000002', 'La fecha de devengo no puede ser posterior a la fecha actual.', '1'),
  ('0000000003', 'La fecha de devengo es posterior al periodo de validez del programa.', '1'),
  ('0000000004', 'La fecha de devengo es anterior al periodo que cubre el programa.', '1'),
  ('0000000005', 'La fecha está incompleta.', '1'),
  ('0000000006', 'Los dígitos de control de la cuenta bancaria no son correctos.', '1'),
  ('0000000007', 'La fecha de devengo es posterior a la fecha de fin de la versión anterior del programa.', '1'),
  ('0000000008', 'No se conoce la fecha de fin de la versión anterior del programa.', '1'),
  ('0000000009', 'La primera fecha no puede ser posterior a la segunda.', '1'),
  ('0000000010', 'El dato introducido no es válido.', '1'),
  ('0000000011', 'La declaración está prescrita.', '0'),
  ('0000000012', 'El dato introducido no es válido.', '0'),
  ('0000000013', 'Falta un dato obligatorio.', '1'),
  ('0000000014', 'La fecha de devengo está fuera del periodo que cubre el programa.', '1'),
  ('0000000015', 'El documento de identificación del Interviniente (%1) no es válido.', '1'),
  ('0000000016', 'El número del domicilio del Interviniente (%1) no es válido', '1'),
  ('0000000600', 'La declaración no prescribe hasta el %1.', '0'),
  ('0000000610', 'Se han sustituido importes de la declaración importada (%1).', '0'),
  ('0000000630', 'La oficina liquidadora %1 no tiene código territorial en la lista de códigos cargada: la declaración queda sin él.', '0');
