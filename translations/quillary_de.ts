<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>app::AddFiles</name>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Datei(en) hinzufügen – mit gedrückter Strg-Taste mehrere auswählen</translation>
    </message>
    <message>
        <source>All Supported Documents</source>
        <translation>Alle unterstützten Dokumente</translation>
    </message>
    <message>
        <source>Word Documents</source>
        <translation>Word-Dokumente</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
</context>
<context>
    <name>app::AddFolder</name>
    <message>
        <source>Enter file extension to load:</source>
        <translation>Dateiendung der zu ladenden Dateien eingeben:</translation>
    </message>
    <message>
        <source>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>(* für alle Dateien, txt für alle txt-Dateien, doc für alle doc-Dateien usw.)</translation>
    </message>
    <message>
        <source>No file matching &quot;%1&quot; was found in &quot;%2&quot; or the folders below it.</source>
        <translation>In „%2“ und den Ordnern darunter wurde keine Datei gefunden, die zu „%1“ passt.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Bitte Ordner auswählen:</translation>
    </message>
</context>
<context>
    <name>app::DocumentListView</name>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Drag</source>
        <translation>Ziehen</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>Ablegen</translation>
    </message>
</context>
<context>
    <name>app::Help</name>
    <message>
        <source>If joining with this software does not complete, please make sure that you can open each Word document on its own as you normally would. Sometimes Word has warning messages for certain documents that will cause this software to fail.</source>
        <translation>Wenn das Verbinden mit diesem Programm nicht zu Ende kommt, prüfen Sie bitte, ob sich jedes Word-Dokument wie gewohnt einzeln öffnen lässt. Manchmal zeigt Word bei bestimmten Dokumenten Warnmeldungen an, an denen dieses Programm scheitert.</translation>
    </message>
    <message>
        <source>For example, when I double click on 12.docx, Word opens but the document does not display right away. Instead, I get a message in Word saying</source>
        <translation>Ein Beispiel: Wenn ich 12.docx doppelt anklicke, öffnet sich Word, aber das Dokument erscheint nicht sofort. Stattdessen meldet Word:</translation>
    </message>
    <message>
        <source>&apos;Because this file was created in a newer version of Word, it has been converted to a format that you can work with. However, the following items have been affected:&apos; etc.</source>
        <translation>„Da diese Datei mit einer neueren Version von Word erstellt wurde, wurde sie in ein Format konvertiert, mit dem Sie arbeiten können. Folgende Elemente sind jedoch betroffen:“ usw.</translation>
    </message>
    <message>
        <source>This is bad. I know that this will cause this software to fail because this software assumes that all documents will open immediately and cleanly. I must resolve this (by saving as a doc instead of a docx or whatever it takes to remove the warning message).</source>
        <translation>Das ist ungünstig. Ich weiß, dass dieses Programm daran scheitern wird, denn es setzt voraus, dass sich alle Dokumente sofort und ohne Rückfrage öffnen. Ich muss das beheben (indem ich als doc statt als docx speichere oder was immer nötig ist, damit die Warnmeldung verschwindet).</translation>
    </message>
    <message>
        <source>Thank you,</source>
        <translation>Vielen Dank,</translation>
    </message>
</context>
<context>
    <name>app::JoinWindowAdapter</name>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>, about %1 left</source>
        <translation>, noch etwa %1</translation>
    </message>
    <message>
        <source>Join: no options ticked</source>
        <translation>Verbinden: keine Optionen gewählt</translation>
    </message>
    <message>
        <source>Join: %1</source>
        <translation>Verbinden: %1</translation>
    </message>
    <message>
        <source>No documents</source>
        <translation>Keine Dokumente</translation>
    </message>
    <message>
        <source>1 document</source>
        <translation>1 Dokument</translation>
    </message>
    <message>
        <source>%1 documents</source>
        <translation>%1 Dokumente</translation>
    </message>
</context>
<context>
    <name>app::MainMenu</name>
    <message>
        <source>Lists</source>
        <translation>Listen</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open List...</source>
        <translation>Liste ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save List As...</source>
        <translation>Liste &amp;speichern unter...</translation>
    </message>
    <message>
        <source>Open &amp;Result</source>
        <translation>&amp;Ergebnis öffnen</translation>
    </message>
    <message>
        <source>Show Result in &amp;Folder</source>
        <translation>Ergebnis im &amp;Ordner zeigen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Lis&amp;t</source>
        <translation>&amp;Liste</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>R&amp;edo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Move U&amp;p</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Sort by &amp;Name</source>
        <translation>Nach &amp;Name sortieren</translation>
    </message>
    <message>
        <source>Sort by &amp;Date Modified</source>
        <translation>Nach Än&amp;derungsdatum sortieren</translation>
    </message>
    <message>
        <source>&amp;Reverse Order</source>
        <translation>Reihenfolge um&amp;kehren</translation>
    </message>
    <message>
        <source>&amp;Join</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>Result File &amp;Name: %1...</source>
        <translation>&amp;Ergebnisdateiname: %1...</translation>
    </message>
    <message>
        <source>The name of the result in the output folder:</source>
        <translation>Der Name des Ergebnisses im Zielordner:</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Usage</source>
        <translation>&amp;Bedienung</translation>
    </message>
    <message>
        <source>Open List</source>
        <translation>Liste öffnen</translation>
    </message>
    <message>
        <source>Save List As</source>
        <translation>Liste speichern unter</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <translation>Nach Name sortieren</translation>
    </message>
    <message>
        <source>Sort by Date</source>
        <translation>Nach Datum sortieren</translation>
    </message>
    <message>
        <source>Reverse Order</source>
        <translation>Reihenfolge umkehren</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>R&amp;edo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Bedienung</translation>
    </message>
    <message>
        <source>Templates and Documents</source>
        <translation>Vorlagen und Dokumente</translation>
    </message>
    <message>
        <source>Open Re&amp;cent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Clear Tem&amp;plate</source>
        <translation>Vorlage ent&amp;fernen</translation>
    </message>
    <message>
        <source>Clear Tem&amp;plate (%1)</source>
        <translation>Vorlage ent&amp;fernen (%1)</translation>
    </message>
    <message>
        <source>&amp;About Quillary</source>
        <translation>&amp;Info über Quillary</translation>
    </message>
    <message>
        <source>About Quillary</source>
        <translation>Über Quillary</translation>
    </message>
    <message>
        <source>Template %1</source>
        <translation>Vorlage %1</translation>
    </message>
</context>
<context>
    <name>app::MainWindow</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Dateien hierher ziehen und ablegen. Doppelklick auf einen Eintrag entfernt ihn. Die Linie | nach rechts aus dem Fenster ziehen, um die vollen Namen zu sehen.</translation>
    </message>
    <message>
        <source>Invalid picture: &quot;%1&quot; is not a readable cursor or icon</source>
        <translation>Ungültiges Bild: „%1“ ist kein lesbarer Mauszeiger und kein lesbares Symbol</translation>
    </message>
    <message>
        <source>H&amp;elp</source>
        <translation>Hil&amp;fe</translation>
    </message>
    <message>
        <source>Page Break Option</source>
        <translation>Seitenumbruch</translation>
    </message>
    <message>
        <source>&amp;Insert Page Breaks Between Documents</source>
        <translation>Seitenumbrüche zw&amp;ischen Dokumenten einfügen</translation>
    </message>
    <message>
        <source>Page Orientation Options</source>
        <translation>Seitenausrichtung</translation>
    </message>
    <message>
        <source>&amp;Portrait (Normal Up and Down)</source>
        <translation>H&amp;ochformat (normal, aufrecht)</translation>
    </message>
    <message>
        <source>La&amp;ndscape (Left and Right)</source>
        <translation>&amp;Querformat (von links nach rechts)</translation>
    </message>
    <message>
        <source>As Each &amp;Document</source>
        <translation>&amp;Wie im jeweiligen Dokument</translation>
    </message>
    <message>
        <source>Every page keeps the orientation its document gave it</source>
        <translation>Jede Seite behält die Ausrichtung aus ihrem Dokument</translation>
    </message>
    <message>
        <source>Save Results To This Folder</source>
        <translation>Ergebnisse in diesem Ordner speichern</translation>
    </message>
    <message>
        <source>Browse for the folder (Alt+B)</source>
        <translation>Ordner auswählen (Alt+B)</translation>
    </message>
    <message>
        <source>&amp;Add Word File(s)</source>
        <translation>Word-Datei(en) hin&amp;zufügen</translation>
    </message>
    <message>
        <source>Add All &amp;Word File(s) In Folder</source>
        <translation>&amp;Alle Word-Dateien im Ordner</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>Liste l&amp;eeren</translation>
    </message>
    <message>
        <source>&amp;Load Sample/Example Files</source>
        <translation>Beispieldateien lade&amp;n</translation>
    </message>
    <message>
        <source>&amp;Start Joining</source>
        <translation>Verbinden &amp;starten</translation>
    </message>
    <message>
        <source>St&amp;op</source>
        <translation>Sto&amp;pp</translation>
    </message>
    <message>
        <source>Word Files</source>
        <translation>Word-Dateien</translation>
    </message>
    <message>
        <source>Invalid property value: the page break option cannot be %1</source>
        <translation>Ungültiger Eigenschaftswert: Die Seitenumbruch-Option kann nicht %1 sein</translation>
    </message>
    <message>
        <source>Cannot read the skin file &quot;%1&quot;: %2</source>
        <translation>Die Oberflächendatei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is still being made. Stop after the document being joined, and quit?</source>
        <translation>%1 wird noch erstellt. Nach dem gerade verbundenen Dokument anhalten und beenden?</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add Samples</source>
        <translation>Beispiele hinzufügen</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Bitte Ordner auswählen:</translation>
    </message>
</context>
<context>
    <name>app::WindowAccessibility</name>
    <message>
        <source>Browse for the folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Join progress</source>
        <translation>Fortschritt beim Verbinden</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
</context>
<context>
    <name>cli::CommandLine</name>
    <message>
        <source>--landscape and --orientation %1 ask for different pages.</source>
        <translation>--landscape und --orientation %1 verlangen verschiedene Seiten.</translation>
    </message>
    <message>
        <source>--sort takes name or date.</source>
        <translation>--sort erwartet name oder date.</translation>
    </message>
    <message>
        <source>The output folder is missing (--output FOLDER).</source>
        <translation>Der Zielordner fehlt (--output ORDNER).</translation>
    </message>
    <message>
        <source>: it is larger than 1 MB</source>
        <translation>: sie ist größer als 1 MB</translation>
    </message>
    <message>
        <source>The password file %1 cannot be read%2.</source>
        <translation>Die Passwortdatei %1 kann nicht gelesen werden%2.</translation>
    </message>
</context>
<context>
    <name>desktop::ClosingMessage</name>
    <message>
        <source>The result is %1.</source>
        <translation>Das Ergebnis ist %1.</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <source>&amp;Open Result</source>
        <translation>Ergebnis ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Show in Folder</source>
        <translation>Im &amp;Ordner zeigen</translation>
    </message>
</context>
<context>
    <name>desktop::PasswordDialog</name>
    <message>
        <source>%1 is protected by a password. Type its password to join it, or skip it.</source>
        <translation>%1 ist durch ein Passwort geschützt. Geben Sie das Passwort ein, um es zu verbinden, oder überspringen Sie es.</translation>
    </message>
    <message>
        <source>That password does not open it. Please try again.</source>
        <translation>Dieses Passwort öffnet es nicht. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>&amp;Use this password for the others</source>
        <translation>Dieses Passwort für die anderen &amp;verwenden</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>Über&amp;springen</translation>
    </message>
</context>
<context>
    <name>desktop::QtPlatform</name>
    <message>
        <source>The selected files must all lie in one folder: &quot;%1&quot; is not in &quot;%2&quot;</source>
        <translation>Die ausgewählten Dateien müssen alle in einem Ordner liegen: „%1“ liegt nicht in „%2“</translation>
    </message>
</context>
<context>
    <name>doclist::DocumentList</name>
    <message>
        <source>%1, %2 of %3</source>
        <translation>%1, %2 von %3</translation>
    </message>
</context>
<context>
    <name>doclist::FolderWalk</name>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Pfad nicht gefunden</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Fehler beim Zugriff auf Pfad/Datei</translation>
    </message>
    <message>
        <source>File not found: &quot;%1&quot;</source>
        <translation>Datei nicht gefunden: „%1“</translation>
    </message>
</context>
<context>
    <name>doclist::ListFile</name>
    <message>
        <source>The list &quot;%1&quot; cannot be written: %2</source>
        <translation>Die Liste „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The list &quot;%1&quot; cannot be read: %2</source>
        <translation>Die Liste „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>sie ist größer als %1 MB</translation>
    </message>
    <message>
        <source>its line %1 is longer than %2 bytes</source>
        <translation>ihre Zeile %1 ist länger als %2 Byte</translation>
    </message>
    <message>
        <source>These files of the list were not found and were left out:</source>
        <translation>Diese Dateien der Liste wurden nicht gefunden und ausgelassen:</translation>
    </message>
</context>
<context>
    <name>frame::ErrorTrap</name>
    <message>
        <source>at line </source>
        <translation>in Zeile </translation>
    </message>
    <message>
        <source>Please email screenshot of this message to </source>
        <translation>Bitte senden Sie ein Bildschirmfoto dieser Meldung per E-Mail an </translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Anwendungsfehler</translation>
    </message>
</context>
<context>
    <name>frame::Paths</name>
    <message>
        <source>Invalid procedure call or argument: the desktop folder could not be determined</source>
        <translation>Ungültiger Prozeduraufruf oder ungültiges Argument: Der Schreibtischordner konnte nicht bestimmt werden</translation>
    </message>
</context>
<context>
    <name>frame::Settings</name>
    <message>
        <source>Type mismatch: the stored value &quot;%1&quot; is not valid here</source>
        <translation>Typen unverträglich: Der gespeicherte Wert „%1“ ist hier nicht gültig</translation>
    </message>
    <message>
        <source>Overflow: the stored value &quot;%1&quot; is out of range</source>
        <translation>Überlauf: Der gespeicherte Wert „%1“ liegt außerhalb des gültigen Bereichs</translation>
    </message>
</context>
<context>
    <name>frame::ShellOpen</name>
    <message>
        <source>%1 cannot be opened: it is no longer there. It may have been moved, renamed or deleted since.</source>
        <translation>%1 kann nicht geöffnet werden: Es ist nicht mehr vorhanden. Es wurde inzwischen vielleicht verschoben, umbenannt oder gelöscht.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be shown: this desktop has no file manager set up to open folders, or it did not start.</source>
        <translation>Der Ordner %1 kann nicht gezeigt werden: Auf diesem Desktop ist kein Dateimanager zum Öffnen von Ordnern eingerichtet, oder er ist nicht gestartet.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: this desktop has no program set up to open files of this kind, or it did not start. You can open it from your word processor or file manager.</source>
        <translation>%1 kann nicht geöffnet werden: Auf diesem Desktop ist kein Programm für Dateien dieser Art eingerichtet, oder es ist nicht gestartet. Sie können die Datei aus Ihrer Textverarbeitung oder Ihrem Dateimanager öffnen.</translation>
    </message>
</context>
<context>
    <name>join::BatchJoin</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
</context>
<context>
    <name>join::IsInstalled</name>
    <message>
        <source>Error 842001. A normal instance of Word could not be created.</source>
        <translation>Fehler 842001. Es konnte keine normale Word-Instanz erstellt werden.</translation>
    </message>
    <message>
        <source>1. Please make sure Word is installed on this computer.</source>
        <translation>1. Bitte stellen Sie sicher, dass Word auf diesem Computer installiert ist.</translation>
    </message>
    <message>
        <source>2. Please open Word normally and make sure a blank document opens immediately without any interrupting window (such as an Word file recovery window).</source>
        <translation>2. Bitte öffnen Sie Word wie gewohnt und stellen Sie sicher, dass sofort ein leeres Dokument erscheint, ohne dass ein Fenster dazwischenkommt (etwa eines zur Wiederherstellung von Word-Dateien).</translation>
    </message>
    <message>
        <source>3. Please make sure that when you double-click on a DOC or DOCX file that Word opens normally without any interrupting messages.</source>
        <translation>3. Bitte stellen Sie sicher, dass sich Word beim Doppelklick auf eine DOC- oder DOCX-Datei normal und ohne störende Meldungen öffnet.</translation>
    </message>
    <message>
        <source>4. All versions of Word are supported by this software except for the rare Word Starter and Student editions.</source>
        <translation>4. Dieses Programm unterstützt alle Word-Versionen außer den seltenen Ausgaben Word Starter und Student.</translation>
    </message>
</context>
<context>
    <name>join::JoinDriver</name>
    <message>
        <source>Processing: %1</source>
        <translation>In Arbeit: %1</translation>
    </message>
    <message>
        <source>%1 is a link to another folder. Please select another folder.</source>
        <translation>%1 ist eine Verknüpfung zu einem anderen Ordner. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written to (%2). Please select another folder.</source>
        <translation>In den Ordner %1 kann nicht geschrieben werden (%2). Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 documents.</source>
        <translation>Nach %1 von %2 Dokumenten angehalten.</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>Der Ordner existiert nicht. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Keine Dateien hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 was changed by another program during the join, so the join was ended. Documents after that change are not in it.</source>
        <translation>%1 wurde während des Verbindens von einem anderen Programm geändert, deshalb wurde das Verbinden beendet. Dokumente nach dieser Änderung sind nicht enthalten.</translation>
    </message>
    <message>
        <source>%1 of %2 documents were joined. Left out:</source>
        <translation>%1 von %2 Dokumenten wurden verbunden. Ausgelassen:</translation>
    </message>
    <message>
        <source>Joined, with problems:</source>
        <translation>Verbunden, mit Problemen:</translation>
    </message>
    <message>
        <source>Left alone beside %1, not made by Quillary: %2</source>
        <translation>Neben %1 unberührt gelassen, nicht von Quillary erstellt: %2</translation>
    </message>
    <message>
        <source>Making %1</source>
        <translation>%1 wird erstellt</translation>
    </message>
    <message>
        <source>Converting %1 of %2: %3</source>
        <translation>Umwandlung %1 von %2: %3</translation>
    </message>
    <message>
        <source>Nothing from &quot;%1&quot; reached the clipboard within %2 seconds, so it is left out of %3</source>
        <translation>Von „%1“ ist innerhalb von %2 Sekunden nichts in der Zwischenablage angekommen, daher fehlt es in %3</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Fortschrittsanzeige</translation>
    </message>
    <message>
        <source>%1 could not be saved, so the join was ended after %2 of %3 documents.</source>
        <translation>%1 konnte nicht gespeichert werden, daher wurde das Verbinden nach %2 von %3 Dokumenten beendet.</translation>
    </message>
    <message>
        <source>Joined without their damaged parts:</source>
        <translation>Ohne ihre beschädigten Teile verbunden:</translation>
    </message>
</context>
<context>
    <name>join::PdfExport</name>
    <message>
        <source>LibreOffice (%1) is not installed.</source>
        <translation>LibreOffice (%1) ist nicht installiert.</translation>
    </message>
    <message>
        <source>no temporary folder could be made.</source>
        <translation>es konnte kein temporärer Ordner angelegt werden.</translation>
    </message>
    <message>
        <source>the document could not be written to a temporary folder.</source>
        <translation>das Dokument konnte nicht in einen temporären Ordner geschrieben werden.</translation>
    </message>
    <message>
        <source>LibreOffice (%1) could not be started.</source>
        <translation>LibreOffice (%1) konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>LibreOffice took longer than %1 seconds.</source>
        <translation>LibreOffice brauchte länger als %1 Sekunden.</translation>
    </message>
    <message>
        <source>LibreOffice could not convert it: %1</source>
        <translation>LibreOffice konnte es nicht umwandeln: %1</translation>
    </message>
    <message>
        <source> The %1 of an earlier join was removed.</source>
        <translation> Die Datei %1 eines früheren Verbindens wurde entfernt.</translation>
    </message>
    <message>
        <source>it was stopped.</source>
        <translation>es wurde angehalten.</translation>
    </message>
</context>
<context>
    <name>join::ResultAside</name>
    <message>
        <source>it did not exist when the join started</source>
        <translation>sie existierte beim Start des Verbindens nicht</translation>
    </message>
    <message>
        <source>The result&apos;s name &quot;%1&quot; names %2, one of the documents to join, which the result would replace. Choose another name for the result.</source>
        <translation>Der Name des Ergebnisses „%1“ bezeichnet %2, eines der zu verbindenden Dokumente, das das Ergebnis ersetzen würde. Wählen Sie einen anderen Namen für das Ergebnis.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the result of this join and cannot be read as it stood before the join, so it is left out: %2.</source>
        <translation>„%1“ ist das Ergebnis dieses Verbindens und kann nicht so gelesen werden, wie es vor dem Verbinden war, daher wird es ausgelassen: %2.</translation>
    </message>
</context>
<context>
    <name>join::ResultName</name>
    <message>
        <source>The result&apos;s name may not hold control characters.</source>
        <translation>Der Name des Ergebnisses darf keine Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>The result needs a name, and spaces alone are not one.</source>
        <translation>Das Ergebnis braucht einen Namen, und Leerzeichen allein sind keiner.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file name: the result&apos;s name is a name alone, without a folder.</source>
        <translation>„%1“ ist kein Dateiname: Der Name des Ergebnisses ist nur ein Name, ohne Ordner.</translation>
    </message>
    <message>
        <source>The result&apos;s name is not valid text.</source>
        <translation>Der Name des Ergebnisses ist kein gültiger Text.</translation>
    </message>
    <message>
        <source>The result&apos;s name is too long: Quillary keeps working copies beside the result under slightly longer names, which the folder could not hold. Please choose a name of at most %1 characters (fewer for letters outside A to Z).</source>
        <translation>Der Name des Ergebnisses ist zu lang: Quillary legt neben dem Ergebnis Arbeitskopien unter etwas längeren Namen ab, die der Ordner nicht aufnehmen könnte. Bitte wählen Sie einen Namen mit höchstens %1 Zeichen (weniger bei Buchstaben außerhalb von A bis Z).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the name of the PDF made beside the result.</source>
        <translation>„%1“ ist der Name der PDF-Datei, die neben dem Ergebnis erstellt wird.</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a link</source>
        <translation>eine Verknüpfung</translation>
    </message>
    <message>
        <source>a special file, not a document</source>
        <translation>eine Spezialdatei, kein Dokument</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in the output folder is %2, so the result cannot be saved under that name. Please choose another name for the result or another output folder.</source>
        <translation>„%1“ im Ausgabeordner ist %2, daher kann das Ergebnis nicht unter diesem Namen gespeichert werden. Bitte wählen Sie einen anderen Namen für das Ergebnis oder einen anderen Ausgabeordner.</translation>
    </message>
</context>
<context>
    <name>join::ResultOptions</name>
    <message>
        <source>&amp;Title Each Document</source>
        <translation>&amp;Titel vor jedem Dokument</translation>
    </message>
    <message>
        <source>Table of &amp;Contents</source>
        <translation>&amp;Inhaltsverzeichnis</translation>
    </message>
    <message>
        <source>Start Each on a &amp;Right-Hand Page</source>
        <translation>Jedes auf einer &amp;rechten Seite beginnen</translation>
    </message>
    <message>
        <source>Also Save a P&amp;DF</source>
        <translation>Auch als &amp;PDF speichern</translation>
    </message>
    <message>
        <source>&amp;Accept Tracked Changes</source>
        <translation>Nachverfolgte Änderungen &amp;annehmen</translation>
    </message>
    <message>
        <source>Leave Out C&amp;omments</source>
        <translation>&amp;Kommentare weglassen</translation>
    </message>
    <message>
        <source>Don&apos;t &amp;Stop for Documents That Cannot Be Read</source>
        <translation>Bei unlesbaren Dokumenten nicht an&amp;halten</translation>
    </message>
    <message>
        <source>Number &amp;Each Document on Its Own</source>
        <translation>Jedes Dokument für sich &amp;nummerieren</translation>
    </message>
    <message>
        <source>St&amp;yles</source>
        <translation>Formatvorla&amp;gen</translation>
    </message>
    <message>
        <source>&amp;Keep Each Document&apos;s Look</source>
        <translation>Aussehen jedes Dokuments &amp;beibehalten</translation>
    </message>
    <message>
        <source>Use the &amp;First Document&apos;s Styles</source>
        <translation>Formatvorlagen des &amp;ersten Dokuments verwenden</translation>
    </message>
    <message>
        <source>Numbered &amp;Lists</source>
        <translation>Nummerierte &amp;Listen</translation>
    </message>
    <message>
        <source>&amp;Restart in Each Document</source>
        <translation>In jedem Dokument neu &amp;beginnen</translation>
    </message>
    <message>
        <source>&amp;Continue from Document to Document</source>
        <translation>Von Dokument zu Dokument &amp;fortsetzen</translation>
    </message>
    <message>
        <source>Start From Te&amp;mplate...</source>
        <translation>Mit &amp;Vorlage beginnen...</translation>
    </message>
</context>
<context>
    <name>join::operations</name>
    <message>
        <source>Object variable or With block variable not set</source>
        <translation>Objektvariable oder With-Blockvariable nicht festgelegt</translation>
    </message>
    <message>
        <source>%1 was not made: %2</source>
        <translation>%1 wurde nicht erstellt: %2</translation>
    </message>
    <message>
        <source>%1 is open in %2. It is recommended that you close it there first, since the join replaces it.</source>
        <translation>%1 ist in %2 geöffnet. Es wird empfohlen, die Datei dort zuerst zu schließen, da das Verbinden sie ersetzt.</translation>
    </message>
    <message>
        <source>Would you like to proceed anyway?</source>
        <translation>Möchten Sie trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be pasted: %2</source>
        <translation>„%1“ konnte nicht eingefügt werden: %2</translation>
    </message>
    <message>
        <source>The template %1 cannot be read, so nothing was joined: %2</source>
        <translation>Die Vorlage %1 kann nicht gelesen werden, daher wurde nichts verbunden: %2</translation>
    </message>
</context>
</TS>
