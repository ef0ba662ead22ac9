<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>app::AddFiles</name>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Añadir archivos: mantenga pulsada Ctrl para seleccionar varios</translation>
    </message>
    <message>
        <source>All Supported Documents</source>
        <translation>Todos los documentos compatibles</translation>
    </message>
    <message>
        <source>Word Documents</source>
        <translation>Documentos de Word</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Todos los archivos</translation>
    </message>
</context>
<context>
    <name>app::AddFolder</name>
    <message>
        <source>Enter file extension to load:</source>
        <translation>Escriba la extensión de los archivos que desea cargar:</translation>
    </message>
    <message>
        <source>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>(* para todos los archivos, txt para todos los archivos txt, doc para todos los archivos doc, etc.)</translation>
    </message>
    <message>
        <source>No file matching &quot;%1&quot; was found in &quot;%2&quot; or the folders below it.</source>
        <translation>No se encontró ningún archivo que coincida con «%1» en «%2» ni en sus subcarpetas.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Seleccione una carpeta:</translation>
    </message>
</context>
<context>
    <name>app::DocumentListView</name>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>Drag</source>
        <translation>Arrastrar</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>Soltar</translation>
    </message>
</context>
<context>
    <name>app::Help</name>
    <message>
        <source>If joining with this software does not complete, please make sure that you can open each Word document on its own as you normally would. Sometimes Word has warning messages for certain documents that will cause this software to fail.</source>
        <translation>Si la unión con este programa no llega a terminar, compruebe que puede abrir cada documento de Word por separado como lo haría normalmente. A veces Word muestra avisos con ciertos documentos que hacen fallar a este programa.</translation>
    </message>
    <message>
        <source>For example, when I double click on 12.docx, Word opens but the document does not display right away. Instead, I get a message in Word saying</source>
        <translation>Por ejemplo, cuando hago doble clic en 12.docx, Word se abre pero el documento no aparece enseguida. En su lugar, Word muestra un mensaje que dice</translation>
    </message>
    <message>
        <source>&apos;Because this file was created in a newer version of Word, it has been converted to a format that you can work with. However, the following items have been affected:&apos; etc.</source>
        <translation>«Como este archivo se creó con una versión más reciente de Word, se ha convertido a un formato con el que puede trabajar. Sin embargo, los siguientes elementos se han visto afectados:», etc.</translation>
    </message>
    <message>
        <source>This is bad. I know that this will cause this software to fail because this software assumes that all documents will open immediately and cleanly. I must resolve this (by saving as a doc instead of a docx or whatever it takes to remove the warning message).</source>
        <translation>Esto es un problema. Sé que hará fallar a este programa, porque supone que todos los documentos se abren de inmediato y sin avisos. Debo resolverlo (guardando como doc en lugar de docx o con lo que haga falta para que desaparezca el aviso).</translation>
    </message>
    <message>
        <source>Thank you,</source>
        <translation>Gracias,</translation>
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
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>, about %1 left</source>
        <translation>, quedan unos %1</translation>
    </message>
    <message>
        <source>Join: no options ticked</source>
        <translation>Unir: ninguna opción marcada</translation>
    </message>
    <message>
        <source>Join: %1</source>
        <translation>Unir: %1</translation>
    </message>
    <message>
        <source>No documents</source>
        <translation>Ningún documento</translation>
    </message>
    <message>
        <source>1 document</source>
        <translation>1 documento</translation>
    </message>
    <message>
        <source>%1 documents</source>
        <translation>%1 documentos</translation>
    </message>
</context>
<context>
    <name>app::MainMenu</name>
    <message>
        <source>Lists</source>
        <translation>Listas</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Open List...</source>
        <translation>&amp;Abrir lista...</translation>
    </message>
    <message>
        <source>&amp;Save List As...</source>
        <translation>&amp;Guardar lista como...</translation>
    </message>
    <message>
        <source>Open &amp;Result</source>
        <translation>Abrir el &amp;resultado</translation>
    </message>
    <message>
        <source>Show Result in &amp;Folder</source>
        <translation>Mostrar el resultado en la &amp;carpeta</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Lis&amp;t</source>
        <translation>&amp;Lista</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>R&amp;edo</source>
        <translation>&amp;Rehacer</translation>
    </message>
    <message>
        <source>Move U&amp;p</source>
        <translation>&amp;Subir</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>&amp;Bajar</translation>
    </message>
    <message>
        <source>Sort by &amp;Name</source>
        <translation>Ordenar por &amp;nombre</translation>
    </message>
    <message>
        <source>Sort by &amp;Date Modified</source>
        <translation>Ordenar por &amp;fecha de modificación</translation>
    </message>
    <message>
        <source>&amp;Reverse Order</source>
        <translation>&amp;Invertir el orden</translation>
    </message>
    <message>
        <source>&amp;Join</source>
        <translation>&amp;Unir</translation>
    </message>
    <message>
        <source>Result File &amp;Name: %1...</source>
        <translation>&amp;Nombre del archivo resultado: %1...</translation>
    </message>
    <message>
        <source>The name of the result in the output folder:</source>
        <translation>El nombre del resultado en la carpeta de destino:</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;Usage</source>
        <translation>&amp;Uso</translation>
    </message>
    <message>
        <source>Open List</source>
        <translation>Abrir lista</translation>
    </message>
    <message>
        <source>Save List As</source>
        <translation>Guardar lista como</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <translation>Ordenar por nombre</translation>
    </message>
    <message>
        <source>Sort by Date</source>
        <translation>Ordenar por fecha</translation>
    </message>
    <message>
        <source>Reverse Order</source>
        <translation>Invertir el orden</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Deshacer: %1</translation>
    </message>
    <message>
        <source>R&amp;edo %1</source>
        <translation>&amp;Rehacer: %1</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Uso</translation>
    </message>
    <message>
        <source>Templates and Documents</source>
        <translation>Plantillas y documentos</translation>
    </message>
    <message>
        <source>Open Re&amp;cent</source>
        <translation>Abrir r&amp;eciente</translation>
    </message>
    <message>
        <source>Clear Tem&amp;plate</source>
        <translation>&amp;Quitar la plantilla</translation>
    </message>
    <message>
        <source>Clear Tem&amp;plate (%1)</source>
        <translation>&amp;Quitar la plantilla (%1)</translation>
    </message>
    <message>
        <source>&amp;About Quillary</source>
        <translation>&amp;Acerca de Quillary</translation>
    </message>
    <message>
        <source>About Quillary</source>
        <translation>Acerca de Quillary</translation>
    </message>
    <message>
        <source>Template %1</source>
        <translation>Plantilla %1</translation>
    </message>
</context>
<context>
    <name>app::MainWindow</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Arrastre y suelte los archivos aquí. Haga doble clic en un elemento para quitarlo. Mueva la línea | a la derecha, fuera de la ventana, para ver los nombres completos.</translation>
    </message>
    <message>
        <source>Invalid picture: &quot;%1&quot; is not a readable cursor or icon</source>
        <translation>Imagen no válida: «%1» no es un cursor ni un icono legible</translation>
    </message>
    <message>
        <source>H&amp;elp</source>
        <translation>Ayu&amp;da</translation>
    </message>
    <message>
        <source>Page Break Option</source>
        <translation>Salto de página</translation>
    </message>
    <message>
        <source>&amp;Insert Page Breaks Between Documents</source>
        <translation>Insertar saltos de &amp;página entre documentos</translation>
    </message>
    <message>
        <source>Page Orientation Options</source>
        <translation>Orientación de página</translation>
    </message>
    <message>
        <source>&amp;Portrait (Normal Up and Down)</source>
        <translation>Ve&amp;rtical (normal, de arriba abajo)</translation>
    </message>
    <message>
        <source>La&amp;ndscape (Left and Right)</source>
        <translation>&amp;Horizontal (de izquierda a derecha)</translation>
    </message>
    <message>
        <source>As Each &amp;Document</source>
        <translation>C&amp;omo cada documento</translation>
    </message>
    <message>
        <source>Every page keeps the orientation its document gave it</source>
        <translation>Cada página conserva la orientación de su documento</translation>
    </message>
    <message>
        <source>Save Results To This Folder</source>
        <translation>Guardar los resultados en esta carpeta</translation>
    </message>
    <message>
        <source>Browse for the folder (Alt+B)</source>
        <translation>Buscar la carpeta (Alt+B)</translation>
    </message>
    <message>
        <source>&amp;Add Word File(s)</source>
        <translation>Añadir archivos de &amp;Word</translation>
    </message>
    <message>
        <source>Add All &amp;Word File(s) In Folder</source>
        <translation>Añadir una &amp;carpeta entera</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>&amp;Vaciar la lista</translation>
    </message>
    <message>
        <source>&amp;Load Sample/Example Files</source>
        <translation>Cargar archivos de &amp;ejemplo</translation>
    </message>
    <message>
        <source>&amp;Start Joining</source>
        <translation>&amp;Iniciar la unión</translation>
    </message>
    <message>
        <source>St&amp;op</source>
        <translation>De&amp;tener</translation>
    </message>
    <message>
        <source>Word Files</source>
        <translation>Archivos de Word</translation>
    </message>
    <message>
        <source>Invalid property value: the page break option cannot be %1</source>
        <translation>Valor de propiedad no válido: la opción de salto de página no puede ser %1</translation>
    </message>
    <message>
        <source>Cannot read the skin file &quot;%1&quot;: %2</source>
        <translation>No se puede leer el archivo de apariencia «%1»: %2</translation>
    </message>
    <message>
        <source>%1 is still being made. Stop after the document being joined, and quit?</source>
        <translation>%1 todavía se está creando. ¿Detener tras el documento en curso y salir?</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Add Samples</source>
        <translation>Añadir ejemplos</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Añadir carpeta</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Seleccione una carpeta:</translation>
    </message>
</context>
<context>
    <name>app::WindowAccessibility</name>
    <message>
        <source>Browse for the folder</source>
        <translation>Buscar la carpeta</translation>
    </message>
    <message>
        <source>Join progress</source>
        <translation>Progreso de la unión</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Barra de menús</translation>
    </message>
</context>
<context>
    <name>cli::CommandLine</name>
    <message>
        <source>--landscape and --orientation %1 ask for different pages.</source>
        <translation>--landscape y --orientation %1 piden páginas distintas.</translation>
    </message>
    <message>
        <source>--sort takes name or date.</source>
        <translation>--sort admite name o date.</translation>
    </message>
    <message>
        <source>The output folder is missing (--output FOLDER).</source>
        <translation>Falta la carpeta de destino (--output CARPETA).</translation>
    </message>
    <message>
        <source>: it is larger than 1 MB</source>
        <translation>: ocupa más de 1 MB</translation>
    </message>
    <message>
        <source>The password file %1 cannot be read%2.</source>
        <translation>No se puede leer el archivo de contraseñas %1%2.</translation>
    </message>
</context>
<context>
    <name>desktop::ClosingMessage</name>
    <message>
        <source>The result is %1.</source>
        <translation>El resultado es %1.</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Problemas</translation>
    </message>
    <message>
        <source>&amp;Open Result</source>
        <translation>&amp;Abrir el resultado</translation>
    </message>
    <message>
        <source>&amp;Show in Folder</source>
        <translation>Mostrar en la &amp;carpeta</translation>
    </message>
</context>
<context>
    <name>desktop::PasswordDialog</name>
    <message>
        <source>%1 is protected by a password. Type its password to join it, or skip it.</source>
        <translation>%1 está protegido con contraseña. Escriba su contraseña para unirlo u omítalo.</translation>
    </message>
    <message>
        <source>That password does not open it. Please try again.</source>
        <translation>Esa contraseña no lo abre. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>&amp;Use this password for the others</source>
        <translation>&amp;Usar esta contraseña para los demás</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>&amp;Omitir</translation>
    </message>
</context>
<context>
    <name>desktop::QtPlatform</name>
    <message>
        <source>The selected files must all lie in one folder: &quot;%1&quot; is not in &quot;%2&quot;</source>
        <translation>Todos los archivos seleccionados deben estar en una misma carpeta: «%1» no está en «%2»</translation>
    </message>
</context>
<context>
    <name>doclist::DocumentList</name>
    <message>
        <source>%1, %2 of %3</source>
        <translation>%1, %2 de %3</translation>
    </message>
</context>
<context>
    <name>doclist::FolderWalk</name>
    <message>
        <source>Permission denied</source>
        <translation>Permiso denegado</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>No se encontró la ruta</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Error de acceso a la ruta o al archivo</translation>
    </message>
    <message>
        <source>File not found: &quot;%1&quot;</source>
        <translation>No se encontró el archivo: «%1»</translation>
    </message>
</context>
<context>
    <name>doclist::ListFile</name>
    <message>
        <source>The list &quot;%1&quot; cannot be written: %2</source>
        <translation>No se puede escribir la lista «%1»: %2</translation>
    </message>
    <message>
        <source>The list &quot;%1&quot; cannot be read: %2</source>
        <translation>No se puede leer la lista «%1»: %2</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>ocupa más de %1 MB</translation>
    </message>
    <message>
        <source>its line %1 is longer than %2 bytes</source>
        <translation>su línea %1 tiene más de %2 bytes</translation>
    </message>
    <message>
        <source>These files of the list were not found and were left out:</source>
        <translation>Estos archivos de la lista no se encontraron y se omitieron:</translation>
    </message>
</context>
<context>
    <name>frame::ErrorTrap</name>
    <message>
        <source>at line </source>
        <translation>en la línea </translation>
    </message>
    <message>
        <source>Please email screenshot of this message to </source>
        <translation>Envíe una captura de pantalla de este mensaje por correo a </translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Error de la aplicación</translation>
    </message>
</context>
<context>
    <name>frame::Paths</name>
    <message>
        <source>Invalid procedure call or argument: the desktop folder could not be determined</source>
        <translation>Llamada a procedimiento o argumento no válido: no se pudo determinar la carpeta del escritorio</translation>
    </message>
</context>
<context>
    <name>frame::Settings</name>
    <message>
        <source>Type mismatch: the stored value &quot;%1&quot; is not valid here</source>
        <translation>No coinciden los tipos: el valor guardado «%1» no es válido aquí</translation>
    </message>
    <message>
        <source>Overflow: the stored value &quot;%1&quot; is out of range</source>
        <translation>Desbordamiento: el valor guardado «%1» está fuera del intervalo</translation>
    </message>
</context>
<context>
    <name>frame::ShellOpen</name>
    <message>
        <source>%1 cannot be opened: it is no longer there. It may have been moved, renamed or deleted since.</source>
        <translation>No se puede abrir %1: ya no está ahí. Puede que se haya movido, renombrado o eliminado desde entonces.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be shown: this desktop has no file manager set up to open folders, or it did not start.</source>
        <translation>No se puede mostrar la carpeta %1: este escritorio no tiene ningún gestor de archivos configurado para abrir carpetas, o no se inició.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: this desktop has no program set up to open files of this kind, or it did not start. You can open it from your word processor or file manager.</source>
        <translation>No se puede abrir %1: este escritorio no tiene ningún programa configurado para abrir archivos de este tipo, o no se inició. Puede abrirlo desde su procesador de textos o su gestor de archivos.</translation>
    </message>
</context>
<context>
    <name>join::BatchJoin</name>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
</context>
<context>
    <name>join::IsInstalled</name>
    <message>
        <source>Error 842001. A normal instance of Word could not be created.</source>
        <translation>Error 842001. No se pudo crear una instancia normal de Word.</translation>
    </message>
    <message>
        <source>1. Please make sure Word is installed on this computer.</source>
        <translation>1. Compruebe que Word está instalado en este equipo.</translation>
    </message>
    <message>
        <source>2. Please open Word normally and make sure a blank document opens immediately without any interrupting window (such as an Word file recovery window).</source>
        <translation>2. Abra Word normalmente y compruebe que se abre enseguida un documento en blanco sin ninguna ventana intermedia (como una de recuperación de archivos de Word).</translation>
    </message>
    <message>
        <source>3. Please make sure that when you double-click on a DOC or DOCX file that Word opens normally without any interrupting messages.</source>
        <translation>3. Compruebe que, al hacer doble clic en un archivo DOC o DOCX, Word se abre normalmente sin mensajes intermedios.</translation>
    </message>
    <message>
        <source>4. All versions of Word are supported by this software except for the rare Word Starter and Student editions.</source>
        <translation>4. Este programa admite todas las versiones de Word salvo las poco comunes ediciones Word Starter y para Estudiantes.</translation>
    </message>
</context>
<context>
    <name>join::JoinDriver</name>
    <message>
        <source>Processing: %1</source>
        <translation>Procesando: %1</translation>
    </message>
    <message>
        <source>%1 is a link to another folder. Please select another folder.</source>
        <translation>%1 es un enlace a otra carpeta. Seleccione otra carpeta.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written to (%2). Please select another folder.</source>
        <translation>No se puede escribir en la carpeta %1 (%2). Seleccione otra carpeta.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Hecho.</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 documents.</source>
        <translation>Detenido tras %1 de %2 documentos.</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>La carpeta no existe. Seleccione otra carpeta.</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>No se ha añadido ningún archivo.</translation>
    </message>
    <message>
        <source>%1 was changed by another program during the join, so the join was ended. Documents after that change are not in it.</source>
        <translation>Otro programa modificó %1 durante la unión, así que la unión terminó. Los documentos posteriores a ese cambio no están incluidos.</translation>
    </message>
    <message>
        <source>%1 of %2 documents were joined. Left out:</source>
        <translation>Se unieron %1 de %2 documentos. Omitidos:</translation>
    </message>
    <message>
        <source>Joined, with problems:</source>
        <translation>Unidos, con problemas:</translation>
    </message>
    <message>
        <source>Left alone beside %1, not made by Quillary: %2</source>
        <translation>Se dejaron intactos junto a %1, no creados por Quillary: %2</translation>
    </message>
    <message>
        <source>Making %1</source>
        <translation>Creando %1</translation>
    </message>
    <message>
        <source>Converting %1 of %2: %3</source>
        <translation>Convirtiendo %1 de %2: %3</translation>
    </message>
    <message>
        <source>Nothing from &quot;%1&quot; reached the clipboard within %2 seconds, so it is left out of %3</source>
        <translation>Nada de «%1» llegó al portapapeles en %2 segundos, así que se omite de %3</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Barra de progreso</translation>
    </message>
    <message>
        <source>%1 could not be saved, so the join was ended after %2 of %3 documents.</source>
        <translation>No se pudo guardar %1, así que la unión terminó tras %2 de %3 documentos.</translation>
    </message>
    <message>
        <source>Joined without their damaged parts:</source>
        <translation>Unidos sin sus partes dañadas:</translation>
    </message>
</context>
<context>
    <name>join::PdfExport</name>
    <message>
        <source>LibreOffice (%1) is not installed.</source>
        <translation>LibreOffice (%1) no está instalado.</translation>
    </message>
    <message>
        <source>no temporary folder could be made.</source>
        <translation>no se pudo crear una carpeta temporal.</translation>
    </message>
    <message>
        <source>the document could not be written to a temporary folder.</source>
        <translation>no se pudo escribir el documento en una carpeta temporal.</translation>
    </message>
    <message>
        <source>LibreOffice (%1) could not be started.</source>
        <translation>No se pudo iniciar LibreOffice (%1).</translation>
    </message>
    <message>
        <source>LibreOffice took longer than %1 seconds.</source>
        <translation>LibreOffice tardó más de %1 segundos.</translation>
    </message>
    <message>
        <source>LibreOffice could not convert it: %1</source>
        <translation>LibreOffice no pudo convertirlo: %1</translation>
    </message>
    <message>
        <source> The %1 of an earlier join was removed.</source>
        <translation> Se eliminó el archivo %1 de una unión anterior.</translation>
    </message>
    <message>
        <source>it was stopped.</source>
        <translation>se detuvo.</translation>
    </message>
</context>
<context>
    <name>join::ResultAside</name>
    <message>
        <source>it did not exist when the join started</source>
        <translation>no existía cuando empezó la unión</translation>
    </message>
    <message>
        <source>The result&apos;s name &quot;%1&quot; names %2, one of the documents to join, which the result would replace. Choose another name for the result.</source>
        <translation>El nombre del resultado «%1» designa %2, uno de los documentos que se van a unir, que el resultado sustituiría. Elija otro nombre para el resultado.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the result of this join and cannot be read as it stood before the join, so it is left out: %2.</source>
        <translation>«%1» es el resultado de esta unión y no se puede leer tal como estaba antes de la unión, así que se omite: %2.</translation>
    </message>
</context>
<context>
    <name>join::ResultName</name>
    <message>
        <source>The result&apos;s name may not hold control characters.</source>
        <translation>El nombre del resultado no puede contener caracteres de control.</translation>
    </message>
    <message>
        <source>The result needs a name, and spaces alone are not one.</source>
        <translation>El resultado necesita un nombre, y solo espacios no lo son.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file name: the result&apos;s name is a name alone, without a folder.</source>
        <translation>«%1» no es un nombre de archivo: el nombre del resultado es solo un nombre, sin carpeta.</translation>
    </message>
    <message>
        <source>The result&apos;s name is not valid text.</source>
        <translation>El nombre del resultado no es un texto válido.</translation>
    </message>
    <message>
        <source>The result&apos;s name is too long: Quillary keeps working copies beside the result under slightly longer names, which the folder could not hold. Please choose a name of at most %1 characters (fewer for letters outside A to Z).</source>
        <translation>El nombre del resultado es demasiado largo: Quillary guarda copias de trabajo junto al resultado con nombres algo más largos, que la carpeta no podría admitir. Elija un nombre de %1 caracteres como máximo (menos si hay letras fuera de la A a la Z).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the name of the PDF made beside the result.</source>
        <translation>«%1» es el nombre del PDF que se crea junto al resultado.</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>una carpeta</translation>
    </message>
    <message>
        <source>a link</source>
        <translation>un enlace</translation>
    </message>
    <message>
        <source>a special file, not a document</source>
        <translation>un archivo especial, no un documento</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in the output folder is %2, so the result cannot be saved under that name. Please choose another name for the result or another output folder.</source>
        <translation>«%1» en la carpeta de salida es %2, así que el resultado no se puede guardar con ese nombre. Elija otro nombre para el resultado u otra carpeta de salida.</translation>
    </message>
</context>
<context>
    <name>join::ResultOptions</name>
    <message>
        <source>&amp;Title Each Document</source>
        <translation>&amp;Título antes de cada documento</translation>
    </message>
    <message>
        <source>Table of &amp;Contents</source>
        <translation>Tabla de &amp;contenido</translation>
    </message>
    <message>
        <source>Start Each on a &amp;Right-Hand Page</source>
        <translation>Empezar cada uno en página &amp;derecha</translation>
    </message>
    <message>
        <source>Also Save a P&amp;DF</source>
        <translation>Guardar también un &amp;PDF</translation>
    </message>
    <message>
        <source>&amp;Accept Tracked Changes</source>
        <translation>&amp;Aceptar los cambios controlados</translation>
    </message>
    <message>
        <source>Leave Out C&amp;omments</source>
        <translation>&amp;Omitir los comentarios</translation>
    </message>
    <message>
        <source>Don&apos;t &amp;Stop for Documents That Cannot Be Read</source>
        <translation>No deten&amp;erse en documentos ilegibles</translation>
    </message>
    <message>
        <source>Number &amp;Each Document on Its Own</source>
        <translation>Numerar cada documento por &amp;separado</translation>
    </message>
    <message>
        <source>St&amp;yles</source>
        <translation>Est&amp;ilos</translation>
    </message>
    <message>
        <source>&amp;Keep Each Document&apos;s Look</source>
        <translation>&amp;Mantener el aspecto de cada documento</translation>
    </message>
    <message>
        <source>Use the &amp;First Document&apos;s Styles</source>
        <translation>Usar los estilos del &amp;primer documento</translation>
    </message>
    <message>
        <source>Numbered &amp;Lists</source>
        <translation>&amp;Listas numeradas</translation>
    </message>
    <message>
        <source>&amp;Restart in Each Document</source>
        <translation>&amp;Reiniciar en cada documento</translation>
    </message>
    <message>
        <source>&amp;Continue from Document to Document</source>
        <translation>&amp;Continuar de un documento a otro</translation>
    </message>
    <message>
        <source>Start From Te&amp;mplate...</source>
        <translation>Empe&amp;zar desde una plantilla...</translation>
    </message>
</context>
<context>
    <name>join::operations</name>
    <message>
        <source>Object variable or With block variable not set</source>
        <translation>Variable de objeto o bloque With no establecido</translation>
    </message>
    <message>
        <source>%1 was not made: %2</source>
        <translation>No se creó %1: %2</translation>
    </message>
    <message>
        <source>%1 is open in %2. It is recommended that you close it there first, since the join replaces it.</source>
        <translation>%1 está abierto en %2. Se recomienda cerrarlo allí primero, ya que la unión lo reemplaza.</translation>
    </message>
    <message>
        <source>Would you like to proceed anyway?</source>
        <translation>¿Desea continuar de todos modos?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be pasted: %2</source>
        <translation>No se pudo pegar «%1»: %2</translation>
    </message>
    <message>
        <source>The template %1 cannot be read, so nothing was joined: %2</source>
        <translation>No se puede leer la plantilla %1, así que no se unió nada: %2</translation>
    </message>
</context>
</TS>
