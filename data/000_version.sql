-- The data version of the database: of its schema and of the rows the
-- program ships and owns in it. A start of the program on a database of an
-- earlier version brings both up to its own (CVersionDatos); raise the number
-- with every change of the schema or of those rows that databases already
-- made must take. A database without this table is of version 1.
-- DEHUELLA is the fingerprint of the scripts the database was made or last
-- brought up to date from, FEACTUALIZA when it was brought up to date; a new
-- database takes the fingerprint of the scripts that made it, and no date.
CREATE TABLE FUVERSIONBD (
  NUMVERSION INTEGER NOT NULL,
  DEHUELLA VARCHAR(255) CHECK (length(DEHUELLA) <= 255),
  FEACTUALIZA DATETIME
);

INSERT INTO FUVERSIONBD (NUMVERSION) VALUES (3);
