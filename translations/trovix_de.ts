<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>BusyDialog</name>
    <message>
        <source>Deriving key…</source>
        <translation>Schlüssel wird abgeleitet…</translation>
    </message>
</context>
<context>
    <name>BusyWork</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Trovix product page</source>
        <translation>Trovix-Produktseite</translation>
    </message>
    <message>
        <source>About Trovix</source>
        <translation>Über Trovix</translation>
    </message>
    <message>
        <source>Pocket Trovix</source>
        <translation>Pocket Trovix</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Version 1.0</translation>
    </message>
    <message>
        <source>Keeps your passwords in one encrypted vault.</source>
        <translation>Bewahrt Ihre Passwörter in einem verschlüsselten Tresor auf.</translation>
    </message>
    <message>
        <source>Copyright © Ostrelin</source>
        <translation>Copyright © Ostrelin</translation>
    </message>
</context>
<context>
    <name>CCommentPage</name>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
</context>
<context>
    <name>CExpirationPage</name>
    <message>
        <source>none</source>
        <translation>keines</translation>
    </message>
    <message>
        <source>Expiration date</source>
        <translation>Ablaufdatum</translation>
    </message>
    <message>
        <source>Period (days)</source>
        <translation>Gültigkeitsdauer (Tage)</translation>
    </message>
    <message>
        <source>Last changed</source>
        <translation>Zuletzt geändert</translation>
    </message>
</context>
<context>
    <name>CFinder</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find Next (Enter)</source>
        <translation>Weitersuchen (Eingabe)</translation>
    </message>
    <message>
        <source>Hide Find Bar (Esc)</source>
        <translation>Suchleiste ausblenden (Esc)</translation>
    </message>
</context>
<context>
    <name>CFolderDlg</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
</context>
<context>
    <name>CGeneratorDlg</name>
    <message>
        <source>A..Z</source>
        <translation>A..Z</translation>
    </message>
    <message>
        <source>a..z</source>
        <translation>a..z</translation>
    </message>
    <message>
        <source>0..9</source>
        <translation>0..9</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Erzeugen</translation>
    </message>
    <message>
        <source>Password Generator</source>
        <translation>Passwortgenerator</translation>
    </message>
    <message>
        <source>Custom characters</source>
        <translation>Benutzerdefinierte Zeichen</translation>
    </message>
    <message>
        <source>Password length:</source>
        <translation>Passwortlänge:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Characters:</source>
        <translation>Zeichen:</translation>
    </message>
</context>
<context>
    <name>CHealthDlg</name>
    <message>
        <source>&amp;Go to</source>
        <translation>&amp;Gehe zu</translation>
    </message>
    <message>
        <source>Health Report</source>
        <translation>Gesundheitsbericht</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>The vault has changed since the report was made. Close it and run the health report again to go to entries.</source>
        <translation>Der Tresor hat sich seit dem Bericht geändert. Schließen Sie ihn und erstellen Sie den Gesundheitsbericht erneut, um zu Einträgen zu gehen.</translation>
    </message>
    <message>
        <source>Entries checked: %1</source>
        <extracomment>%1 the number of password entries looked at</extracomment>
        <translation>Geprüfte Einträge: %1</translation>
    </message>
    <message>
        <source>Nothing needs attention.</source>
        <translation>Nichts braucht Aufmerksamkeit.</translation>
    </message>
    <message>
        <source>Expired (%1)</source>
        <extracomment>%1 how many</extracomment>
        <translation>Abgelaufen (%1)</translation>
    </message>
    <message>
        <source>Expiring within %1 days (%2)</source>
        <extracomment>%1 the number of days looked ahead, %2 how many</extracomment>
        <translation>Läuft innerhalb von %1 Tagen ab (%2)</translation>
    </message>
    <message>
        <source>Reused passwords (%1)</source>
        <extracomment>%1 how many groups of entries that share one password</extracomment>
        <translation>Mehrfach benutzte Passwörter (%1)</translation>
    </message>
    <message>
        <source>Weak passwords (%1)</source>
        <extracomment>%1 how many</extracomment>
        <translation>Schwache Passwörter (%1)</translation>
    </message>
    <message>
        <source>expired on %1</source>
        <extracomment>%1 a date</extracomment>
        <translation>abgelaufen am %1</translation>
    </message>
    <message>
        <source>expires on %1</source>
        <extracomment>%1 a date</extracomment>
        <translation>läuft ab am %1</translation>
    </message>
    <message>
        <source>group %1: %2 entries</source>
        <extracomment>%1 the number of the group, %2 how many entries share its password</extracomment>
        <translation>Gruppe %1: %2 Einträge</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Commands</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <source>Trovix[*]</source>
        <extracomment>The product name; &quot;[*]&quot; is where the unsaved-changes marker goes</extracomment>
        <translation>Trovix[*]</translation>
    </message>
    <message>
        <source>%1[*] — Trovix</source>
        <extracomment>%1 the vault&apos;s file name; &quot;[*]&quot; is where the unsaved-changes marker goes</extracomment>
        <translation>%1[*] — Trovix</translation>
    </message>
</context>
<context>
    <name>CMainPage</name>
    <message>
        <source>Copy the login</source>
        <translation>Benutzernamen kopieren</translation>
    </message>
    <message>
        <source>Copy the password</source>
        <translation>Passwort kopieren</translation>
    </message>
    <message>
        <source>Copy the URL</source>
        <translation>URL kopieren</translation>
    </message>
    <message>
        <source>Copy the custom value</source>
        <translation>Benutzerdefinierten Wert kopieren</translation>
    </message>
    <message>
        <source>Generate a password</source>
        <translation>Passwort erzeugen</translation>
    </message>
    <message>
        <source>Open the URL in the browser</source>
        <translation>URL im Browser öffnen</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>CMasterPasswordDlg</name>
    <message>
        <source>Master Password</source>
        <translation>Master-Passwort</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>&amp;Confirm:</source>
        <translation>&amp;Bestätigen:</translation>
    </message>
    <message>
        <source>Wrong password confirmation!</source>
        <translation>Die Bestätigung stimmt nicht mit dem Passwort überein!</translation>
    </message>
</context>
<context>
    <name>COpenPasswordDlg</name>
    <message>
        <source>Master Password</source>
        <translation>Master-Passwort</translation>
    </message>
    <message>
        <source>&amp;Password</source>
        <translation>&amp;Passwort</translation>
    </message>
    <message>
        <source>Enter a password to open:</source>
        <translation>Passwort zum Öffnen eingeben:</translation>
    </message>
</context>
<context>
    <name>COptionsDlg</name>
    <message>
        <source>Open recent file on starting</source>
        <translation>Zuletzt geöffnete Datei beim Start öffnen</translation>
    </message>
    <message>
        <source>Minimize after copy</source>
        <translation>Nach dem Kopieren minimieren</translation>
    </message>
    <message>
        <source>Mask password</source>
        <translation>Passwort verdecken</translation>
    </message>
    <message>
        <source>Save old password</source>
        <translation>Altes Passwort aufbewahren</translation>
    </message>
    <message>
        <source>Clear Clipboard on closing</source>
        <translation>Zwischenablage beim Beenden leeren</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>login</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>url</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Search fields</source>
        <translation>Suchfelder</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Sicherheit</translation>
    </message>
    <message>
        <source>Never</source>
        <extracomment>The clipboard timeout of 0 seconds: copies stay until the program ends
----------
The lock time of 0 minutes: the window never locks by itself</extracomment>
        <translation>Nie</translation>
    </message>
    <message>
        <source> s</source>
        <extracomment>After the number of seconds</extracomment>
        <translation> s</translation>
    </message>
    <message>
        <source>&amp;Clear copied values after:</source>
        <translation>Kopierte Werte &amp;löschen nach:</translation>
    </message>
    <message>
        <source> min</source>
        <extracomment>After the number of minutes</extracomment>
        <translation> min</translation>
    </message>
    <message>
        <source>&amp;Lock after no input for:</source>
        <translation>&amp;Sperren ohne Eingabe nach:</translation>
    </message>
    <message>
        <source>Save new vaults in the strong format</source>
        <translation>Neue Tresore im starken Format speichern</translation>
    </message>
</context>
<context>
    <name>CPasswordDlg</name>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Expiration</source>
        <translation>Ablauf</translation>
    </message>
</context>
<context>
    <name>CTrovixApp</name>
    <message>
        <source>Keeps your passwords in an encrypted vault.</source>
        <translation>Bewahrt Ihre Passwörter in einem verschlüsselten Tresor auf.</translation>
    </message>
    <message>
        <source>A vault file to open instead of the last one.</source>
        <translation>Eine Tresordatei, die statt der zuletzt benutzten geöffnet wird.</translation>
    </message>
    <message>
        <source>[vault]</source>
        <extracomment>How --help writes the optional vault argument</extracomment>
        <translation>[Tresor]</translation>
    </message>
</context>
<context>
    <name>CTrovixView</name>
    <message>
        <source>New Password</source>
        <translation type="vanished">Neues Passwort</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation type="vanished">Neuer Ordner</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected item?</source>
        <translation type="vanished">Soll das ausgewählte Element wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>The folder is not empty. Delete it?</source>
        <translation type="vanished">Der Ordner ist nicht leer. Trotzdem löschen?</translation>
    </message>
</context>
<context>
    <name>Clipboard</name>
    <message>
        <source>Cannot copy to the Clipboard</source>
        <translation>In die Zwischenablage kann nicht kopiert werden</translation>
    </message>
    <message>
        <source>Cannot copy to Clipboard</source>
        <translation>Kopieren in die Zwischenablage fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>ClipboardCommands</name>
    <message>
        <source>Entry</source>
        <translation>Eintrag</translation>
    </message>
</context>
<context>
    <name>ClipboardStatus</name>
    <message>
        <source>%1 copied</source>
        <extracomment>%1 what was copied: Login, Password, URL, Custom or Entry</extracomment>
        <translation>%1 kopiert</translation>
    </message>
    <message>
        <source>%1 copied; clears in %2 s</source>
        <extracomment>%1 what was copied: Login, Password, URL, Custom or Entry; %2 seconds left</extracomment>
        <translation>%1 kopiert; wird in %2 s gelöscht</translation>
    </message>
</context>
<context>
    <name>CommandSet</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>&amp;Aktionen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>Master-Passwort</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Add &amp;Password</source>
        <translation>&amp;Passwort hinzufügen</translation>
    </message>
    <message>
        <source>Add &amp;Folder</source>
        <translation>&amp;Ordner hinzufügen</translation>
    </message>
    <message>
        <source>View/Edit</source>
        <translation>Anzeigen/Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Copy Login</source>
        <translation>Benutzernamen kopieren</translation>
    </message>
    <message>
        <source>Copy Password</source>
        <translation>Passwort kopieren</translation>
    </message>
    <message>
        <source>Copy URL</source>
        <translation>URL kopieren</translation>
    </message>
    <message>
        <source>Copy Custom</source>
        <translation>Benutzerdefinierten Wert kopieren</translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation>URL öffnen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Next Pane</source>
        <translation>Nächster Bereich</translation>
    </message>
    <message>
        <source>Previous Pane</source>
        <translation>Vorheriger Bereich</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
    <message>
        <source>&amp;Health Report...</source>
        <translation>&amp;Gesundheitsbericht...</translation>
    </message>
    <message>
        <source>&amp;Lock</source>
        <translation>S&amp;perren</translation>
    </message>
</context>
<context>
    <name>EditCommands</name>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>Neues Passwort</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected item?</source>
        <translation>Soll das ausgewählte Element wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>The folder is not empty. Delete it?</source>
        <translation>Der Ordner ist nicht leer. Trotzdem löschen?</translation>
    </message>
</context>
<context>
    <name>FieldCommands</name>
    <message>
        <source>Login</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>HealthCommands</name>
    <message>
        <source>Checking the passwords...</source>
        <translation>Die Passwörter werden geprüft...</translation>
    </message>
</context>
<context>
    <name>HelpPage</name>
    <message>
        <source>help.html</source>
        <extracomment>The file name of the help page in this language, beside help.html</extracomment>
        <translation>help_de.html</translation>
    </message>
</context>
<context>
    <name>ImportCommands</name>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>%1 wird gelesen...</translation>
    </message>
    <message>
        <source>Nothing was imported.

%1</source>
        <extracomment>%1 why the file could not be imported (in English, from the reader)</extracomment>
        <translation>Nichts wurde importiert.

%1</translation>
    </message>
    <message>
        <source>Imported entries: %1
Folders made: %2
From: %3 export</source>
        <extracomment>%1 the number of entries, %2 of folders made, %3 the program that made the export</extracomment>
        <translation>Importierte Einträge: %1
Angelegte Ordner: %2
Aus: %3-Export</translation>
    </message>
    <message>
        <source>Rows skipped: %1 (lines %2): %3</source>
        <extracomment>%1 how many rows, %2 their line numbers, %3 why (in English, from the reader)</extracomment>
        <translation>Ausgelassene Zeilen: %1 (Zeilen %2): %3</translation>
    </message>
</context>
<context>
    <name>LegacyFormatBar</name>
    <message>
        <source>Anyone who has this file can break its legacy format.</source>
        <translation>Wer diese Datei hat, kann ihr altes Format knacken.</translation>
    </message>
    <message>
        <source>Convert…</source>
        <translation>Umwandeln…</translation>
    </message>
    <message>
        <source>Save the vault in the strong format</source>
        <translation>Den Tresor im starken Format speichern</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Beibehalten</translation>
    </message>
    <message>
        <source>Keep this file in the legacy format and hide this bar for it</source>
        <translation>Diese Datei im alten Format belassen und die Leiste für sie ausblenden</translation>
    </message>
</context>
<context>
    <name>LockCommands</name>
    <message>
        <source>The password is not correct.</source>
        <translation>Das Passwort ist nicht richtig.</translation>
    </message>
</context>
<context>
    <name>LockedView</name>
    <message>
        <source>&amp;Unlock</source>
        <translation>&amp;Entsperren</translation>
    </message>
    <message>
        <source>This vault is locked.</source>
        <translation>Dieser Tresor ist gesperrt.</translation>
    </message>
    <message>
        <source>&amp;Master password:</source>
        <translation>&amp;Master-Passwort:</translation>
    </message>
</context>
<context>
    <name>MergeBar</name>
    <message>
        <source>The vault file was changed by another program.</source>
        <translation>Die Tresordatei wurde von einem anderen Programm geändert.</translation>
    </message>
    <message>
        <source>&amp;Merge now</source>
        <translation>&amp;Jetzt zusammenführen</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
</context>
<context>
    <name>MergeSummary</name>
    <message>
        <source>Taken from the other copy</source>
        <translation>Aus der anderen Kopie übernommen</translation>
    </message>
    <message>
        <source>Deleted, as in the other copy</source>
        <translation>Gelöscht, wie in der anderen Kopie</translation>
    </message>
    <message>
        <source>Changed on both sides, the other version added as a conflict copy</source>
        <translation>Auf beiden Seiten geändert, die andere Fassung als Konfliktkopie hinzugefügt</translation>
    </message>
    <message>
        <source>Kept as changed, although deleted on one side</source>
        <translation>Geändert behalten, obwohl auf einer Seite gelöscht</translation>
    </message>
    <message>
        <source>Folder comments joined</source>
        <translation>Ordnerkommentare zusammengeführt</translation>
    </message>
</context>
<context>
    <name>PasswordFields</name>
    <message>
        <source>&amp;Show password</source>
        <translation>Passwort &amp;anzeigen</translation>
    </message>
</context>
<context>
    <name>QtPrompt</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>MyType Files (*.trv)</source>
        <translation>MyType-Dateien (*.trv)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Trovix</source>
        <translation>Trovix</translation>
    </message>
    <message>
        <source>Trovix vault (*.trvx)</source>
        <translation>Trovix-Tresor (*.trvx)</translation>
    </message>
    <message>
        <source>&amp;Merge</source>
        <translation>&amp;Zusammenführen</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>&amp;Überschreiben</translation>
    </message>
</context>
<context>
    <name>ShownDepth</name>
    <message>
        <source>Cannot open &quot;%1&quot;: its folders are nested more than %2 levels deep, deeper than Trovix can show.</source>
        <translation>„%1“ kann nicht geöffnet werden: Seine Ordner sind mehr als %2 Ebenen tief verschachtelt, tiefer als Trovix anzeigen kann.</translation>
    </message>
    <message>
        <source>Folders and entries cannot be nested more than %1 levels deep.</source>
        <translation>Ordner und Einträge können nicht mehr als %1 Ebenen tief verschachtelt werden.</translation>
    </message>
</context>
<context>
    <name>StrengthBar</name>
    <message>
        <source>Password strength: %1</source>
        <extracomment>How the strength bar is read out; %1 the strength in words</extracomment>
        <translation>Passwortstärke: %1</translation>
    </message>
    <message>
        <source>Very weak</source>
        <translation>Sehr schwach</translation>
    </message>
    <message>
        <source>Weak</source>
        <translation>Schwach</translation>
    </message>
    <message>
        <source>Fair</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Stark</translation>
    </message>
    <message>
        <source>Very strong</source>
        <translation>Sehr stark</translation>
    </message>
</context>
<context>
    <name>StrongFormat</name>
    <message>
        <source>Wrong password, or the file was damaged.</source>
        <translation>Falsches Passwort, oder die Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>The vault asks for key derivation settings outside the accepted range (8 MiB to 4 GiB of memory, 1 to 16 passes). It was not opened.</source>
        <translation>Der Tresor verlangt Einstellungen für die Schlüsselableitung außerhalb des zulässigen Bereichs (8 MiB bis 4 GiB Speicher, 1 bis 16 Durchläufe). Er wurde nicht geöffnet.</translation>
    </message>
    <message>
        <source>The vault was written by a newer version of Trovix and cannot be opened.</source>
        <translation>Der Tresor wurde von einer neueren Trovix-Version geschrieben und kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>A vault in the strong format needs a master password.</source>
        <translation>Ein Tresor im starken Format braucht ein Master-Passwort.</translation>
    </message>
    <message>
        <source>Out of memory!</source>
        <translation>Nicht genügend Arbeitsspeicher!</translation>
    </message>
    <message>
        <source>The encryption library could not be started.</source>
        <translation>Die Verschlüsselungsbibliothek konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The vault could not be written.</source>
        <translation>Der Tresor konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>TreeNode</name>
    <message>
        <source>My Passwords</source>
        <translation>Meine Passwörter</translation>
    </message>
</context>
<context>
    <name>VaultMessages</name>
    <message>
        <source>Cannot load file</source>
        <translation>Datei kann nicht geladen werden</translation>
    </message>
    <message>
        <source>Incorrect file format.</source>
        <translation>Falsches Dateiformat.</translation>
    </message>
    <message>
        <source>Wrong password!</source>
        <translation>Falsches Passwort!</translation>
    </message>
    <message>
        <source>Error reading file!</source>
        <translation>Fehler beim Lesen der Datei!</translation>
    </message>
    <message>
        <source>Out of memory!</source>
        <translation>Nicht genügend Arbeitsspeicher!</translation>
    </message>
    <message>
        <source>Cannot save file &quot;%1&quot;: %2</source>
        <extracomment>%1 the file&apos;s path, %2 why it could not be written</extracomment>
        <translation>Datei „%1“ kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Keine normale Datei</translation>
    </message>
    <message>
        <source>The vault file was changed by another program since it was opened.</source>
        <translation>Die Tresordatei wurde seit dem Öffnen von einem anderen Programm geändert.</translation>
    </message>
    <message>
        <source>The vault file was changed by another program since it was opened. Nothing was written.</source>
        <translation>Die Tresordatei wurde seit dem Öffnen von einem anderen Programm geändert. Es wurde nichts geschrieben.</translation>
    </message>
</context>
<context>
    <name>VaultSession</name>
    <message>
        <source>Save changes to file?</source>
        <translation>Änderungen in der Datei speichern?</translation>
    </message>
    <message>
        <source>Cannot save file. File is ReadOnly</source>
        <translation>Datei kann nicht gespeichert werden. Die Datei ist schreibgeschützt</translation>
    </message>
</context>
<context>
    <name>VaultSync</name>
    <message>
        <source>The vault &quot;%1&quot; is already open in Trovix: user %2 on %3, process %4.

Open it here as well? Changes made in either window are merged, not lost.</source>
        <extracomment>%1 the vault&apos;s path, %2 the user, %3 the computer, %4 the process number</extracomment>
        <translation>Der Tresor „%1“ ist bereits in Trovix geöffnet: Benutzer %2 auf %3, Prozess %4.

Trotzdem auch hier öffnen? Änderungen in beiden Fenstern werden zusammengeführt, nicht verloren.</translation>
    </message>
    <message>
        <source>The changes of the other program were merged in and the vault was saved.</source>
        <translation>Die Änderungen des anderen Programms wurden übernommen und der Tresor wurde gespeichert.</translation>
    </message>
    <message>
        <source>A sync engine left copies of this vault that were changed at the same time:
%1

Merge them into the vault?</source>
        <extracomment>%1 the file names of the copies, one per line</extracomment>
        <translation>Ein Synchronisationsdienst hat Kopien dieses Tresors hinterlassen, die gleichzeitig geändert wurden:
%1

In den Tresor übernehmen?</translation>
    </message>
    <message>
        <source>The vault now holds everything in these copies:
%1

Delete the copies?</source>
        <extracomment>%1 the file names of the copies, one per line</extracomment>
        <translation>Der Tresor enthält jetzt alles aus diesen Kopien:
%1

Die Kopien löschen?</translation>
    </message>
    <message>
        <source>Cannot delete &quot;%1&quot;.</source>
        <translation>„%1“ kann nicht gelöscht werden.</translation>
    </message>
</context>
</TS>
