-- The version of each model and of the XSD its barcode payload follows,
-- named in the header of every payload. A model without a row takes the
-- last character of its key as version and 1 as XSD.
CREATE TABLE paverxsd (
  cdmodelo VARCHAR(255) NOT NULL CHECK (cdmodelo <> '') PRIMARY KEY CHECK (length(cdmodelo) <= 255),
  cdvermod VARCHAR(255) CHECK (length(cdvermod) <= 255),
  cdverxsd VARCHAR(255) CHECK (length(cdverxsd) <= 255)
);
