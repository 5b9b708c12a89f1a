-- The official self-assessment codes the administration's service issued
-- for the generation of a draft (CDBORRADOR, its code when they were
-- asked), in the order they were issued (NUMORDEN). A generation that did
-- not go through leaves them here, and the draft's next generation takes
-- them before it asks for any other: a code issued is never thrown away.
-- Once the draft is generated its code is gone, and so, at a later
-- generation, are its rows here.
CREATE TABLE FUCODEMITIDOS (
  CDBORRADOR VARCHAR(255) NOT NULL CHECK (length(CDBORRADOR) <= 255),
  NUMORDEN INTEGER NOT NULL,
  CDAUTOLIQ VARCHAR(255) NOT NULL CHECK (length(CDAUTOLIQ) <= 255),
  PRIMARY KEY (CDBORRADOR, NUMORDEN)
);
