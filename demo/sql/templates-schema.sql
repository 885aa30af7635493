-- Notice templates of a company, read with the notice database: on SQLite the file
-- data/notice/<company database>.db beside it, on PostgreSQL the company's schema.

-- Notice templates of programs: header and lines
CREATE TABLE TMCMC (
    MC001 VARCHAR(4) NOT NULL,   -- template category
    MC002 VARCHAR(10) NOT NULL,  -- template code
    MC003 VARCHAR(60) NOT NULL,  -- name
    MC004 VARCHAR(20) NOT NULL,  -- created by
    MC005 VARCHAR(20) NOT NULL,  -- program code
    MC006 VARCHAR(1) NOT NULL,   -- Y: active
    PRIMARY KEY (MC001, MC002)
);
CREATE INDEX TMCMC_PROGRAM ON TMCMC (MC005);

CREATE TABLE TMCMD (
    MD001 VARCHAR(4) NOT NULL,   -- template category
    MD002 VARCHAR(10) NOT NULL,  -- template code
    MD003 INTEGER NOT NULL,      -- line
    MD004 VARCHAR(1) NOT NULL,   -- occasion: 6 when a job has run
    MD005 VARCHAR(60) NOT NULL,  -- name
    MD006 VARCHAR(10) NOT NULL,  -- channel
    MD007 TEXT,                  -- recipients XML || message || link text
    PRIMARY KEY (MD001, MD002, MD003)
);
