<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>app::AddFiles</name>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Aggiungi file – tieni premuto Ctrl per selezionarne più di uno</translation>
    </message>
    <message>
        <source>All Supported Documents</source>
        <translation>Tutti i documenti supportati</translation>
    </message>
    <message>
        <source>Word Documents</source>
        <translation>Documenti Word</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Tutti i file</translation>
    </message>
</context>
<context>
    <name>app::AddFolder</name>
    <message>
        <source>Enter file extension to load:</source>
        <translation>Inserisci l’estensione dei file da caricare:</translation>
    </message>
    <message>
        <source>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>(* per tutti i file, txt per tutti i file txt, doc per tutti i file doc, ecc.)</translation>
    </message>
    <message>
        <source>No file matching &quot;%1&quot; was found in &quot;%2&quot; or the folders below it.</source>
        <translation>Nessun file corrispondente a «%1» trovato in «%2» o nelle sue sottocartelle.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Seleziona una cartella:</translation>
    </message>
</context>
<context>
    <name>app::DocumentListView</name>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Sposta su</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Sposta giù</translation>
    </message>
    <message>
        <source>Drag</source>
        <translation>Trascina</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>Rilascia</translation>
    </message>
</context>
<context>
    <name>app::Help</name>
    <message>
        <source>If joining with this software does not complete, please make sure that you can open each Word document on its own as you normally would. Sometimes Word has warning messages for certain documents that will cause this software to fail.</source>
        <translation>Se l’unione con questo programma non si completa, verifica di poter aprire ogni documento Word da solo come fai di solito. A volte Word mostra avvisi per certi documenti che fanno fallire questo programma.</translation>
    </message>
    <message>
        <source>For example, when I double click on 12.docx, Word opens but the document does not display right away. Instead, I get a message in Word saying</source>
        <translation>Per esempio, quando faccio doppio clic su 12.docx, Word si apre ma il documento non compare subito. Invece Word mostra un messaggio che dice</translation>
    </message>
    <message>
        <source>&apos;Because this file was created in a newer version of Word, it has been converted to a format that you can work with. However, the following items have been affected:&apos; etc.</source>
        <translation>«Poiché il file è stato creato con una versione più recente di Word, è stato convertito in un formato utilizzabile. Tuttavia, sono stati interessati i seguenti elementi:» ecc.</translation>
    </message>
    <message>
        <source>This is bad. I know that this will cause this software to fail because this software assumes that all documents will open immediately and cleanly. I must resolve this (by saving as a doc instead of a docx or whatever it takes to remove the warning message).</source>
        <translation>Questo è un problema. So che farà fallire questo programma, perché presuppone che tutti i documenti si aprano subito e senza avvisi. Devo risolverlo (salvando come doc invece che docx o in qualunque altro modo che elimini l’avviso).</translation>
    </message>
    <message>
        <source>Thank you,</source>
        <translation>Grazie,</translation>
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
        <translation>%1 di %2</translation>
    </message>
    <message>
        <source>, about %1 left</source>
        <translation>, circa %1 rimanenti</translation>
    </message>
    <message>
        <source>Join: no options ticked</source>
        <translation>Unisci: nessuna opzione selezionata</translation>
    </message>
    <message>
        <source>Join: %1</source>
        <translation>Unisci: %1</translation>
    </message>
    <message>
        <source>No documents</source>
        <translation>Nessun documento</translation>
    </message>
    <message>
        <source>1 document</source>
        <translation>1 documento</translation>
    </message>
    <message>
        <source>%1 documents</source>
        <translation>%1 documenti</translation>
    </message>
</context>
<context>
    <name>app::MainMenu</name>
    <message>
        <source>Lists</source>
        <translation>Elenchi</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Tutti i file</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Open List...</source>
        <translation>&amp;Apri elenco...</translation>
    </message>
    <message>
        <source>&amp;Save List As...</source>
        <translation>&amp;Salva elenco con nome...</translation>
    </message>
    <message>
        <source>Open &amp;Result</source>
        <translation>Apri il &amp;risultato</translation>
    </message>
    <message>
        <source>Show Result in &amp;Folder</source>
        <translation>Mostra il risultato nella &amp;cartella</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>Lis&amp;t</source>
        <translation>&amp;Elenco</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annulla</translation>
    </message>
    <message>
        <source>R&amp;edo</source>
        <translation>&amp;Ripeti</translation>
    </message>
    <message>
        <source>Move U&amp;p</source>
        <translation>Sposta &amp;su</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>Sposta &amp;giù</translation>
    </message>
    <message>
        <source>Sort by &amp;Name</source>
        <translation>Ordina per &amp;nome</translation>
    </message>
    <message>
        <source>Sort by &amp;Date Modified</source>
        <translation>Ordina per &amp;data di modifica</translation>
    </message>
    <message>
        <source>&amp;Reverse Order</source>
        <translation>&amp;Inverti l’ordine</translation>
    </message>
    <message>
        <source>&amp;Join</source>
        <translation>&amp;Unisci</translation>
    </message>
    <message>
        <source>Result File &amp;Name: %1...</source>
        <translation>&amp;Nome del file risultato: %1...</translation>
    </message>
    <message>
        <source>The name of the result in the output folder:</source>
        <translation>Il nome del risultato nella cartella di destinazione:</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;iuto</translation>
    </message>
    <message>
        <source>&amp;Usage</source>
        <translation>&amp;Uso</translation>
    </message>
    <message>
        <source>Open List</source>
        <translation>Apri elenco</translation>
    </message>
    <message>
        <source>Save List As</source>
        <translation>Salva elenco con nome</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <translation>Ordina per nome</translation>
    </message>
    <message>
        <source>Sort by Date</source>
        <translation>Ordina per data</translation>
    </message>
    <message>
        <source>Reverse Order</source>
        <translation>Inverti l’ordine</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annulla: %1</translation>
    </message>
    <message>
        <source>R&amp;edo %1</source>
        <translation>&amp;Ripeti: %1</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Uso</translation>
    </message>
    <message>
        <source>Templates and Documents</source>
        <translation>Modelli e documenti</translation>
    </message>
    <message>
        <source>Open Re&amp;cent</source>
        <translation>Apri rece&amp;nte</translation>
    </message>
    <message>
        <source>Clear Tem&amp;plate</source>
        <translation>&amp;Rimuovi il modello</translation>
    </message>
    <message>
        <source>Clear Tem&amp;plate (%1)</source>
        <translation>&amp;Rimuovi il modello (%1)</translation>
    </message>
    <message>
        <source>&amp;About Quillary</source>
        <translation>I&amp;nformazioni su Quillary</translation>
    </message>
    <message>
        <source>About Quillary</source>
        <translation>Informazioni su Quillary</translation>
    </message>
    <message>
        <source>Template %1</source>
        <translation>Modello %1</translation>
    </message>
</context>
<context>
    <name>app::MainWindow</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Trascina qui i file. Fai doppio clic su una voce per rimuoverla. Sposta la linea | verso destra, fuori dalla finestra, per vedere i nomi completi.</translation>
    </message>
    <message>
        <source>Invalid picture: &quot;%1&quot; is not a readable cursor or icon</source>
        <translation>Immagine non valida: «%1» non è un cursore né un’icona leggibile</translation>
    </message>
    <message>
        <source>H&amp;elp</source>
        <translation>Aiu&amp;to</translation>
    </message>
    <message>
        <source>Page Break Option</source>
        <translation>Interruzione di pagina</translation>
    </message>
    <message>
        <source>&amp;Insert Page Breaks Between Documents</source>
        <translation>Inserisci interruzioni di &amp;pagina tra i documenti</translation>
    </message>
    <message>
        <source>Page Orientation Options</source>
        <translation>Orientamento della pagina</translation>
    </message>
    <message>
        <source>&amp;Portrait (Normal Up and Down)</source>
        <translation>&amp;Verticale (normale, dall’alto in basso)</translation>
    </message>
    <message>
        <source>La&amp;ndscape (Left and Right)</source>
        <translation>&amp;Orizzontale (da sinistra a destra)</translation>
    </message>
    <message>
        <source>As Each &amp;Document</source>
        <translation>Come ogni &amp;documento</translation>
    </message>
    <message>
        <source>Every page keeps the orientation its document gave it</source>
        <translation>Ogni pagina mantiene l’orientamento del suo documento</translation>
    </message>
    <message>
        <source>Save Results To This Folder</source>
        <translation>Salva i risultati in questa cartella</translation>
    </message>
    <message>
        <source>Browse for the folder (Alt+B)</source>
        <translation>Sfoglia per scegliere la cartella (Alt+B)</translation>
    </message>
    <message>
        <source>&amp;Add Word File(s)</source>
        <translation>&amp;Aggiungi file Word</translation>
    </message>
    <message>
        <source>Add All &amp;Word File(s) In Folder</source>
        <translation>A&amp;ggiungi un’intera cartella</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>Svuota l’e&amp;lenco</translation>
    </message>
    <message>
        <source>&amp;Load Sample/Example Files</source>
        <translation>&amp;Carica file di esempio</translation>
    </message>
    <message>
        <source>&amp;Start Joining</source>
        <translation>Avvia l’u&amp;nione</translation>
    </message>
    <message>
        <source>St&amp;op</source>
        <translation>Fe&amp;rma</translation>
    </message>
    <message>
        <source>Word Files</source>
        <translation>File Word</translation>
    </message>
    <message>
        <source>Invalid property value: the page break option cannot be %1</source>
        <translation>Valore di proprietà non valido: l’opzione di interruzione di pagina non può essere %1</translation>
    </message>
    <message>
        <source>Cannot read the skin file &quot;%1&quot;: %2</source>
        <translation>Impossibile leggere il file dell’aspetto «%1»: %2</translation>
    </message>
    <message>
        <source>%1 is still being made. Stop after the document being joined, and quit?</source>
        <translation>%1 è ancora in creazione. Fermarsi dopo il documento in corso e uscire?</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Add Samples</source>
        <translation>Aggiungi esempi</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Aggiungi cartella</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Svuota</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Seleziona una cartella:</translation>
    </message>
</context>
<context>
    <name>app::WindowAccessibility</name>
    <message>
        <source>Browse for the folder</source>
        <translation>Sfoglia per scegliere la cartella</translation>
    </message>
    <message>
        <source>Join progress</source>
        <translation>Avanzamento dell’unione</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Barra dei menu</translation>
    </message>
</context>
<context>
    <name>cli::CommandLine</name>
    <message>
        <source>--landscape and --orientation %1 ask for different pages.</source>
        <translation>--landscape e --orientation %1 chiedono pagine diverse.</translation>
    </message>
    <message>
        <source>--sort takes name or date.</source>
        <translation>--sort accetta name o date.</translation>
    </message>
    <message>
        <source>The output folder is missing (--output FOLDER).</source>
        <translation>Manca la cartella di destinazione (--output CARTELLA).</translation>
    </message>
    <message>
        <source>: it is larger than 1 MB</source>
        <translation>: è più grande di 1 MB</translation>
    </message>
    <message>
        <source>The password file %1 cannot be read%2.</source>
        <translation>Impossibile leggere il file delle password %1%2.</translation>
    </message>
</context>
<context>
    <name>desktop::ClosingMessage</name>
    <message>
        <source>The result is %1.</source>
        <translation>Il risultato è %1.</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Problemi</translation>
    </message>
    <message>
        <source>&amp;Open Result</source>
        <translation>&amp;Apri il risultato</translation>
    </message>
    <message>
        <source>&amp;Show in Folder</source>
        <translation>Mostra nella &amp;cartella</translation>
    </message>
</context>
<context>
    <name>desktop::PasswordDialog</name>
    <message>
        <source>%1 is protected by a password. Type its password to join it, or skip it.</source>
        <translation>%1 è protetto da password. Digita la password per unirlo, oppure saltalo.</translation>
    </message>
    <message>
        <source>That password does not open it. Please try again.</source>
        <translation>Questa password non lo apre. Riprova.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>&amp;Use this password for the others</source>
        <translation>&amp;Usa questa password per gli altri</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Apri</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>&amp;Salta</translation>
    </message>
</context>
<context>
    <name>desktop::QtPlatform</name>
    <message>
        <source>The selected files must all lie in one folder: &quot;%1&quot; is not in &quot;%2&quot;</source>
        <translation>I file selezionati devono trovarsi tutti in una stessa cartella: «%1» non è in «%2»</translation>
    </message>
</context>
<context>
    <name>doclist::DocumentList</name>
    <message>
        <source>%1, %2 of %3</source>
        <translation>%1, %2 di %3</translation>
    </message>
</context>
<context>
    <name>doclist::FolderWalk</name>
    <message>
        <source>Permission denied</source>
        <translation>Permesso negato</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Percorso non trovato</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Errore di accesso al percorso o al file</translation>
    </message>
    <message>
        <source>File not found: &quot;%1&quot;</source>
        <translation>File non trovato: «%1»</translation>
    </message>
</context>
<context>
    <name>doclist::ListFile</name>
    <message>
        <source>The list &quot;%1&quot; cannot be written: %2</source>
        <translation>Impossibile scrivere l’elenco «%1»: %2</translation>
    </message>
    <message>
        <source>The list &quot;%1&quot; cannot be read: %2</source>
        <translation>Impossibile leggere l’elenco «%1»: %2</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>supera %1 MB</translation>
    </message>
    <message>
        <source>its line %1 is longer than %2 bytes</source>
        <translation>la sua riga %1 supera %2 byte</translation>
    </message>
    <message>
        <source>These files of the list were not found and were left out:</source>
        <translation>Questi file dell’elenco non sono stati trovati e sono stati omessi:</translation>
    </message>
</context>
<context>
    <name>frame::ErrorTrap</name>
    <message>
        <source>at line </source>
        <translation>alla riga </translation>
    </message>
    <message>
        <source>Please email screenshot of this message to </source>
        <translation>Invia per e-mail una schermata di questo messaggio a </translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Errore dell’applicazione</translation>
    </message>
</context>
<context>
    <name>frame::Paths</name>
    <message>
        <source>Invalid procedure call or argument: the desktop folder could not be determined</source>
        <translation>Chiamata di routine o argomento non validi: impossibile determinare la cartella della scrivania</translation>
    </message>
</context>
<context>
    <name>frame::Settings</name>
    <message>
        <source>Type mismatch: the stored value &quot;%1&quot; is not valid here</source>
        <translation>Tipo non corrispondente: il valore salvato «%1» non è valido qui</translation>
    </message>
    <message>
        <source>Overflow: the stored value &quot;%1&quot; is out of range</source>
        <translation>Overflow: il valore salvato «%1» è fuori intervallo</translation>
    </message>
</context>
<context>
    <name>frame::ShellOpen</name>
    <message>
        <source>%1 cannot be opened: it is no longer there. It may have been moved, renamed or deleted since.</source>
        <translation>Impossibile aprire %1: non esiste più. Potrebbe essere stato spostato, rinominato o eliminato nel frattempo.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be shown: this desktop has no file manager set up to open folders, or it did not start.</source>
        <translation>Impossibile mostrare la cartella %1: su questo desktop non è configurato alcun gestore di file per aprire le cartelle, oppure non si è avviato.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: this desktop has no program set up to open files of this kind, or it did not start. You can open it from your word processor or file manager.</source>
        <translation>Impossibile aprire %1: su questo desktop non è configurato alcun programma per aprire file di questo tipo, oppure non si è avviato. Puoi aprirlo dal tuo programma di videoscrittura o dal gestore di file.</translation>
    </message>
</context>
<context>
    <name>join::BatchJoin</name>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
</context>
<context>
    <name>join::IsInstalled</name>
    <message>
        <source>Error 842001. A normal instance of Word could not be created.</source>
        <translation>Errore 842001. Impossibile creare un’istanza normale di Word.</translation>
    </message>
    <message>
        <source>1. Please make sure Word is installed on this computer.</source>
        <translation>1. Verifica che Word sia installato su questo computer.</translation>
    </message>
    <message>
        <source>2. Please open Word normally and make sure a blank document opens immediately without any interrupting window (such as an Word file recovery window).</source>
        <translation>2. Apri Word normalmente e verifica che si apra subito un documento vuoto senza finestre intermedie (come quella di ripristino dei file di Word).</translation>
    </message>
    <message>
        <source>3. Please make sure that when you double-click on a DOC or DOCX file that Word opens normally without any interrupting messages.</source>
        <translation>3. Verifica che, facendo doppio clic su un file DOC o DOCX, Word si apra normalmente senza messaggi intermedi.</translation>
    </message>
    <message>
        <source>4. All versions of Word are supported by this software except for the rare Word Starter and Student editions.</source>
        <translation>4. Questo programma supporta tutte le versioni di Word tranne le rare edizioni Word Starter e Student.</translation>
    </message>
</context>
<context>
    <name>join::JoinDriver</name>
    <message>
        <source>Processing: %1</source>
        <translation>Elaborazione: %1</translation>
    </message>
    <message>
        <source>%1 is a link to another folder. Please select another folder.</source>
        <translation>%1 è un collegamento a un’altra cartella. Seleziona un’altra cartella.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written to (%2). Please select another folder.</source>
        <translation>Impossibile scrivere nella cartella %1 (%2). Seleziona un’altra cartella.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fatto.</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 documents.</source>
        <translation>Fermato dopo %1 di %2 documenti.</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>La cartella non esiste. Seleziona un’altra cartella.</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Nessun file aggiunto.</translation>
    </message>
    <message>
        <source>%1 was changed by another program during the join, so the join was ended. Documents after that change are not in it.</source>
        <translation>%1 è stato modificato da un altro programma durante l’unione, quindi l’unione è stata interrotta. I documenti successivi a quella modifica non sono inclusi.</translation>
    </message>
    <message>
        <source>%1 of %2 documents were joined. Left out:</source>
        <translation>Uniti %1 documenti su %2. Omessi:</translation>
    </message>
    <message>
        <source>Joined, with problems:</source>
        <translation>Uniti, con problemi:</translation>
    </message>
    <message>
        <source>Left alone beside %1, not made by Quillary: %2</source>
        <translation>Lasciati intatti accanto a %1, non creati da Quillary: %2</translation>
    </message>
    <message>
        <source>Making %1</source>
        <translation>Creazione di %1</translation>
    </message>
    <message>
        <source>Converting %1 of %2: %3</source>
        <translation>Conversione %1 di %2: %3</translation>
    </message>
    <message>
        <source>Nothing from &quot;%1&quot; reached the clipboard within %2 seconds, so it is left out of %3</source>
        <translation>Nulla di «%1» è arrivato negli appunti entro %2 secondi, quindi è omesso da %3</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Barra di avanzamento</translation>
    </message>
    <message>
        <source>%1 could not be saved, so the join was ended after %2 of %3 documents.</source>
        <translation>Impossibile salvare %1, quindi l’unione è stata terminata dopo %2 di %3 documenti.</translation>
    </message>
    <message>
        <source>Joined without their damaged parts:</source>
        <translation>Uniti senza le loro parti danneggiate:</translation>
    </message>
</context>
<context>
    <name>join::PdfExport</name>
    <message>
        <source>LibreOffice (%1) is not installed.</source>
        <translation>LibreOffice (%1) non è installato.</translation>
    </message>
    <message>
        <source>no temporary folder could be made.</source>
        <translation>impossibile creare una cartella temporanea.</translation>
    </message>
    <message>
        <source>the document could not be written to a temporary folder.</source>
        <translation>impossibile scrivere il documento in una cartella temporanea.</translation>
    </message>
    <message>
        <source>LibreOffice (%1) could not be started.</source>
        <translation>Impossibile avviare LibreOffice (%1).</translation>
    </message>
    <message>
        <source>LibreOffice took longer than %1 seconds.</source>
        <translation>LibreOffice ha impiegato più di %1 secondi.</translation>
    </message>
    <message>
        <source>LibreOffice could not convert it: %1</source>
        <translation>LibreOffice non è riuscito a convertirlo: %1</translation>
    </message>
    <message>
        <source> The %1 of an earlier join was removed.</source>
        <translation> Il file %1 di un’unione precedente è stato rimosso.</translation>
    </message>
    <message>
        <source>it was stopped.</source>
        <translation>è stato fermato.</translation>
    </message>
</context>
<context>
    <name>join::ResultAside</name>
    <message>
        <source>it did not exist when the join started</source>
        <translation>non esisteva all’inizio dell’unione</translation>
    </message>
    <message>
        <source>The result&apos;s name &quot;%1&quot; names %2, one of the documents to join, which the result would replace. Choose another name for the result.</source>
        <translation>Il nome del risultato «%1» indica %2, uno dei documenti da unire, che il risultato sostituirebbe. Scegli un altro nome per il risultato.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the result of this join and cannot be read as it stood before the join, so it is left out: %2.</source>
        <translation>«%1» è il risultato di questa unione e non può essere letto com’era prima dell’unione, quindi viene escluso: %2.</translation>
    </message>
</context>
<context>
    <name>join::ResultName</name>
    <message>
        <source>The result&apos;s name may not hold control characters.</source>
        <translation>Il nome del risultato non può contenere caratteri di controllo.</translation>
    </message>
    <message>
        <source>The result needs a name, and spaces alone are not one.</source>
        <translation>Il risultato ha bisogno di un nome, e dei soli spazi non lo sono.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file name: the result&apos;s name is a name alone, without a folder.</source>
        <translation>«%1» non è un nome di file: il nome del risultato è solo un nome, senza cartella.</translation>
    </message>
    <message>
        <source>The result&apos;s name is not valid text.</source>
        <translation>Il nome del risultato non è un testo valido.</translation>
    </message>
    <message>
        <source>The result&apos;s name is too long: Quillary keeps working copies beside the result under slightly longer names, which the folder could not hold. Please choose a name of at most %1 characters (fewer for letters outside A to Z).</source>
        <translation>Il nome del risultato è troppo lungo: Quillary tiene copie di lavoro accanto al risultato con nomi leggermente più lunghi, che la cartella non potrebbe contenere. Scegli un nome di al massimo %1 caratteri (meno per lettere al di fuori di A-Z).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the name of the PDF made beside the result.</source>
        <translation>«%1» è il nome del PDF creato accanto al risultato.</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>una cartella</translation>
    </message>
    <message>
        <source>a link</source>
        <translation>un collegamento</translation>
    </message>
    <message>
        <source>a special file, not a document</source>
        <translation>un file speciale, non un documento</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in the output folder is %2, so the result cannot be saved under that name. Please choose another name for the result or another output folder.</source>
        <translation>«%1» nella cartella di destinazione è %2, quindi il risultato non può essere salvato con quel nome. Scegli un altro nome per il risultato o un’altra cartella di destinazione.</translation>
    </message>
</context>
<context>
    <name>join::ResultOptions</name>
    <message>
        <source>&amp;Title Each Document</source>
        <translation>&amp;Titolo prima di ogni documento</translation>
    </message>
    <message>
        <source>Table of &amp;Contents</source>
        <translation>&amp;Indice</translation>
    </message>
    <message>
        <source>Start Each on a &amp;Right-Hand Page</source>
        <translation>Inizia ciascuno su una pagina &amp;destra</translation>
    </message>
    <message>
        <source>Also Save a P&amp;DF</source>
        <translation>Salva anche un &amp;PDF</translation>
    </message>
    <message>
        <source>&amp;Accept Tracked Changes</source>
        <translation>&amp;Accetta le revisioni</translation>
    </message>
    <message>
        <source>Leave Out C&amp;omments</source>
        <translation>&amp;Ometti i commenti</translation>
    </message>
    <message>
        <source>Don&apos;t &amp;Stop for Documents That Cannot Be Read</source>
        <translation>Non &amp;fermarti sui documenti illeggibili</translation>
    </message>
    <message>
        <source>Number &amp;Each Document on Its Own</source>
        <translation>Numera ogni documento a &amp;sé</translation>
    </message>
    <message>
        <source>St&amp;yles</source>
        <translation>Sti&amp;li</translation>
    </message>
    <message>
        <source>&amp;Keep Each Document&apos;s Look</source>
        <translation>&amp;Mantieni l’aspetto di ogni documento</translation>
    </message>
    <message>
        <source>Use the &amp;First Document&apos;s Styles</source>
        <translation>Usa gli stili del &amp;primo documento</translation>
    </message>
    <message>
        <source>Numbered &amp;Lists</source>
        <translation>&amp;Elenchi numerati</translation>
    </message>
    <message>
        <source>&amp;Restart in Each Document</source>
        <translation>&amp;Ricomincia in ogni documento</translation>
    </message>
    <message>
        <source>&amp;Continue from Document to Document</source>
        <translation>&amp;Continua da un documento all’altro</translation>
    </message>
    <message>
        <source>Start From Te&amp;mplate...</source>
        <translation>Parti da un &amp;modello...</translation>
    </message>
</context>
<context>
    <name>join::operations</name>
    <message>
        <source>Object variable or With block variable not set</source>
        <translation>Variabile oggetto o variabile del blocco With non impostata</translation>
    </message>
    <message>
        <source>%1 was not made: %2</source>
        <translation>%1 non è stato creato: %2</translation>
    </message>
    <message>
        <source>%1 is open in %2. It is recommended that you close it there first, since the join replaces it.</source>
        <translation>%1 è aperto in %2. Si consiglia di chiuderlo prima lì, perché l’unione lo sostituisce.</translation>
    </message>
    <message>
        <source>Would you like to proceed anyway?</source>
        <translation>Vuoi continuare comunque?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be pasted: %2</source>
        <translation>Impossibile incollare «%1»: %2</translation>
    </message>
    <message>
        <source>The template %1 cannot be read, so nothing was joined: %2</source>
        <translation>Impossibile leggere il modello %1, quindi non è stato unito nulla: %2</translation>
    </message>
</context>
</TS>
