-- Valuation tables of the used means of transport (form 620), besides the
-- catalogues PATECAUT and PATECEMB: each row is in force from its first to
-- its last date, both included. Here and in the catalogues a key holds every
-- code the look-ups select rows by, the type letter included, with the first
-- day in force: the administration's tables may repeat a brand or model code
-- under another type letter from one date.

-- The brands of road vehicles and the makers of boats, by type letter.
CREATE TABLE PATIPVEH (
  TIPVEHIC VARCHAR(255) NOT NULL CHECK (length(TIPVEHIC) <= 255),
  CDMARCA VARCHAR(255) NOT NULL CHECK (length(CDMARCA) <= 255),
  DSMARCA VARCHAR(255) CHECK (length(DSMARCA) <= 255),
  FECDESDE DATETIME NOT NULL,
  FECHASTA DATETIME,
  UNIQUE (TIPVEHIC, CDMARCA, FECDESDE)
);

-- The first-year value of a brand and model of a type letter; an empty
-- FHASTA is still in force.
CREATE TABLE PAPREVEH (
  ITIPVEH4 VARCHAR(255) NOT NULL CHECK (length(ITIPVEH4) <= 255),
  CDMARVEH VARCHAR(255) NOT NULL CHECK (length(CDMARVEH) <= 255),
  CDMODVEH VARCHAR(255) NOT NULL CHECK (length(CDMODVEH) <= 255),
  VPREVEHI DOUBLE,
  FDESDE DATETIME NOT NULL,
  FHASTA DATETIME,
  UNIQUE (ITIPVEH4, CDMARVEH, CDMODVEH, FDESDE)
);

-- The first-year value of the cylinder-capacity band above VDESDECC up to
-- VHASTACC; an empty FHASTA is still in force.
CREATE TABLE PAPREMOT (
  VDESDECC DOUBLE NOT NULL,
  VHASTACC DOUBLE NOT NULL,
  VPREVEHI DOUBLE,
  FDESDE DATETIME NOT NULL,
  FHASTA DATETIME,
  UNIQUE (VDESDECC, VHASTACC, FDESDE)
);
