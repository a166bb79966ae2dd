@echo off
rem MAKETBL MAPFILE TABLE: checks MAPFILE and converts it, or its repair
rem where mapcheck can make one, into TABLE. TABLE is replaced only by a
rem whole table: a file that is not right, or cannot be read, leaves it as
rem it was, and TABLE may not be MAPFILE. The window shows the code page
rem of TABLE and what was done, in a few lines, and MAKETBL.LOG holds the
rem findings, each told once, and the nearest pages of a table that is no
rem known page: more MAKETBL.LOG shows them.
rem Names may hold blanks and &: each is shown through a FOR variable,
rem whose value the shell does not read again.
setlocal
if "%~2"=="" goto usage
if /i "%~f1"=="%~f2" goto same
set "work=%~2.$$$"
set "page=%~2.id$"
set repaired=
mapcheck --stdout "%~1" > MAKETBL.LOG
if errorlevel 2 goto unread
if errorlevel 1 goto repair
map2tbl -o "%~2" "%~1"
if errorlevel 1 goto unmade
goto page
:repair
mapcheck --stdout --fill -o "%work%" "%~1" > MAKETBL.LOG
if errorlevel 2 goto unread
if errorlevel 1 goto wrong
map2tbl -o "%~2" "%work%"
if errorlevel 1 goto unmade
del "%work%"
set repaired=1
:page
tbl2map --identify "%~2" > "%page%"
if errorlevel 1 goto nearest
type "%page%"
goto made
:nearest
type "%page%" >> MAKETBL.LOG
for %%t in ("%~2") do (
  echo %%~t is no known code page: MAKETBL.LOG names the nearest.
)
:made
del "%page%"
echo The findings: more MAKETBL.LOG
if defined repaired goto repaired
for %%t in ("%~2") do echo %%~t is made.
goto end
:repaired
for %%t in ("%~2") do for %%m in ("%~1") do (
  echo %%~t is made from the repair of %%~m.
)
goto end
:wrong
for %%m in ("%~1") do (
  echo No table: %%~m is not right. Why: more MAKETBL.LOG
)
exit /b 1
:unread
if exist "%work%" del "%work%"
for %%m in ("%~1") do echo No table: %%~m cannot be read.
exit /b 2
:unmade
if exist "%work%" del "%work%"
for %%t in ("%~2") do echo No table: %%~t cannot be written.
exit /b 2
:same
for %%t in ("%~2") do echo No table: %%~t is the mapping file itself.
exit /b 2
:usage
echo usage: MAKETBL MAPFILE TABLE
exit /b 2
:end
rem The table is made, whichever page it is.
exit /b 0
