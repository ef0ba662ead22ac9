<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>app::AddFiles</name>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Ajouter des fichiers – maintenez Ctrl pour en sélectionner plusieurs</translation>
    </message>
    <message>
        <source>All Supported Documents</source>
        <translation>Tous les documents pris en charge</translation>
    </message>
    <message>
        <source>Word Documents</source>
        <translation>Documents Word</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Tous les fichiers</translation>
    </message>
</context>
<context>
    <name>app::AddFolder</name>
    <message>
        <source>Enter file extension to load:</source>
        <translation>Extension des fichiers à charger :</translation>
    </message>
    <message>
        <source>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>(* pour tous les fichiers, txt pour tous les fichiers txt, doc pour tous les fichiers doc, etc.)</translation>
    </message>
    <message>
        <source>No file matching &quot;%1&quot; was found in &quot;%2&quot; or the folders below it.</source>
        <translation>Aucun fichier correspondant à « %1 » n’a été trouvé dans « %2 » ni dans ses sous-dossiers.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Veuillez choisir un dossier :</translation>
    </message>
</context>
<context>
    <name>app::DocumentListView</name>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Drag</source>
        <translation>Glisser</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>Déposer</translation>
    </message>
</context>
<context>
    <name>app::Help</name>
    <message>
        <source>If joining with this software does not complete, please make sure that you can open each Word document on its own as you normally would. Sometimes Word has warning messages for certain documents that will cause this software to fail.</source>
        <translation>Si l’assemblage avec ce logiciel n’aboutit pas, vérifiez que vous pouvez ouvrir chaque document Word séparément, comme d’habitude. Word affiche parfois pour certains documents des avertissements qui font échouer ce logiciel.</translation>
    </message>
    <message>
        <source>For example, when I double click on 12.docx, Word opens but the document does not display right away. Instead, I get a message in Word saying</source>
        <translation>Par exemple, quand je double-clique sur 12.docx, Word s’ouvre mais le document ne s’affiche pas tout de suite. À la place, Word affiche le message</translation>
    </message>
    <message>
        <source>&apos;Because this file was created in a newer version of Word, it has been converted to a format that you can work with. However, the following items have been affected:&apos; etc.</source>
        <translation>« Ce fichier ayant été créé dans une version plus récente de Word, il a été converti dans un format avec lequel vous pouvez travailler. Toutefois, les éléments suivants ont été affectés : » etc.</translation>
    </message>
    <message>
        <source>This is bad. I know that this will cause this software to fail because this software assumes that all documents will open immediately and cleanly. I must resolve this (by saving as a doc instead of a docx or whatever it takes to remove the warning message).</source>
        <translation>C’est gênant. Je sais que ce logiciel échouera, car il suppose que tous les documents s’ouvrent immédiatement et sans incident. Je dois régler cela (en enregistrant en doc au lieu de docx, ou par tout autre moyen qui supprime l’avertissement).</translation>
    </message>
    <message>
        <source>Thank you,</source>
        <translation>Merci,</translation>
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
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>, about %1 left</source>
        <translation>, encore environ %1</translation>
    </message>
    <message>
        <source>Join: no options ticked</source>
        <translation>Joindre : aucune option cochée</translation>
    </message>
    <message>
        <source>Join: %1</source>
        <translation>Joindre : %1</translation>
    </message>
    <message>
        <source>No documents</source>
        <translation>Aucun document</translation>
    </message>
    <message>
        <source>1 document</source>
        <translation>1 document</translation>
    </message>
    <message>
        <source>%1 documents</source>
        <translation>%1 documents</translation>
    </message>
</context>
<context>
    <name>app::MainMenu</name>
    <message>
        <source>Lists</source>
        <translation>Listes</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Open List...</source>
        <translation>&amp;Ouvrir une liste...</translation>
    </message>
    <message>
        <source>&amp;Save List As...</source>
        <translation>&amp;Enregistrer la liste sous...</translation>
    </message>
    <message>
        <source>Open &amp;Result</source>
        <translation>Ouvrir le &amp;résultat</translation>
    </message>
    <message>
        <source>Show Result in &amp;Folder</source>
        <translation>Afficher le résultat dans le &amp;dossier</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Lis&amp;t</source>
        <translation>&amp;Liste</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>R&amp;edo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Move U&amp;p</source>
        <translation>&amp;Monter</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>&amp;Descendre</translation>
    </message>
    <message>
        <source>Sort by &amp;Name</source>
        <translation>Trier par &amp;nom</translation>
    </message>
    <message>
        <source>Sort by &amp;Date Modified</source>
        <translation>Trier par date de m&amp;odification</translation>
    </message>
    <message>
        <source>&amp;Reverse Order</source>
        <translation>&amp;Inverser l’ordre</translation>
    </message>
    <message>
        <source>&amp;Join</source>
        <translation>&amp;Joindre</translation>
    </message>
    <message>
        <source>Result File &amp;Name: %1...</source>
        <translation>N&amp;om du fichier résultat : %1...</translation>
    </message>
    <message>
        <source>The name of the result in the output folder:</source>
        <translation>Le nom du résultat dans le dossier de destination :</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Usage</source>
        <translation>&amp;Utilisation</translation>
    </message>
    <message>
        <source>Open List</source>
        <translation>Ouvrir une liste</translation>
    </message>
    <message>
        <source>Save List As</source>
        <translation>Enregistrer la liste sous</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <translation>Trier par nom</translation>
    </message>
    <message>
        <source>Sort by Date</source>
        <translation>Trier par date</translation>
    </message>
    <message>
        <source>Reverse Order</source>
        <translation>Inverser l’ordre</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annuler : %1</translation>
    </message>
    <message>
        <source>R&amp;edo %1</source>
        <translation>&amp;Rétablir : %1</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Utilisation</translation>
    </message>
    <message>
        <source>Templates and Documents</source>
        <translation>Modèles et documents</translation>
    </message>
    <message>
        <source>Open Re&amp;cent</source>
        <translation>Ouvrir ré&amp;cent</translation>
    </message>
    <message>
        <source>Clear Tem&amp;plate</source>
        <translation>&amp;Effacer le modèle</translation>
    </message>
    <message>
        <source>Clear Tem&amp;plate (%1)</source>
        <translation>&amp;Effacer le modèle (%1)</translation>
    </message>
    <message>
        <source>&amp;About Quillary</source>
        <translation>À &amp;propos de Quillary</translation>
    </message>
    <message>
        <source>About Quillary</source>
        <translation>À propos de Quillary</translation>
    </message>
    <message>
        <source>Template %1</source>
        <translation>Modèle %1</translation>
    </message>
</context>
<context>
    <name>app::MainWindow</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Glissez-déposez les fichiers ici. Double-cliquez sur un élément pour le supprimer. Déplacez la ligne | vers la droite, hors de la fenêtre, pour voir les noms complets.</translation>
    </message>
    <message>
        <source>Invalid picture: &quot;%1&quot; is not a readable cursor or icon</source>
        <translation>Image non valide : « %1 » n’est ni un curseur ni une icône lisible</translation>
    </message>
    <message>
        <source>H&amp;elp</source>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <source>Page Break Option</source>
        <translation>Saut de page</translation>
    </message>
    <message>
        <source>&amp;Insert Page Breaks Between Documents</source>
        <translation>Insérer des &amp;sauts de page entre les documents</translation>
    </message>
    <message>
        <source>Page Orientation Options</source>
        <translation>Orientation des pages</translation>
    </message>
    <message>
        <source>&amp;Portrait (Normal Up and Down)</source>
        <translation>&amp;Portrait (normal, de haut en bas)</translation>
    </message>
    <message>
        <source>La&amp;ndscape (Left and Right)</source>
        <translation>Pa&amp;ysage (de gauche à droite)</translation>
    </message>
    <message>
        <source>As Each &amp;Document</source>
        <translation>Comme chaque doc&amp;ument</translation>
    </message>
    <message>
        <source>Every page keeps the orientation its document gave it</source>
        <translation>Chaque page garde l’orientation de son document</translation>
    </message>
    <message>
        <source>Save Results To This Folder</source>
        <translation>Enregistrer les résultats dans ce dossier</translation>
    </message>
    <message>
        <source>Browse for the folder (Alt+B)</source>
        <translation>Parcourir pour choisir le dossier (Alt+B)</translation>
    </message>
    <message>
        <source>&amp;Add Word File(s)</source>
        <translation>Ajouter des fichiers &amp;Word</translation>
    </message>
    <message>
        <source>Add All &amp;Word File(s) In Folder</source>
        <translation>Ajouter un d&amp;ossier entier</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>&amp;Vider la liste</translation>
    </message>
    <message>
        <source>&amp;Load Sample/Example Files</source>
        <translation>&amp;Charger les fichiers d’exemple</translation>
    </message>
    <message>
        <source>&amp;Start Joining</source>
        <translation>&amp;Démarrer l’assemblage</translation>
    </message>
    <message>
        <source>St&amp;op</source>
        <translation>A&amp;rrêter</translation>
    </message>
    <message>
        <source>Word Files</source>
        <translation>Fichiers Word</translation>
    </message>
    <message>
        <source>Invalid property value: the page break option cannot be %1</source>
        <translation>Valeur de propriété non valide : l’option de saut de page ne peut pas valoir %1</translation>
    </message>
    <message>
        <source>Cannot read the skin file &quot;%1&quot;: %2</source>
        <translation>Impossible de lire le fichier d’apparence « %1 » : %2</translation>
    </message>
    <message>
        <source>%1 is still being made. Stop after the document being joined, and quit?</source>
        <translation>%1 est encore en cours de création. Arrêter après le document en cours et quitter ?</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Add Samples</source>
        <translation>Ajouter les exemples</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ajouter un dossier</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Veuillez choisir un dossier :</translation>
    </message>
</context>
<context>
    <name>app::WindowAccessibility</name>
    <message>
        <source>Browse for the folder</source>
        <translation>Parcourir pour choisir le dossier</translation>
    </message>
    <message>
        <source>Join progress</source>
        <translation>Progression de l’assemblage</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Barre de menus</translation>
    </message>
</context>
<context>
    <name>cli::CommandLine</name>
    <message>
        <source>--landscape and --orientation %1 ask for different pages.</source>
        <translation>--landscape et --orientation %1 demandent des pages différentes.</translation>
    </message>
    <message>
        <source>--sort takes name or date.</source>
        <translation>--sort accepte name ou date.</translation>
    </message>
    <message>
        <source>The output folder is missing (--output FOLDER).</source>
        <translation>Le dossier de destination manque (--output DOSSIER).</translation>
    </message>
    <message>
        <source>: it is larger than 1 MB</source>
        <translation> : il dépasse 1 Mo</translation>
    </message>
    <message>
        <source>The password file %1 cannot be read%2.</source>
        <translation>Le fichier de mots de passe %1 ne peut pas être lu%2.</translation>
    </message>
</context>
<context>
    <name>desktop::ClosingMessage</name>
    <message>
        <source>The result is %1.</source>
        <translation>Le résultat est %1.</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Problèmes</translation>
    </message>
    <message>
        <source>&amp;Open Result</source>
        <translation>&amp;Ouvrir le résultat</translation>
    </message>
    <message>
        <source>&amp;Show in Folder</source>
        <translation>Afficher dans le &amp;dossier</translation>
    </message>
</context>
<context>
    <name>desktop::PasswordDialog</name>
    <message>
        <source>%1 is protected by a password. Type its password to join it, or skip it.</source>
        <translation>%1 est protégé par un mot de passe. Tapez son mot de passe pour le joindre, ou ignorez-le.</translation>
    </message>
    <message>
        <source>That password does not open it. Please try again.</source>
        <translation>Ce mot de passe ne l’ouvre pas. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>&amp;Use this password for the others</source>
        <translation>&amp;Utiliser ce mot de passe pour les autres</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>&amp;Ignorer</translation>
    </message>
</context>
<context>
    <name>desktop::QtPlatform</name>
    <message>
        <source>The selected files must all lie in one folder: &quot;%1&quot; is not in &quot;%2&quot;</source>
        <translation>Les fichiers choisis doivent tous se trouver dans un même dossier : « %1 » n’est pas dans « %2 »</translation>
    </message>
</context>
<context>
    <name>doclist::DocumentList</name>
    <message>
        <source>%1, %2 of %3</source>
        <translation>%1, %2 sur %3</translation>
    </message>
</context>
<context>
    <name>doclist::FolderWalk</name>
    <message>
        <source>Permission denied</source>
        <translation>Permission refusée</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Chemin introuvable</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Erreur d’accès au chemin ou au fichier</translation>
    </message>
    <message>
        <source>File not found: &quot;%1&quot;</source>
        <translation>Fichier introuvable : « %1 »</translation>
    </message>
</context>
<context>
    <name>doclist::ListFile</name>
    <message>
        <source>The list &quot;%1&quot; cannot be written: %2</source>
        <translation>Impossible d’écrire la liste « %1 » : %2</translation>
    </message>
    <message>
        <source>The list &quot;%1&quot; cannot be read: %2</source>
        <translation>Impossible de lire la liste « %1 » : %2</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>elle dépasse %1 Mo</translation>
    </message>
    <message>
        <source>its line %1 is longer than %2 bytes</source>
        <translation>sa ligne %1 dépasse %2 octets</translation>
    </message>
    <message>
        <source>These files of the list were not found and were left out:</source>
        <translation>Ces fichiers de la liste sont introuvables et ont été omis :</translation>
    </message>
</context>
<context>
    <name>frame::ErrorTrap</name>
    <message>
        <source>at line </source>
        <translation>à la ligne </translation>
    </message>
    <message>
        <source>Please email screenshot of this message to </source>
        <translation>Veuillez envoyer une capture d’écran de ce message à </translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Erreur de l’application</translation>
    </message>
</context>
<context>
    <name>frame::Paths</name>
    <message>
        <source>Invalid procedure call or argument: the desktop folder could not be determined</source>
        <translation>Appel de procédure ou argument non valide : impossible de déterminer le dossier du bureau</translation>
    </message>
</context>
<context>
    <name>frame::Settings</name>
    <message>
        <source>Type mismatch: the stored value &quot;%1&quot; is not valid here</source>
        <translation>Type incompatible : la valeur enregistrée « %1 » n’est pas valide ici</translation>
    </message>
    <message>
        <source>Overflow: the stored value &quot;%1&quot; is out of range</source>
        <translation>Dépassement de capacité : la valeur enregistrée « %1 » est hors limites</translation>
    </message>
</context>
<context>
    <name>frame::ShellOpen</name>
    <message>
        <source>%1 cannot be opened: it is no longer there. It may have been moved, renamed or deleted since.</source>
        <translation>%1 ne peut pas être ouvert : il n’existe plus. Il a peut-être été déplacé, renommé ou supprimé entre-temps.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be shown: this desktop has no file manager set up to open folders, or it did not start.</source>
        <translation>Le dossier %1 ne peut pas être affiché : ce bureau n’a aucun gestionnaire de fichiers configuré pour ouvrir les dossiers, ou il n’a pas démarré.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: this desktop has no program set up to open files of this kind, or it did not start. You can open it from your word processor or file manager.</source>
        <translation>%1 ne peut pas être ouvert : ce bureau n’a aucun programme configuré pour ouvrir ce type de fichier, ou il n’a pas démarré. Vous pouvez l’ouvrir depuis votre traitement de texte ou votre gestionnaire de fichiers.</translation>
    </message>
</context>
<context>
    <name>join::BatchJoin</name>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
</context>
<context>
    <name>join::IsInstalled</name>
    <message>
        <source>Error 842001. A normal instance of Word could not be created.</source>
        <translation>Erreur 842001. Impossible de créer une instance normale de Word.</translation>
    </message>
    <message>
        <source>1. Please make sure Word is installed on this computer.</source>
        <translation>1. Vérifiez que Word est installé sur cet ordinateur.</translation>
    </message>
    <message>
        <source>2. Please open Word normally and make sure a blank document opens immediately without any interrupting window (such as an Word file recovery window).</source>
        <translation>2. Ouvrez Word normalement et vérifiez qu’un document vierge s’ouvre immédiatement, sans fenêtre intermédiaire (comme une fenêtre de récupération de fichiers Word).</translation>
    </message>
    <message>
        <source>3. Please make sure that when you double-click on a DOC or DOCX file that Word opens normally without any interrupting messages.</source>
        <translation>3. Vérifiez qu’un double-clic sur un fichier DOC ou DOCX ouvre Word normalement, sans message intermédiaire.</translation>
    </message>
    <message>
        <source>4. All versions of Word are supported by this software except for the rare Word Starter and Student editions.</source>
        <translation>4. Ce logiciel prend en charge toutes les versions de Word, sauf les rares éditions Word Starter et Étudiant.</translation>
    </message>
</context>
<context>
    <name>join::JoinDriver</name>
    <message>
        <source>Processing: %1</source>
        <translation>Traitement : %1</translation>
    </message>
    <message>
        <source>%1 is a link to another folder. Please select another folder.</source>
        <translation>%1 est un lien vers un autre dossier. Veuillez choisir un autre dossier.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written to (%2). Please select another folder.</source>
        <translation>Impossible d’écrire dans le dossier %1 (%2). Veuillez choisir un autre dossier.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Terminé.</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 documents.</source>
        <translation>Arrêté après %1 documents sur %2.</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>Le dossier n’existe pas. Veuillez choisir un autre dossier.</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Aucun fichier ajouté.</translation>
    </message>
    <message>
        <source>%1 was changed by another program during the join, so the join was ended. Documents after that change are not in it.</source>
        <translation>%1 a été modifié par un autre programme pendant l’assemblage, qui a donc été interrompu. Les documents postérieurs à cette modification n’y figurent pas.</translation>
    </message>
    <message>
        <source>%1 of %2 documents were joined. Left out:</source>
        <translation>%1 documents sur %2 ont été assemblés. Omis :</translation>
    </message>
    <message>
        <source>Joined, with problems:</source>
        <translation>Assemblés, avec des problèmes :</translation>
    </message>
    <message>
        <source>Left alone beside %1, not made by Quillary: %2</source>
        <translation>Laissés tels quels à côté de %1, non créés par Quillary : %2</translation>
    </message>
    <message>
        <source>Making %1</source>
        <translation>Création de %1</translation>
    </message>
    <message>
        <source>Converting %1 of %2: %3</source>
        <translation>Conversion %1 sur %2 : %3</translation>
    </message>
    <message>
        <source>Nothing from &quot;%1&quot; reached the clipboard within %2 seconds, so it is left out of %3</source>
        <translation>Rien de « %1 » n’est parvenu au presse-papiers en %2 secondes ; il est donc omis de %3</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Barre de progression</translation>
    </message>
    <message>
        <source>%1 could not be saved, so the join was ended after %2 of %3 documents.</source>
        <translation>%1 n’a pas pu être enregistré : l’assemblage a donc été arrêté après %2 documents sur %3.</translation>
    </message>
    <message>
        <source>Joined without their damaged parts:</source>
        <translation>Assemblés sans leurs parties endommagées :</translation>
    </message>
</context>
<context>
    <name>join::PdfExport</name>
    <message>
        <source>LibreOffice (%1) is not installed.</source>
        <translation>LibreOffice (%1) n’est pas installé.</translation>
    </message>
    <message>
        <source>no temporary folder could be made.</source>
        <translation>aucun dossier temporaire n’a pu être créé.</translation>
    </message>
    <message>
        <source>the document could not be written to a temporary folder.</source>
        <translation>le document n’a pas pu être écrit dans un dossier temporaire.</translation>
    </message>
    <message>
        <source>LibreOffice (%1) could not be started.</source>
        <translation>LibreOffice (%1) n’a pas pu être lancé.</translation>
    </message>
    <message>
        <source>LibreOffice took longer than %1 seconds.</source>
        <translation>LibreOffice a mis plus de %1 secondes.</translation>
    </message>
    <message>
        <source>LibreOffice could not convert it: %1</source>
        <translation>LibreOffice n’a pas pu le convertir : %1</translation>
    </message>
    <message>
        <source> The %1 of an earlier join was removed.</source>
        <translation> Le fichier %1 d’un assemblage précédent a été supprimé.</translation>
    </message>
    <message>
        <source>it was stopped.</source>
        <translation>il a été arrêté.</translation>
    </message>
</context>
<context>
    <name>join::ResultAside</name>
    <message>
        <source>it did not exist when the join started</source>
        <translation>il n’existait pas au début de l’assemblage</translation>
    </message>
    <message>
        <source>The result&apos;s name &quot;%1&quot; names %2, one of the documents to join, which the result would replace. Choose another name for the result.</source>
        <translation>Le nom du résultat « %1 » désigne %2, l’un des documents à joindre, que le résultat remplacerait. Choisissez un autre nom pour le résultat.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the result of this join and cannot be read as it stood before the join, so it is left out: %2.</source>
        <translation>« %1 » est le résultat de cet assemblage et ne peut pas être lu tel qu’il était avant l’assemblage ; il est donc omis : %2.</translation>
    </message>
</context>
<context>
    <name>join::ResultName</name>
    <message>
        <source>The result&apos;s name may not hold control characters.</source>
        <translation>Le nom du résultat ne peut pas contenir de caractères de contrôle.</translation>
    </message>
    <message>
        <source>The result needs a name, and spaces alone are not one.</source>
        <translation>Le résultat a besoin d’un nom, et des espaces seuls n’en sont pas un.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file name: the result&apos;s name is a name alone, without a folder.</source>
        <translation>« %1 » n’est pas un nom de fichier : le nom du résultat est un nom seul, sans dossier.</translation>
    </message>
    <message>
        <source>The result&apos;s name is not valid text.</source>
        <translation>Le nom du résultat n’est pas un texte valide.</translation>
    </message>
    <message>
        <source>The result&apos;s name is too long: Quillary keeps working copies beside the result under slightly longer names, which the folder could not hold. Please choose a name of at most %1 characters (fewer for letters outside A to Z).</source>
        <translation>Le nom du résultat est trop long : Quillary garde des copies de travail à côté du résultat sous des noms un peu plus longs, que le dossier ne pourrait pas contenir. Veuillez choisir un nom d’au plus %1 caractères (moins pour les lettres hors de A à Z).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the name of the PDF made beside the result.</source>
        <translation>« %1 » est le nom du PDF créé à côté du résultat.</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>a link</source>
        <translation>un lien</translation>
    </message>
    <message>
        <source>a special file, not a document</source>
        <translation>un fichier spécial, pas un document</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in the output folder is %2, so the result cannot be saved under that name. Please choose another name for the result or another output folder.</source>
        <translation>« %1 » dans le dossier de sortie est %2 : le résultat ne peut donc pas être enregistré sous ce nom. Veuillez choisir un autre nom pour le résultat ou un autre dossier de sortie.</translation>
    </message>
</context>
<context>
    <name>join::ResultOptions</name>
    <message>
        <source>&amp;Title Each Document</source>
        <translation>&amp;Titre avant chaque document</translation>
    </message>
    <message>
        <source>Table of &amp;Contents</source>
        <translation>Table des &amp;matières</translation>
    </message>
    <message>
        <source>Start Each on a &amp;Right-Hand Page</source>
        <translation>Commencer chacun sur une page de d&amp;roite</translation>
    </message>
    <message>
        <source>Also Save a P&amp;DF</source>
        <translation>Enregistrer aussi un &amp;PDF</translation>
    </message>
    <message>
        <source>&amp;Accept Tracked Changes</source>
        <translation>&amp;Accepter les modifications suivies</translation>
    </message>
    <message>
        <source>Leave Out C&amp;omments</source>
        <translation>Omettre les &amp;commentaires</translation>
    </message>
    <message>
        <source>Don&apos;t &amp;Stop for Documents That Cannot Be Read</source>
        <translation>Ne pas s’arrêter aux documents &amp;illisibles</translation>
    </message>
    <message>
        <source>Number &amp;Each Document on Its Own</source>
        <translation>&amp;Numéroter chaque document séparément</translation>
    </message>
    <message>
        <source>St&amp;yles</source>
        <translation>&amp;Styles</translation>
    </message>
    <message>
        <source>&amp;Keep Each Document&apos;s Look</source>
        <translation>&amp;Garder l’aspect de chaque document</translation>
    </message>
    <message>
        <source>Use the &amp;First Document&apos;s Styles</source>
        <translation>Styles du &amp;premier document</translation>
    </message>
    <message>
        <source>Numbered &amp;Lists</source>
        <translation>&amp;Listes numérotées</translation>
    </message>
    <message>
        <source>&amp;Restart in Each Document</source>
        <translation>&amp;Recommencer dans chaque document</translation>
    </message>
    <message>
        <source>&amp;Continue from Document to Document</source>
        <translation>&amp;Continuer d’un document à l’autre</translation>
    </message>
    <message>
        <source>Start From Te&amp;mplate...</source>
        <translation>Partir d’un mo&amp;dèle...</translation>
    </message>
</context>
<context>
    <name>join::operations</name>
    <message>
        <source>Object variable or With block variable not set</source>
        <translation>Variable objet ou variable de bloc With non définie</translation>
    </message>
    <message>
        <source>%1 was not made: %2</source>
        <translation>%1 n’a pas été créé : %2</translation>
    </message>
    <message>
        <source>%1 is open in %2. It is recommended that you close it there first, since the join replaces it.</source>
        <translation>%1 est ouvert dans %2. Il est recommandé de le fermer d’abord, car l’assemblage le remplace.</translation>
    </message>
    <message>
        <source>Would you like to proceed anyway?</source>
        <translation>Voulez-vous continuer quand même ?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be pasted: %2</source>
        <translation>« %1 » n’a pas pu être collé : %2</translation>
    </message>
    <message>
        <source>The template %1 cannot be read, so nothing was joined: %2</source>
        <translation>Le modèle %1 ne peut pas être lu : rien n’a donc été assemblé : %2</translation>
    </message>
</context>
</TS>
