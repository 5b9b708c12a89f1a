-- System and user parameters, and the counters. Parameter keys compare
-- without regard to case, as the original database did: keys composed at
-- run time find their row whatever the case of the parts.
CREATE TABLE PAPARSIS (
  CDPARSIS VARCHAR(255) COLLATE NOCASE NOT NULL CHECK (CDPARSIS <> '') PRIMARY KEY CHECK (length(CDPARSIS) <= 255),
  CDVALOR VARCHAR(255) CHECK (length(CDVALOR) <= 255)
);

CREATE TABLE FUPARAMETROS (
  CDPARAM VARCHAR(255) COLLATE NOCASE NOT NULL CHECK (CDPARAM <> '') PRIMARY KEY CHECK (length(CDPARAM) <= 255),
  DEVALOR VARCHAR(255) CHECK (length(DEVALOR) <= 255)
);

CREATE TABLE PACONTADOR (
  CDCONT INTEGER NOT NULL PRIMARY KEY,
  DEVALOR INTEGER,
  DEDESC VARCHAR(255) CHECK (length(DEDESC) <= 255)
);
