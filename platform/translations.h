#pragma once

#include <QString>

// The platform's own dialogs (open, save, print, page set-up, colour, font, the standard
// buttons) speak Chinese through Qt's Simplified Chinese translations, which the distribution
// ships in its Qt translation package.

// The folder the Qt translations are read from.
QString QtTranslationsDir();

// Loads Qt's Chinese translations (qtbase_zh_CN) into the running application, once. Call
// after the QApplication exists. False when the translation files are not installed.
bool InstallQtChineseTranslations();

// The program's locale is Chinese (China) whatever the machine's language: the calendar
// drop-down's month and day names, the file dialogs' dates, sizes and kinds.
// UseChineseLocaleEnvironment is called before the application object exists (the toolkit
// reads the machine's date and time conventions then, from LC_TIME); the rest after it.
void UseChineseLocaleEnvironment();
// Supplies the texts of the toolkit's file kinds
// that its translations keep under older names ("Folder"). Called by InstallQtChineseTranslations.
void UseChineseLocale();
// Chinese (China): the locale of the widgets that draw the toolkit's names of months and days
// (the date pickers and their calendars) and of the file dialogs. The program's default locale
// stays as it was, so that sorting and comparing texts are unchanged.
#include <QLocale>
QLocale ChineseLocale();
