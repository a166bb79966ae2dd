@ECHO OFF
REM MAKETBL MAPFILE TABLE: checks MAPFILE and converts it, or its repair
REM where MAPCHECK can make one, into TABLE. TABLE is replaced only by a
REM whole table: a file that is not right, or cannot be read, leaves it as
REM it was, and TABLE may not be MAPFILE. Each finding is shown once, and
REM so is the code page of TABLE.
IF "%2"=="" GOTO USAGE
IF "%1"=="%2" GOTO SAME
MAPCHECK --stdout %1 > MAKETBL.TMP
IF ERRORLEVEL 2 GOTO UNREAD
IF ERRORLEVEL 1 GOTO REPAIR
TYPE MAKETBL.TMP
DEL MAKETBL.TMP
MAP2TBL -o %2 %1
IF ERRORLEVEL 1 GOTO UNMADE
TBL2MAP --identify %2
ECHO %2 is made.
GOTO END
:REPAIR
DEL MAKETBL.TMP
MAPCHECK --fill -o MAKETBL.TMP %1
IF ERRORLEVEL 2 GOTO UNREAD
IF ERRORLEVEL 1 GOTO WRONG
MAP2TBL -o %2 MAKETBL.TMP
IF ERRORLEVEL 1 GOTO UNMADE
DEL MAKETBL.TMP
TBL2MAP --identify %2
ECHO %2 is made from the repair of %1.
GOTO END
:WRONG
ECHO No table: %1 is not right.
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
