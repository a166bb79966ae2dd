@ECHO OFF
REM MAKETBL MAPFILE TABLE: checks MAPFILE and converts it, or its repair
REM where MAPCHECK can make one, into TABLE. TABLE is replaced only by a
REM whole table: a file that is not right, or cannot be read, leaves it as
REM it was, and TABLE may not be MAPFILE. The screen shows the code page
REM of TABLE and what was done, in a few lines, and MAKETBL.LOG holds the
REM findings, each told once, and the nearest pages of a table that is no
REM known page: TYPE MAKETBL.LOG | MORE shows them.
IF "%2"=="" GOTO USAGE
IF "%1"=="%2" GOTO SAME
IF EXIST MAKETBL.TMP DEL MAKETBL.TMP
MAPCHECK --stdout %1 > MAKETBL.LOG
IF ERRORLEVEL 2 GOTO UNREAD
IF ERRORLEVEL 1 GOTO REPAIR
MAP2TBL -o %2 %1
IF ERRORLEVEL 1 GOTO UNMADE
GOTO PAGE
:REPAIR
MAPCHECK --stdout --fill -o MAKETBL.TMP %1 > MAKETBL.LOG
IF ERRORLEVEL 2 GOTO UNREAD
IF ERRORLEVEL 1 GOTO WRONG
MAP2TBL -o %2 MAKETBL.TMP
IF ERRORLEVEL 1 GOTO UNMADE
:PAGE
TBL2MAP --identify %2 > MAKETBL.$$$
IF ERRORLEVEL 1 GOTO NEAREST
TYPE MAKETBL.$$$
GOTO MADE
:NEAREST
TYPE MAKETBL.$$$ >> MAKETBL.LOG
ECHO %2 is no known code page: MAKETBL.LOG names the nearest.
:MADE
DEL MAKETBL.$$$
ECHO The findings: TYPE MAKETBL.LOG
IF NOT EXIST MAKETBL.TMP ECHO %2 is made.
IF NOT EXIST MAKETBL.TMP GOTO END
DEL MAKETBL.TMP
ECHO %2 is made from the repair of %1.
GOTO END
:WRONG
ECHO No table: %1 is not right. Why: TYPE MAKETBL.LOG
GOTO END
:UNREAD
IF EXIST MAKETBL.TMP DEL MAKETBL.TMP
ECHO No table: %1 cannot be read.
GOTO END
:UNMADE
IF EXIST MAKETBL.TMP DEL MAKETBL.TMP
ECHO No table: %2 cannot be written.
GOTO END
:SAME
ECHO No table: %2 is the mapping file itself.
GOTO END
:USAGE
ECHO usage: MAKETBL MAPFILE TABLE
:END
