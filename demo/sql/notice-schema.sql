-- The notice database: the message queue the job writes its completion notices into. The
-- clients open it themselves, so on SQLite it is a file of its own (data/notice/NOTICE.db)
-- and on PostgreSQL a login may only add rows to ADMTC and read the numbers of both tables.

-- Message queue: pending messages, and the ones already delivered
CREATE TABLE ADMTC (
    TC001 VARCHAR(14) NOT NULL PRIMARY KEY, -- day and serial
    TC002 VARCHAR(20) NOT NULL,             -- sender
    TC003 TEXT NOT NULL,                    -- recipients (XML)
    TC004 VARCHAR(17) NOT NULL,             -- time stamp YYYYMMDDHHNNSSZZZ
    TC005 VARCHAR(1) NOT NULL,              -- Y: delivered
    TC006 VARCHAR(255) NOT NULL,            -- title
    TC007 TEXT NOT NULL,                    -- link text
    TC008 TEXT NOT NULL,                    -- message
    TC009 VARCHAR(1) NOT NULL,              -- message kind
    COMPANY VARCHAR(20) NOT NULL,
    CREATOR VARCHAR(20) NOT NULL,
    CREATE_DATE VARCHAR(17) NOT NULL,
    FLAG INTEGER NOT NULL
);
CREATE INDEX ADMTC_TC004 ON ADMTC (TC004);

CREATE TABLE ADMTD (
    TD001 VARCHAR(14) NOT NULL PRIMARY KEY,
    TD002 VARCHAR(20) NOT NULL,
    TD003 TEXT NOT NULL,
    TD004 VARCHAR(17) NOT NULL,
    TD005 VARCHAR(1) NOT NULL,
    TD006 VARCHAR(255) NOT NULL,
    TD007 TEXT NOT NULL,
    TD008 TEXT NOT NULL,
    TD009 VARCHAR(1) NOT NULL,
    COMPANY VARCHAR(20) NOT NULL,
    CREATOR VARCHAR(20) NOT NULL,
    CREATE_DATE VARCHAR(17) NOT NULL,
    FLAG INTEGER NOT NULL
);
CREATE INDEX ADMTD_TD004 ON ADMTD (TD004);
