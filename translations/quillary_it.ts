<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>app::AddFiles</name>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Supported Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>app::AddFolder</name>
    <message>
        <source>Enter file extension to load:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file matching &quot;%1&quot; was found in &quot;%2&quot; or the folders below it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>app::DocumentListView</name>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>app::Help</name>
    <message>
        <source>If joining with this software does not complete, please make sure that you can open each Word document on its own as you normally would. Sometimes Word has warning messages for certain documents that will cause this software to fail.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For example, when I double click on 12.docx, Word opens but the document does not display right away. Instead, I get a message in Word saying</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;Because this file was created in a newer version of Word, it has been converted to a format that you can work with. However, the following items have been affected:&apos; etc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is bad. I know that this will cause this software to fail because this software assumes that all documents will open immediately and cleanly. I must resolve this (by saving as a doc instead of a docx or whatever it takes to remove the warning message).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thank you,</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>app::JoinWindowAdapter</name>
    <message>
        <source>%1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, about %1 left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join: no options ticked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>app::MainMenu</name>
    <message>
        <source>Lists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open List...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save List As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Result in &amp;Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lis&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;edo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move U&amp;p</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by &amp;Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by &amp;Date Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reverse Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Join</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result File &amp;Name: %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the result in the output folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Usage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save List As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;edo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>app::MainWindow</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid picture: &quot;%1&quot; is not a readable cursor or icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H&amp;elp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Break Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Insert Page Breaks Between Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Orientation Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Portrait (Normal Up and Down)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La&amp;ndscape (Left and Right)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As Each &amp;Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every page keeps the orientation its document gave it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Results To This Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for the folder (Alt+B)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add Word File(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add All &amp;Word File(s) In Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Load Sample/Example Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start Joining</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>St&amp;op</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid property value: the page break option cannot be %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the skin file &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is still being made. Stop after the document being joined, and quit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Samples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cli::CommandLine</name>
    <message>
        <source>--orientation takes keep, portrait or landscape.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--landscape and --orientation %1 ask for different pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--sort takes name or date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output folder is missing (--output FOLDER).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>desktop::QtPlatform</name>
    <message>
        <source>The selected files must all lie in one folder: &quot;%1&quot; is not in &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>doclist::FolderWalk</name>
    <message>
        <source>Permission denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found: &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>doclist::ListFile</name>
    <message>
        <source>The list &quot;%1&quot; cannot be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list &quot;%1&quot; cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its line %1 is longer than %2 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files of the list were not found and were left out:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frame::ErrorTrap</name>
    <message>
        <source>at line </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please email screenshot of this message to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frame::Paths</name>
    <message>
        <source>Invalid procedure call or argument: the desktop folder could not be determined</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frame::Settings</name>
    <message>
        <source>Type mismatch: the stored value &quot;%1&quot; is not valid here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overflow: the stored value &quot;%1&quot; is out of range</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>join::BatchJoin</name>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>join::IsInstalled</name>
    <message>
        <source>Error 842001. A normal instance of Word could not be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Please make sure Word is installed on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Please open Word normally and make sure a blank document opens immediately without any interrupting window (such as an Word file recovery window).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Please make sure that when you double-click on a DOC or DOCX file that Word opens normally without any interrupting messages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4. All versions of Word are supported by this software except for the rare Word Starter and Student editions.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>join::JoinDriver</name>
    <message>
        <source>Processing: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a link to another folder. Please select another folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 cannot be written to (%2). Please select another folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 documents.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was changed by another program during the join, so the join was ended. Documents after that change are not in it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 documents were joined. Left out:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joined, with problems:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left alone beside %1, not made by Quillary: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Making %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting %1 of %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing from &quot;%1&quot; reached the clipboard within %2 seconds, so it is left out of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>join::PdfExport</name>
    <message>
        <source>LibreOffice (%1) is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no temporary folder could be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the document could not be written to a temporary folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LibreOffice (%1) could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LibreOffice took longer than %1 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LibreOffice could not convert it: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The %1 of an earlier join was removed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>join::ResultAside</name>
    <message>
        <source>it did not exist when the join started</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>join::ResultName</name>
    <message>
        <source>The result needs a name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The result&apos;s name may not hold control characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The result&apos;s name is longer than %1 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>join::ResultOptions</name>
    <message>
        <source>&amp;Title Each Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table of &amp;Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Each on a &amp;Right-Hand Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart &amp;Page Numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also Save a P&amp;DF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Accept Tracked Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave Out C&amp;omments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t &amp;Stop for Documents That Cannot Be Read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>join::operations</name>
    <message>
        <source>Object variable or With block variable not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not made: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is open in %2. It is recommended that you close it there first, since the join replaces it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to proceed anyway?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
