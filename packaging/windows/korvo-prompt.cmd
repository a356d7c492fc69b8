@echo off
rem The Start menu's "Korvo Driver command prompt" runs this in a new command
rem prompt: korvo-cli from this folder on the PATH, the prompt left in the
rem folder it started in (the user's Documents).
set "PATH=%~dp0;%PATH%"
echo Korvo Driver: korvo-cli --help lists its commands; korvo-cli devices looks for the device.
