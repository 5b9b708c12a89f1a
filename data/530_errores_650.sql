-- Texts and types of the validation codes of form 650 (type "1" severe).
-- "650A100010" takes the year of the accrual date (%1) and the limit (%2);
-- "650A100013" the tariff code (%1), the accrual date (%2) and the box that
-- cannot be computed (%3); "650A100014" the coefficient's box (%1);
-- "650A100017" the box (%1), its stored amount (%2) and the computed one (%3);
-- "650A100018" the tariff code (%1), the accrual date (%2), the first and the
-- last amount of the part of the scale without a band (%3, %4), the base
-- (%5) and the box that cannot be computed (%6); "650A100019" the box (%1),
-- its amount (%2) and the digits and decimals the box takes (%3, %4);
-- "650A100021" the date stored (%1); "650A100022" the base stored (%1).
INSERT INTO PAERRSIS (CDERRSIS, DEERRSIS, CDTIPERR) VALUES
  ('650A100001', 'Debe marcar el caso de liquidación: pleno dominio (108), usufructo (109) o alguna de las casillas 33, 34 o 110.', '1'),
  ('650A100002', 'Ha marcado la acumulación de donaciones: indique el importe de las donaciones a acumular (casilla 111).', '1'),
  ('650A100003', 'Ha marcado la acumulación de donaciones: indique el año de la donación anterior (casilla 112).', '1'),
  ('650A100004', 'El año de la donación anterior (casilla 112) debe tener cuatro cifras.', '1'),
  ('650A100005', 'Ha marcado la acumulación de donaciones: indique el número de presentación de la donación anterior (casilla 113).', '1'),
  ('650A100006', 'El número de presentación de la donación anterior (casilla 113) debe tener seis caracteres.', '1'),
  ('650A100007', 'Debe indicar la base liquidable teórica (casilla 49).', '1'),
  ('650A100008', 'La base liquidable teórica (casilla 49) no puede ser inferior a la base liquidable (casilla 45).', '1'),
  ('650A100009', 'Con la acumulación de donaciones (casilla 34) debe marcar también la casilla 33.', '1'),
  ('650A100010', 'La reducción por adquisición de la vivienda habitual (casilla 41) supera el límite vigente en %1: %2 euros por sujeto pasivo.', '1'),
  ('650A100011', 'El año de la donación anterior (casilla 112) no es un año válido.', '1'),
  ('650A100012', 'El año de la donación anterior (casilla 112) no puede ser posterior al de la casilla 123.', '1'),
  ('650A100013', 'No hay tarifa %1 en vigor a fecha %2, así que la casilla %3 no se puede calcular. Actualice las tarifas del programa o revise la fecha de devengo de la declaración.', '1'),
  ('650A100014', 'El sujeto pasivo (casilla 1) no tiene un grupo de parentesco de los grupos I a IV, así que el coeficiente multiplicador (casilla %1) no se puede calcular. Indique su parentesco con el causante en los intervinientes de la declaración.', '1'),
  ('650A100015', 'Debe indicar el NIF del sujeto pasivo (casilla 1). La autoliquidación del modelo 650 se obtiene de la declaración de sucesión (modelo 660), que la rellena con los datos de cada heredero.', '1'),
  ('650A100016', 'Debe indicar el NIF del causante (casilla 15). La autoliquidación del modelo 650 se obtiene de la declaración de sucesión (modelo 660), que la rellena con los datos del causante.', '1'),
  ('650A100017', 'El importe de la casilla %1 (%2) no es el que resulta de la liquidación (%3). Abra la autoliquidación en su página para que se calcule de nuevo.', '1'),
  ('650A100018', 'La escala de la tarifa %1 en vigor a fecha %2 no tiene el tramo de %3 a %4, en el que está la base de %5, así que la casilla %6 no se puede calcular. Actualice las tarifas del programa.', '1'),
  ('650A100019', 'El importe de la casilla %1 (%2) tiene más cifras de las %3 que admite la casilla, con %4 decimales, así que la autoliquidación no se puede presentar con él. Revise los importes de la declaración.', '1'),
  ('650A100020', 'Debe indicar la fecha de devengo (casilla 27): sin ella no se puede elegir la tarifa en vigor.', '1'),
  ('650A100021', 'La fecha de devengo (casilla 27) no es una fecha válida (%1): sin ella no se puede elegir la tarifa en vigor.', '1'),
  ('650A100022', 'La base liquidable (casilla 45) no puede ser negativa (%1): es la base imponible (casilla 35) menos las reducciones, y no baja de cero.', '1');
