-- Tariffs of form 620 (the rows of model 620A1 apply to it), with the one
-- figure the state act gives: the rate of transfers of movable goods, 4 %
-- (Real Decreto Legislativo 1/1993, texto refundido de la Ley del Impuesto
-- sobre Transmisiones Patrimoniales y Actos Jurídicos Documentados, art.
-- 11.1.a), as the general rate "TIP", in force from the day after the act's
-- publication (BOE of 20/10/1993).
--
-- Not shipped, since the act gives no figure for them: the reduced rate
-- "TIR", the engine factor "MOT", the boat engine amounts "GAB", "DIB",
-- "GAF" and "DIF" and the percentages by age of each type letter; nor the
-- valuation tables PATIPVEH, PATECAUT, PATECEMB, PAPREVEH and PAPREMOT.
-- Without them the first-year value, the percentage by age and the reduced
-- rate read 0 on the first page, and validation stops the declaration: a
-- base of 0, a rate of the declaration's kind or a boat's price or engine
-- amount missing at the accrual date is a severe finding.
INSERT INTO PATARIFA (CDMODELO, CDTARIFA, CDTIPTAF, NUMORDEN, PORCENTJ, FECDESDE, FECHASTA) VALUES
  ('620A1', 'TIP', 'PORCENTAJE', 1, 4.00, '1993-10-21 00:00:00', '9999-12-31 00:00:00');
