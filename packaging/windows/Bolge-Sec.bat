@echo off
rem Sohbet bolgesi secici: oyunun bir karesi uzerinde sohbet kutusunu secip ayar.json'a kaydeder.
start "" "%~dp0Tarvix.exe" --bolge
