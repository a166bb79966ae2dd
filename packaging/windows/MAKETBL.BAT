@echo off
rem MAKETBL MAPFILE TABLE: checks MAPFILE and converts it, or its repair
rem where mapcheck can make one, into TABLE. TABLE is replaced only by a
rem whole table: a file that is not right, or cannot be read, leaves it as
rem it was. Each finding is shown once. Names may hold blanks.
setlocal
if "%~2"=="" goto usage
set "work=%~2.$$$"
mapcheck --stdout "%~1" > "%work%"
if errorlevel 2 goto unread
if errorlevel 1 goto repair
type "%work%"
del "%work%"
map2tbl -o "%~2" "%~1"
if errorlevel 1 goto unmade
echo %~2 is made.
goto end
:repair
del "%work%"
mapcheck --fill -o "%work%" "%~1"
if errorlevel 2 goto unread
if errorlevel 1 goto wrong
map2tbl -o "%~2" "%work%"
if errorlevel 1 goto unmade
del "%work%"
echo %~2 is made from the repair of %~1.
goto end
:wrong
echo No table: %~1 is not right.
exit /b 1
:unread
if exist "%work%" del "%work%"
echo No table: %~1 cannot be read.
exit /b 2
:unmade
if exist "%work%" del "%work%"
echo No table: %~2 cannot be written.
exit /b 2
:usage
echo usage: MAKETBL MAPFILE TABLE
exit /b 2
:end
