-- Form 601 (model 601A1), documented legal acts: the tables only it reads,
-- where each box lies, its validation texts, and the parameter rows it needs
-- to open and work.

-- Value bands of the abbreviated expressions related by RELACION (the
-- DEOBSERV of an expression): the expression whose band, from VALORINI
-- (excluded) to VALORFIN (included), holds the value of the property.
CREATE TABLE PARELABRV (
  MODELO VARCHAR(255) NOT NULL CHECK (length(MODELO) <= 255),
  EXPRABRV VARCHAR(255) NOT NULL CHECK (length(EXPRABRV) <= 255),
  RELACION VARCHAR(255) CHECK (length(RELACION) <= 255),
  VALORINI DOUBLE,
  VALORFIN DOUBLE
);
CREATE INDEX PARELABRV_RELACION ON PARELABRV (RELACION);

-- The exemption (a legal ground of concept "FEX") and its condition that an
-- abbreviated expression carries from FEDESDE to FEHASTA inclusive; an empty
-- condition applies the exemption by itself.
CREATE TABLE PAEXENCIONES (
  MODELO VARCHAR(255) NOT NULL CHECK (length(MODELO) <= 255),
  EXPRABRVDA VARCHAR(255) NOT NULL CHECK (length(EXPRABRVDA) <= 255),
  CDEXENCION VARCHAR(255) CHECK (length(CDEXENCION) <= 255),
  CDCONDICION VARCHAR(255) CHECK (length(CDCONDICION) <= 255),
  FEDESDE DATETIME,
  FEHASTA DATETIME
);
CREATE INDEX PAEXENCIONES_EXPRABRVDA ON PAEXENCIONES (MODELO, EXPRABRVDA);

-- The page type of each box: the annex "A" holds the urban and rustic
-- slots, the annex "B" the mortgaged goods, every other box lies on the
-- taxpayer's form page "1" (the bank copy "2" takes its boxes from it).
INSERT INTO PADEMOTIPA (CDMODELO, CDCASILLA, DETIPOPAG)
WITH RECURSIVE casillas(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM casillas WHERE n < 1104)
SELECT '601A1', printf('%03d', n),
       CASE WHEN n BETWEEN 89 AND 167 OR n BETWEEN 325 AND 330 OR n BETWEEN 920 AND 991
                 OR n BETWEEN 1101 AND 1104 THEN 'A'
            WHEN n BETWEEN 501 AND 540 THEN 'B'
            ELSE '1' END
FROM casillas;
INSERT INTO PADEMOTIPA (CDMODELO, CDCASILLA, DETIPOPAG) VALUES ('601A1', '8754', '1');

-- Texts and types of the validation codes (type "1" severe, "0" warning).
-- Filled in by the checks: "601A100039" the expression (%1) and the suffix
-- (%2); "601A100048" the number of the urban slot (%1); "601A100042" the expression (%1), the word (%2) and the ground
-- (%3); "601A100047" the text of ground "99" (%1); "601A100060" the
-- expression the value points to (%1); "601A100072" the ceiling (%1);
-- "601A100074" the tariff code (%1) and the accrual date (%2); "601A100075"
-- the further taxpayer (%1) and what its own declaration fails (%2);
-- "601A100076" the expression as the declaration spells it (%1);
-- "601A100031", "601A100032" and "601A100036" what was corrected or which
-- boxes were emptied (%1); "601A100077" the date (%1) and its box (%2);
-- "601A100081" the stored reduction (%1) and the computed one (%2). Numbers
-- 16, 49, 51, 53, 54, 58, 59, 61 to 64 and 66 to 69 are raised by no check.
INSERT INTO PAERRSIS (CDERRSIS, DEERRSIS, CDTIPERR) VALUES
  ('601A100001', 'Debe indicar la clase de documento: notarial, judicial o administrativo.', '1'),
  ('601A100002', 'Ha marcado exento o no sujeto: indique el fundamento legal (casilla 51).', '1'),
  ('601A100003', 'La base imponible (casilla 52) no puede ser inferior al valor declarado (casilla 47).', '1'),
  ('601A100004', 'Debe indicar el servicio territorial u oficina liquidadora.', '1'),
  ('601A100005', 'Debe indicar la descripción del acto o contrato (casilla 38).', '1'),
  ('601A100006', 'Debe indicar el valor declarado (casilla 47).', '1'),
  ('601A100007', 'Debe indicar la base imponible (casilla 52).', '1'),
  ('601A100008', 'Debe indicar el NIF del sujeto pasivo (casilla 1).', '1'),
  ('601A100009', 'Debe indicar el NIF del presentador (casilla 63).', '1'),
  ('601A100010', 'El acto exige transmitente: indique su NIF (casilla 16).', '1'),
  ('601A100011', 'En un documento notarial debe indicar los apellidos y el nombre del notario.', '1'),
  ('601A100012', 'En un documento notarial debe indicar el número de protocolo (casilla 41).', '1'),
  ('601A100013', 'Los datos de la página no caben en el código de barras: la declaración es demasiado extensa.', '1'),
  ('601A100014', 'La expresión abreviada no está en vigor en la fecha de devengo.', '1'),
  ('601A100015', 'La fecha de la primera liquidación no puede ser anterior a la fecha de devengo.', '1'),
  ('601A100016', 'Revise los datos de la autoliquidación.', '1'),
  ('601A100017', 'El acto admite bienes: relacione los bienes en el anexo o indique el valor declarado.', '1'),
  ('601A100018', 'La fecha de firma de la declaración no es válida.', '1'),
  ('601A100019', 'En una liquidación complementaria debe indicar el año de la primera liquidación (casilla 912).', '1'),
  ('601A100020', 'En una liquidación complementaria debe indicar el número de la primera liquidación (casilla 913).', '1'),
  ('601A100021', 'La fecha de presentación no puede ser posterior a la fecha actual.', '1'),
  ('601A100022', 'El número de justificante de la primera liquidación no es válido para este modelo.', '1'),
  ('601A100023', 'La base imponible no corresponde al primer tramo de la expresión abreviada.', '1'),
  ('601A100024', 'La base imponible no corresponde al segundo tramo de la expresión abreviada.', '1'),
  ('601A100025', 'La base imponible no corresponde al tercer tramo de la expresión abreviada.', '1'),
  ('601A100026', 'El año de la primera liquidación (casilla 912) no es válido.', '1'),
  ('601A100027', 'El año de la primera liquidación (casilla 912) no puede ser anterior al año de devengo.', '1'),
  ('601A100028', 'Sólo puede marcar una clase de documento.', '1'),
  ('601A100029', 'Los datos del notario y del protocolo sólo corresponden a un documento notarial.', '1'),
  ('601A100030', 'El valor declarado no coincide con la suma de los valores de los bienes.', '1'),
  ('601A100031', 'El tipo de gravamen (casilla 56) no corresponde a la expresión abreviada: %1.', '1'),
  ('601A100032', 'El porcentaje de bonificación de la cuota no corresponde a ninguna bonificación en vigor (casilla 996): %1.', '1'),
  ('601A100033', 'La declaración no está prescrita en la fecha actual.', '1'),
  ('601A100034', 'La declaración no puede estar a la vez exenta y no sujeta.', '1'),
  ('601A100035', 'Los datos de la primera liquidación sólo corresponden a una liquidación complementaria.', '1'),
  ('601A100036', 'Los importes de la liquidación no son los que resultan de sus datos: en la página, vuelva a escribir la base imponible (casilla 52) o el porcentaje de reducción (casilla 53) para que se calculen de nuevo. %1', '1'),
  ('601A100037', 'Ha indicado un fundamento legal sin marcar exento o no sujeto.', '1'),
  ('601A100038', 'La declaración no puede tener a la vez bienes urbanos y rústicos.', '1'),
  ('601A100039', 'La clase de bienes no corresponde a la expresión abreviada %1 %2.', '1'),
  ('601A100040', 'El fundamento legal (casilla 51) no está en vigor en la fecha de devengo.', '1'),
  ('601A100041', 'El código de notario no corresponde a ningún notario.', '1'),
  ('601A100042', 'La expresión abreviada %1 exige marcar %2 con el fundamento legal %3.', '1'),
  ('601A100043', 'Faltan la fecha del documento o la marca bis, o la fecha del documento no es la fecha de devengo.', '1'),
  ('601A100044', 'La bonificación de la cuota no tiene porcentaje en vigor en la fecha de devengo.', '1'),
  ('601A100045', 'Los datos de la bonificación de la cuota no son correctos o no corresponden a la expresión abreviada.', '1'),
  ('601A100046', 'El sujeto pasivo no puede ser a la vez el transmitente.', '1'),
  ('601A100047', 'Para un acto no sujeto el fundamento legal debe ser: %1.', '1'),
  ('601A100048', 'Indique la referencia catastral del bien urbano %1 del anexo.', '1'),
  ('601A100049', 'Revise los datos de la autoliquidación.', '1'),
  ('601A100050', 'La referencia catastral del bien no es válida.', '1'),
  ('601A100051', 'Revise los datos de la autoliquidación.', '1'),
  ('601A100052', 'Indique el valor declarado del bien.', '1'),
  ('601A100053', 'Revise los datos de la autoliquidación.', '1'),
  ('601A100054', 'Revise los datos de la autoliquidación.', '1'),
  ('601A100055', 'El valor de tasación del bien debe ser mayor que cero.', '1'),
  ('601A100056', 'El porcentaje adquirido debe ser mayor que cero y no superar el cien por cien.', '1'),
  ('601A100057', 'La descripción del bien hipotecado debe ser una referencia catastral válida de 20 caracteres.', '1'),
  ('601A100058', 'Revise los datos de la autoliquidación.', '1'),
  ('601A100059', 'Revise los datos de la autoliquidación.', '1'),
  ('601A100060', 'El valor de los bienes corresponde a la expresión abreviada %1.', '0'),
  ('601A100061', 'Revise los datos de la autoliquidación.', '1'),
  ('601A100062', 'Revise los datos de la autoliquidación.', '1'),
  ('601A100063', 'Revise los datos de la autoliquidación.', '1'),
  ('601A100064', 'Revise los datos de la autoliquidación.', '1'),
  ('601A100065', 'El año del documento anterior falta, no es válido, es anterior al año de devengo o es futuro.', '1'),
  ('601A100066', 'Revise los datos de la autoliquidación.', '1'),
  ('601A100067', 'Revise los datos de la autoliquidación.', '1'),
  ('601A100068', 'Revise los datos de la autoliquidación.', '1'),
  ('601A100069', 'Revise los datos de la autoliquidación.', '1'),
  ('601A100070', 'La bonificación de la cuota sólo se aplica si el sujeto pasivo es una persona física.', '1'),
  ('601A100071', 'La bonificación de la cuota exige una sola vivienda habitual, con dos plazas de garaje y un trastero como máximo.', '1'),
  ('601A100072', 'El valor de los bienes supera el máximo de %1 euros que admite la bonificación de la cuota.', '1'),
  ('601A100073', 'La bonificación de la cuota exige que la vivienda sea la vivienda habitual.', '1'),
  ('601A100074', 'No consta en las tablas de tarifas un tipo o porcentaje de %1 en vigor el %2: no se puede liquidar.', '1'),
  ('601A100075', 'La autoliquidación del sujeto pasivo %1 no superaría la validación, y no se genera ninguna: %2', '1'),
  ('601A100076', 'La expresión abreviada %1 (casilla 37) no es ninguna de las del modelo: indíquela tal como figura en la lista de expresiones abreviadas.', '1'),
  ('601A100077', 'La fecha %1 de la casilla %2 no existe en el calendario: indique una fecha válida.', '1'),
  ('601A100078', 'El recargo (casilla 61) debe quedar vacío: la autoliquidación del programa no lleva recargo ni intereses de demora, y con un importe en esa casilla no se puede generar. Bórrelo: el total a ingresar (casilla 62) será el de la casilla 60.', '1'),
  ('601A100079', 'Los intereses de demora (casilla 79) deben quedar vacíos: la autoliquidación del programa no lleva recargo ni intereses de demora, y con un importe en esa casilla no se puede generar. Bórrelos: el total a ingresar (casilla 62) será el de la casilla 60.', '1'),
  ('601A100080', 'El porcentaje de reducción (casilla 53) debe estar entre 0 y 100.', '1'),
  ('601A100081', 'La reducción (casilla 54) es %1, y la que resulta del porcentaje de reducción (casilla 53) sobre la base imponible (casilla 52) es %2: vuelva a escribir el porcentaje de reducción en la página para que se calcule.', '1'),
  ('601A100082', 'Debe indicar la expresión abreviada del acto (casilla 37): sin ella no se conoce el tipo de gravamen, y la cuota no se puede liquidar.', '1'),
  ('601A100083', 'El importe %1 de la casilla %2 es negativo: el valor declarado y la base imponible no pueden ser negativos.', '1');

-- The abbreviated expressions the form's own rules name, with texts of our
-- own: the scale expressions of urban and rustic property, the exempt and
-- the not-subject act, the act of the home-loan bonus, and the notarial
-- documents at the state act's general rate.
INSERT INTO PA_EXPR_ABREVIADAS (CDMODELO, CDCODIGO, DEVALOR, CDORDEN, OBLIG_TRANSMITENTE, ADMITE_BIENES,
                                NATURALEZA_BIEN, OBLIG_REF_CATASTRAL_URB, DEOBSERV) VALUES
  ('601', 'AJG', 'Documentos notariales: tipo general', 1, 'N', 'S', 'T', 'N', NULL),
  ('601', 'AU0', 'Actos sobre bienes urbanos: tarifa por escala', 2, 'N', 'S', 'U', 'S', NULL),
  ('601', 'AR0', 'Actos sobre bienes rústicos: tarifa por escala', 3, 'N', 'S', 'R', 'N', NULL),
  ('601', 'NBA', 'Préstamos o créditos para la vivienda habitual', 4, 'N', 'S', 'P', 'N', NULL),
  ('601', 'CH1', 'Acto exento', 5, 'N', 'N', NULL, 'N', NULL),
  ('601', 'AJ0', 'Acto no sujeto', 6, 'N', 'N', NULL, 'N', NULL);

-- The one figure of form 601 that a public source gives: the state act's
-- general rate of notarial documents, 0,50 % (Real Decreto Legislativo
-- 1/1993, texto refundido de la Ley del Impuesto sobre Transmisiones
-- Patrimoniales y Actos Jurídicos Documentados, art. 31.2), in force from
-- the day after the act's publication (BOE of 20/10/1993).
--
-- Not shipped, since no public source at hand gives them for the region:
-- the scales of "AU0" and "AR0", the rate of "NBA", the bonus percentages
-- and ceilings of "B09", "B10" and "B12", and the value bands (PARELABRV).
-- Without them validation reports the missing figure ("601A100074") and
-- no such declaration is generated until the administration's tables are
-- loaded.
INSERT INTO PATARIFA (CDMODELO, CDTARIFA, CDTIPTAF, NUMORDEN, PORCENTJ, FECDESDE, FECHASTA) VALUES
  ('601A1', 'AJG', 'PORCENTAJE', 1, 0.50, '1993-10-21 00:00:00', '9999-12-31 00:00:00');

-- Quota bonuses (concept "BON", family "601"): code, text and the
-- expression that carries the bonus by itself ("***": none, any fits); and
-- the code the first page shows for each (concept "XML-TR-BON", model
-- 601A1, the shown code as observation).
INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, DEOBSERV) VALUES
  ('BON', '601', 'B09', 'Bonificación en préstamos o créditos para la vivienda habitual', 'NBA'),
  ('BON', '601', 'B10', 'Bonificación en la adquisición de la vivienda habitual', '***'),
  ('BON', '601', 'B12', 'Bonificación en la adquisición de la vivienda habitual (segundo supuesto)', '***'),
  ('XML-TR-BON', '601A1', 'B09', 'Bonificación en préstamos o créditos para la vivienda habitual', 'B09'),
  ('XML-TR-BON', '601A1', 'B10', 'Bonificación en la adquisición de la vivienda habitual', 'B10'),
  ('XML-TR-BON', '601A1', 'B12', 'Bonificación en la adquisición de la vivienda habitual (segundo supuesto)', 'B12');

-- Legal grounds of exemption and non-subjection of form 601, and the
-- exemption the two acts without rate carry.
INSERT INTO PA_FUNDAMENTOS (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, DEOBSERV, ITBAJA, FEDESDE, FEHASTA) VALUES
  ('FEX', '601', '19', 'Exención del acto (fundamento 19)', NULL, 'N', '1993-10-21 00:00:00', '9999-12-31 00:00:00'),
  ('FEX', '601', '99', 'Acto no sujeto', NULL, 'N', '1993-10-21 00:00:00', '9999-12-31 00:00:00');

INSERT INTO PAEXENCIONES (MODELO, EXPRABRVDA, CDEXENCION, CDCONDICION, FEDESDE, FEHASTA) VALUES
  ('601A1', 'CH1', '19', NULL, '1993-10-21 00:00:00', '9999-12-31 00:00:00'),
  ('601A1', 'AJ0', '99', 'NO SUJETO', '1993-10-21 00:00:00', '9999-12-31 00:00:00');

-- The bonus code in the page payloads: box 996 holds the program's code,
-- the payload carries the code the administration reads (the observation
-- of its "XML-TR-BON" row), through the translating rule of its record.
INSERT INTO PATIPINFCAS (CDMODELO, CDREGISTRO, NUMREG, NUMORDEN, CDCASILLA, XMLTAG) VALUES
  ('601A1', 'BON', 1, 1, '996', 'BonificacionCodigo');
INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, DEOBSERV) VALUES
  ('XML', '601A1', 'BON', 'TRADUCE:996BonificacionCodigo',
   'SELECT DEOBSERV FROM PACONCOD WHERE CDCONCEP = ''XML-TR-BON'' AND CDFILTRO = ''601A1'' AND CDCODIGO = %1');
