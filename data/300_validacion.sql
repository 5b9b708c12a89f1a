-- Parameter tables read by the document's lookups and checks: tariffs,
-- legal grounds, abbreviated expressions (the legal acts of a form), the
-- holidays of the working-day counts and the legal notice texts.

-- One row per tariff line, in force from FECDESDE to FECHASTA inclusive:
-- its rate PORCENTJ, the band or range from RANGOINI to RANGOFIN and its
-- amount VIMPORTE, as each tariff kind uses them.
CREATE TABLE PATARIFA (
  PORCENTJ DOUBLE,
  NUMORDEN INTEGER,
  CDMODELO VARCHAR(255) CHECK (length(CDMODELO) <= 255),
  CDTIPTAF VARCHAR(255) CHECK (length(CDTIPTAF) <= 255),
  CDTARIFA VARCHAR(255) CHECK (length(CDTARIFA) <= 255),
  FECDESDE DATETIME,
  FECHASTA DATETIME,
  RANGOINI DOUBLE,
  RANGOFIN DOUBLE,
  VIMPORTE DOUBLE
);
CREATE INDEX PATARIFA_CDMODELO ON PATARIFA (CDMODELO, CDTIPTAF, CDTARIFA);

-- Same columns as the code table; ITBAJA "N" marks the rows in force, and
-- the ground applies to acts accrued from FEDESDE to FEHASTA inclusive.
CREATE TABLE PA_FUNDAMENTOS (
  CDCONCEP VARCHAR(255) NOT NULL CHECK (length(CDCONCEP) <= 255),
  CDFILTRO VARCHAR(255) CHECK (length(CDFILTRO) <= 255),
  CDCODIGO VARCHAR(255) NOT NULL CHECK (length(CDCODIGO) <= 255),
  DEVALOR VARCHAR(255) CHECK (length(DEVALOR) <= 255),
  DEOBSERV VARCHAR(255) CHECK (length(DEOBSERV) <= 255),
  ITBAJA VARCHAR(255) CHECK (length(ITBAJA) <= 255),
  FEDESDE DATETIME,
  FEHASTA DATETIME
);
CREATE INDEX PA_FUNDAMENTOS_CDCONCEP ON PA_FUNDAMENTOS (CDCONCEP, CDFILTRO);

-- The abbreviated expressions of each model, shown by CDORDEN; a tariff row
-- whose CDTARIFA is the expression code says when it is in force.
CREATE TABLE PA_EXPR_ABREVIADAS (
  CDMODELO VARCHAR(255) NOT NULL CHECK (length(CDMODELO) <= 255),
  CDCODIGO VARCHAR(255) NOT NULL CHECK (length(CDCODIGO) <= 255),
  DEVALOR VARCHAR(255) CHECK (length(DEVALOR) <= 255),
  CDORDEN INTEGER,
  OBLIG_TRANSMITENTE VARCHAR(255) CHECK (length(OBLIG_TRANSMITENTE) <= 255),
  ADMITE_BIENES VARCHAR(255) CHECK (length(ADMITE_BIENES) <= 255),
  NATURALEZA_BIEN VARCHAR(255) CHECK (length(NATURALEZA_BIEN) <= 255),
  OBLIG_REF_CATASTRAL_URB VARCHAR(255) CHECK (length(OBLIG_REF_CATASTRAL_URB) <= 255),
  DEOBSERV VARCHAR(255) CHECK (length(DEOBSERV) <= 255),
  PRIMARY KEY (CDMODELO, CDCODIGO)
);

-- One holiday per row.
CREATE TABLE PAFESTIVOS (
  FECHA DATETIME
);

-- Legal notices: the text (second column) and its blocking flag (third) of
-- each code, in force from FECDESDE to FECHASTA inclusive.
CREATE TABLE PATEXTOS (
  CDCODIGO VARCHAR(255) NOT NULL CHECK (length(CDCODIGO) <= 255),
  DETEXTO TEXT,
  ITBLOQUEO SMALLINT,
  FECDESDE DATETIME,
  FECHASTA DATETIME
);
CREATE INDEX PATEXTOS_CDCODIGO ON PATEXTOS (CDCODIGO);
