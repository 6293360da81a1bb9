<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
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
    <name>CMainFrame</name>
    <message>
        <source>Commands</source>
        <translation type="vanished">Befehle</translation>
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
        <translation type="vanished">Bewahrt Ihre Passwörter in einem verschlüsselten Tresor auf.</translation>
    </message>
    <message>
        <source>A vault file to open instead of the last one.</source>
        <translation type="vanished">Eine Tresordatei, die statt der zuletzt benutzten geöffnet wird.</translation>
    </message>
    <message>
        <source>[vault]</source>
        <translation type="vanished">[Tresor]</translation>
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
        <translation type="vanished">In die Zwischenablage kann nicht kopiert werden</translation>
    </message>
    <message>
        <source>Cannot copy to Clipboard</source>
        <translation type="vanished">Kopieren in die Zwischenablage fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>CommandSet</name>
    <message>
        <source>&amp;File</source>
        <translation type="vanished">&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="vanished">&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation type="vanished">&amp;Aktionen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="vanished">&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation type="vanished">&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation type="vanished">Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="vanished">&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation type="vanished">Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation type="vanished">Master-Passwort</translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="vanished">Optionen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="vanished">&amp;Beenden</translation>
    </message>
    <message>
        <source>Add &amp;Password</source>
        <translation type="vanished">&amp;Passwort hinzufügen</translation>
    </message>
    <message>
        <source>Add &amp;Folder</source>
        <translation type="vanished">&amp;Ordner hinzufügen</translation>
    </message>
    <message>
        <source>View/Edit</source>
        <translation type="vanished">Anzeigen/Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation type="vanished">&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="vanished">Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="vanished">Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="vanished">Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="vanished">&amp;Löschen</translation>
    </message>
    <message>
        <source>Copy Login</source>
        <translation type="vanished">Benutzernamen kopieren</translation>
    </message>
    <message>
        <source>Copy Password</source>
        <translation type="vanished">Passwort kopieren</translation>
    </message>
    <message>
        <source>Copy URL</source>
        <translation type="vanished">URL kopieren</translation>
    </message>
    <message>
        <source>Copy Custom</source>
        <translation type="vanished">Benutzerdefinierten Wert kopieren</translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation type="vanished">URL öffnen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="vanished">Suchen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="vanished">Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation type="vanished">Über</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="vanished">Rückgängig</translation>
    </message>
    <message>
        <source>Next Pane</source>
        <translation type="vanished">Nächster Bereich</translation>
    </message>
    <message>
        <source>Previous Pane</source>
        <translation type="vanished">Vorheriger Bereich</translation>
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
    <name>HelpPage</name>
    <message>
        <source>help.html</source>
        <extracomment>The file name of the help page in this language, beside help.html</extracomment>
        <translation>help_de.html</translation>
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
</context>
<context>
    <name>ShownDepth</name>
    <message>
        <source>Cannot open &quot;%1&quot;: its folders are nested more than %2 levels deep, deeper than Trovix can show.</source>
        <translation type="vanished">„%1“ kann nicht geöffnet werden: Seine Ordner sind mehr als %2 Ebenen tief verschachtelt, tiefer als Trovix anzeigen kann.</translation>
    </message>
    <message>
        <source>Folders and entries cannot be nested more than %1 levels deep.</source>
        <translation type="vanished">Ordner und Einträge können nicht mehr als %1 Ebenen tief verschachtelt werden.</translation>
    </message>
</context>
<context>
    <name>StrongFormat</name>
    <message>
        <source>Wrong password, or the file was damaged.</source>
        <translation type="vanished">Falsches Passwort, oder die Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>The vault asks for key derivation settings outside the accepted range (8 MiB to 4 GiB of memory, 1 to 16 passes). It was not opened.</source>
        <translation type="vanished">Der Tresor verlangt Einstellungen für die Schlüsselableitung außerhalb des zulässigen Bereichs (8 MiB bis 4 GiB Speicher, 1 bis 16 Durchläufe). Er wurde nicht geöffnet.</translation>
    </message>
    <message>
        <source>The vault was written by a newer version of Trovix and cannot be opened.</source>
        <translation type="vanished">Der Tresor wurde von einer neueren Trovix-Version geschrieben und kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>A vault in the strong format needs a master password.</source>
        <translation type="vanished">Ein Tresor im starken Format braucht ein Master-Passwort.</translation>
    </message>
    <message>
        <source>Out of memory!</source>
        <translation type="vanished">Nicht genügend Arbeitsspeicher!</translation>
    </message>
    <message>
        <source>The encryption library could not be started.</source>
        <translation type="vanished">Die Verschlüsselungsbibliothek konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The vault could not be written.</source>
        <translation type="vanished">Der Tresor konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>TreeNode</name>
    <message>
        <source>My Passwords</source>
        <translation type="vanished">Meine Passwörter</translation>
    </message>
</context>
<context>
    <name>VaultMessages</name>
    <message>
        <source>Cannot load file</source>
        <translation type="vanished">Datei kann nicht geladen werden</translation>
    </message>
    <message>
        <source>Incorrect file format.</source>
        <translation type="vanished">Falsches Dateiformat.</translation>
    </message>
    <message>
        <source>Wrong password!</source>
        <translation type="vanished">Falsches Passwort!</translation>
    </message>
    <message>
        <source>Error reading file!</source>
        <translation type="vanished">Fehler beim Lesen der Datei!</translation>
    </message>
    <message>
        <source>Out of memory!</source>
        <translation type="vanished">Nicht genügend Arbeitsspeicher!</translation>
    </message>
    <message>
        <source>Cannot save file &quot;%1&quot;: %2</source>
        <translation type="vanished">Datei „%1“ kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation type="vanished">Keine normale Datei</translation>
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
</TS>
