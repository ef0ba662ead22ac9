<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>app::AddFiles</name>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Adicionar arquivos – segure Ctrl para selecionar vários</translation>
    </message>
    <message>
        <source>All Supported Documents</source>
        <translation>Todos os documentos compatíveis</translation>
    </message>
    <message>
        <source>Word Documents</source>
        <translation>Documentos do Word</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Todos os arquivos</translation>
    </message>
</context>
<context>
    <name>app::AddFolder</name>
    <message>
        <source>Enter file extension to load:</source>
        <translation>Digite a extensão dos arquivos a carregar:</translation>
    </message>
    <message>
        <source>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>(* para todos os arquivos, txt para todos os arquivos txt, doc para todos os arquivos doc etc.)</translation>
    </message>
    <message>
        <source>No file matching &quot;%1&quot; was found in &quot;%2&quot; or the folders below it.</source>
        <translation>Nenhum arquivo correspondente a “%1” foi encontrado em “%2” nem nas subpastas.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Selecione uma pasta:</translation>
    </message>
</context>
<context>
    <name>app::DocumentListView</name>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Mover para cima</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Mover para baixo</translation>
    </message>
    <message>
        <source>Drag</source>
        <translation>Arrastar</translation>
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
        <translation>Se a união com este programa não terminar, verifique se você consegue abrir cada documento do Word sozinho, como faria normalmente. Às vezes o Word mostra avisos em certos documentos que fazem este programa falhar.</translation>
    </message>
    <message>
        <source>For example, when I double click on 12.docx, Word opens but the document does not display right away. Instead, I get a message in Word saying</source>
        <translation>Por exemplo, quando clico duas vezes em 12.docx, o Word abre, mas o documento não aparece logo. Em vez disso, o Word mostra uma mensagem dizendo</translation>
    </message>
    <message>
        <source>&apos;Because this file was created in a newer version of Word, it has been converted to a format that you can work with. However, the following items have been affected:&apos; etc.</source>
        <translation>“Como este arquivo foi criado em uma versão mais recente do Word, ele foi convertido para um formato com o qual você pode trabalhar. No entanto, os seguintes itens foram afetados:” etc.</translation>
    </message>
    <message>
        <source>This is bad. I know that this will cause this software to fail because this software assumes that all documents will open immediately and cleanly. I must resolve this (by saving as a doc instead of a docx or whatever it takes to remove the warning message).</source>
        <translation>Isso é ruim. Sei que este programa vai falhar, porque ele supõe que todos os documentos abrem na hora e sem avisos. Preciso resolver isso (salvando como doc em vez de docx ou fazendo o que for preciso para eliminar o aviso).</translation>
    </message>
    <message>
        <source>Thank you,</source>
        <translation>Obrigado,</translation>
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
        <translation>, faltam cerca de %1</translation>
    </message>
    <message>
        <source>Join: no options ticked</source>
        <translation>Unir: nenhuma opção marcada</translation>
    </message>
    <message>
        <source>Join: %1</source>
        <translation>Unir: %1</translation>
    </message>
    <message>
        <source>No documents</source>
        <translation>Nenhum documento</translation>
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
        <translation>Todos os arquivos</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>&amp;Open List...</source>
        <translation>A&amp;brir lista...</translation>
    </message>
    <message>
        <source>&amp;Save List As...</source>
        <translation>Salvar lista c&amp;omo...</translation>
    </message>
    <message>
        <source>Open &amp;Result</source>
        <translation>Abrir o &amp;resultado</translation>
    </message>
    <message>
        <source>Show Result in &amp;Folder</source>
        <translation>Mostrar o resultado na &amp;pasta</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>Lis&amp;t</source>
        <translation>&amp;Lista</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Desfazer</translation>
    </message>
    <message>
        <source>R&amp;edo</source>
        <translation>&amp;Refazer</translation>
    </message>
    <message>
        <source>Move U&amp;p</source>
        <translation>Mover para &amp;cima</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>Mover para &amp;baixo</translation>
    </message>
    <message>
        <source>Sort by &amp;Name</source>
        <translation>Ordenar por &amp;nome</translation>
    </message>
    <message>
        <source>Sort by &amp;Date Modified</source>
        <translation>Ordenar por data de &amp;modificação</translation>
    </message>
    <message>
        <source>&amp;Reverse Order</source>
        <translation>&amp;Inverter a ordem</translation>
    </message>
    <message>
        <source>&amp;Join</source>
        <translation>&amp;Unir</translation>
    </message>
    <message>
        <source>Result File &amp;Name: %1...</source>
        <translation>Nome do arquivo r&amp;esultado: %1...</translation>
    </message>
    <message>
        <source>The name of the result in the output folder:</source>
        <translation>O nome do resultado na pasta de destino:</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;juda</translation>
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
        <translation>Salvar lista como</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <translation>Ordenar por nome</translation>
    </message>
    <message>
        <source>Sort by Date</source>
        <translation>Ordenar por data</translation>
    </message>
    <message>
        <source>Reverse Order</source>
        <translation>Inverter a ordem</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Desfazer: %1</translation>
    </message>
    <message>
        <source>R&amp;edo %1</source>
        <translation>&amp;Refazer: %1</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Uso</translation>
    </message>
    <message>
        <source>Templates and Documents</source>
        <translation>Modelos e documentos</translation>
    </message>
    <message>
        <source>Open Re&amp;cent</source>
        <translation>Abrir r&amp;ecente</translation>
    </message>
    <message>
        <source>Clear Tem&amp;plate</source>
        <translation>&amp;Limpar o modelo</translation>
    </message>
    <message>
        <source>Clear Tem&amp;plate (%1)</source>
        <translation>&amp;Limpar o modelo (%1)</translation>
    </message>
    <message>
        <source>&amp;About Quillary</source>
        <translation>&amp;Sobre o Quillary</translation>
    </message>
    <message>
        <source>About Quillary</source>
        <translation>Sobre o Quillary</translation>
    </message>
    <message>
        <source>Template %1</source>
        <translation>Modelo %1</translation>
    </message>
</context>
<context>
    <name>app::MainWindow</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Arraste e solte os arquivos aqui. Clique duas vezes em um item para removê-lo. Mova a linha | para a direita, para fora da janela, para ver os nomes completos.</translation>
    </message>
    <message>
        <source>Invalid picture: &quot;%1&quot; is not a readable cursor or icon</source>
        <translation>Imagem inválida: “%1” não é um cursor nem um ícone legível</translation>
    </message>
    <message>
        <source>H&amp;elp</source>
        <translation>Aju&amp;da</translation>
    </message>
    <message>
        <source>Page Break Option</source>
        <translation>Quebra de página</translation>
    </message>
    <message>
        <source>&amp;Insert Page Breaks Between Documents</source>
        <translation>Inserir &amp;quebras de página entre documentos</translation>
    </message>
    <message>
        <source>Page Orientation Options</source>
        <translation>Orientação da página</translation>
    </message>
    <message>
        <source>&amp;Portrait (Normal Up and Down)</source>
        <translation>Retrat&amp;o (normal, de cima para baixo)</translation>
    </message>
    <message>
        <source>La&amp;ndscape (Left and Right)</source>
        <translation>Paisage&amp;m (da esquerda para a direita)</translation>
    </message>
    <message>
        <source>As Each &amp;Document</source>
        <translation>&amp;Como cada documento</translation>
    </message>
    <message>
        <source>Every page keeps the orientation its document gave it</source>
        <translation>Cada página mantém a orientação do seu documento</translation>
    </message>
    <message>
        <source>Save Results To This Folder</source>
        <translation>Salvar os resultados nesta pasta</translation>
    </message>
    <message>
        <source>Browse for the folder (Alt+B)</source>
        <translation>Procurar a pasta (Alt+B)</translation>
    </message>
    <message>
        <source>&amp;Add Word File(s)</source>
        <translation>Adicionar arquivos do &amp;Word</translation>
    </message>
    <message>
        <source>Add All &amp;Word File(s) In Folder</source>
        <translation>Adicionar uma &amp;pasta inteira</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>Limpar a lis&amp;ta</translation>
    </message>
    <message>
        <source>&amp;Load Sample/Example Files</source>
        <translation>Carregar arquivos de &amp;exemplo</translation>
    </message>
    <message>
        <source>&amp;Start Joining</source>
        <translation>&amp;Iniciar a união</translation>
    </message>
    <message>
        <source>St&amp;op</source>
        <translation>Pa&amp;rar</translation>
    </message>
    <message>
        <source>Word Files</source>
        <translation>Arquivos do Word</translation>
    </message>
    <message>
        <source>Invalid property value: the page break option cannot be %1</source>
        <translation>Valor de propriedade inválido: a opção de quebra de página não pode ser %1</translation>
    </message>
    <message>
        <source>Cannot read the skin file &quot;%1&quot;: %2</source>
        <translation>Não é possível ler o arquivo de aparência “%1”: %2</translation>
    </message>
    <message>
        <source>%1 is still being made. Stop after the document being joined, and quit?</source>
        <translation>%1 ainda está sendo criado. Parar após o documento atual e sair?</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Add Samples</source>
        <translation>Adicionar exemplos</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Adicionar pasta</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Selecione uma pasta:</translation>
    </message>
</context>
<context>
    <name>app::WindowAccessibility</name>
    <message>
        <source>Browse for the folder</source>
        <translation>Procurar a pasta</translation>
    </message>
    <message>
        <source>Join progress</source>
        <translation>Progresso da união</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Barra de menus</translation>
    </message>
</context>
<context>
    <name>cli::CommandLine</name>
    <message>
        <source>--landscape and --orientation %1 ask for different pages.</source>
        <translation>--landscape e --orientation %1 pedem páginas diferentes.</translation>
    </message>
    <message>
        <source>--sort takes name or date.</source>
        <translation>--sort aceita name ou date.</translation>
    </message>
    <message>
        <source>The output folder is missing (--output FOLDER).</source>
        <translation>Falta a pasta de destino (--output PASTA).</translation>
    </message>
    <message>
        <source>: it is larger than 1 MB</source>
        <translation>: ele tem mais de 1 MB</translation>
    </message>
    <message>
        <source>The password file %1 cannot be read%2.</source>
        <translation>Não é possível ler o arquivo de senhas %1%2.</translation>
    </message>
</context>
<context>
    <name>desktop::ClosingMessage</name>
    <message>
        <source>The result is %1.</source>
        <translation>O resultado é %1.</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Problemas</translation>
    </message>
    <message>
        <source>&amp;Open Result</source>
        <translation>&amp;Abrir o resultado</translation>
    </message>
    <message>
        <source>&amp;Show in Folder</source>
        <translation>Mostrar na &amp;pasta</translation>
    </message>
</context>
<context>
    <name>desktop::PasswordDialog</name>
    <message>
        <source>%1 is protected by a password. Type its password to join it, or skip it.</source>
        <translation>%1 está protegido por senha. Digite a senha para uni-lo ou pule-o.</translation>
    </message>
    <message>
        <source>That password does not open it. Please try again.</source>
        <translation>Essa senha não o abre. Tente novamente.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>&amp;Use this password for the others</source>
        <translation>&amp;Usar esta senha para os outros</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>&amp;Pular</translation>
    </message>
</context>
<context>
    <name>desktop::QtPlatform</name>
    <message>
        <source>The selected files must all lie in one folder: &quot;%1&quot; is not in &quot;%2&quot;</source>
        <translation>Os arquivos selecionados devem estar todos na mesma pasta: “%1” não está em “%2”</translation>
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
        <translation>Permissão negada</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Caminho não encontrado</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Erro de acesso ao caminho ou arquivo</translation>
    </message>
    <message>
        <source>File not found: &quot;%1&quot;</source>
        <translation>Arquivo não encontrado: “%1”</translation>
    </message>
</context>
<context>
    <name>doclist::ListFile</name>
    <message>
        <source>The list &quot;%1&quot; cannot be written: %2</source>
        <translation>Não é possível gravar a lista “%1”: %2</translation>
    </message>
    <message>
        <source>The list &quot;%1&quot; cannot be read: %2</source>
        <translation>Não é possível ler a lista “%1”: %2</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>ela tem mais de %1 MB</translation>
    </message>
    <message>
        <source>its line %1 is longer than %2 bytes</source>
        <translation>a linha %1 tem mais de %2 bytes</translation>
    </message>
    <message>
        <source>These files of the list were not found and were left out:</source>
        <translation>Estes arquivos da lista não foram encontrados e ficaram de fora:</translation>
    </message>
</context>
<context>
    <name>frame::ErrorTrap</name>
    <message>
        <source>at line </source>
        <translation>na linha </translation>
    </message>
    <message>
        <source>Please email screenshot of this message to </source>
        <translation>Envie uma captura de tela desta mensagem por e-mail para </translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Erro do aplicativo</translation>
    </message>
</context>
<context>
    <name>frame::Paths</name>
    <message>
        <source>Invalid procedure call or argument: the desktop folder could not be determined</source>
        <translation>Chamada de procedimento ou argumento inválido: não foi possível determinar a pasta da área de trabalho</translation>
    </message>
</context>
<context>
    <name>frame::Settings</name>
    <message>
        <source>Type mismatch: the stored value &quot;%1&quot; is not valid here</source>
        <translation>Tipos incompatíveis: o valor salvo “%1” não é válido aqui</translation>
    </message>
    <message>
        <source>Overflow: the stored value &quot;%1&quot; is out of range</source>
        <translation>Estouro: o valor salvo “%1” está fora do intervalo</translation>
    </message>
</context>
<context>
    <name>frame::ShellOpen</name>
    <message>
        <source>%1 cannot be opened: it is no longer there. It may have been moved, renamed or deleted since.</source>
        <translation>Não é possível abrir %1: ele não está mais lá. Pode ter sido movido, renomeado ou excluído desde então.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be shown: this desktop has no file manager set up to open folders, or it did not start.</source>
        <translation>Não é possível mostrar a pasta %1: esta área de trabalho não tem um gerenciador de arquivos configurado para abrir pastas, ou ele não iniciou.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: this desktop has no program set up to open files of this kind, or it did not start. You can open it from your word processor or file manager.</source>
        <translation>Não é possível abrir %1: esta área de trabalho não tem um programa configurado para abrir arquivos deste tipo, ou ele não iniciou. Você pode abri-lo pelo seu processador de texto ou gerenciador de arquivos.</translation>
    </message>
</context>
<context>
    <name>join::BatchJoin</name>
    <message>
        <source>Yes</source>
        <translation>Sim</translation>
    </message>
</context>
<context>
    <name>join::IsInstalled</name>
    <message>
        <source>Error 842001. A normal instance of Word could not be created.</source>
        <translation>Erro 842001. Não foi possível criar uma instância normal do Word.</translation>
    </message>
    <message>
        <source>1. Please make sure Word is installed on this computer.</source>
        <translation>1. Verifique se o Word está instalado neste computador.</translation>
    </message>
    <message>
        <source>2. Please open Word normally and make sure a blank document opens immediately without any interrupting window (such as an Word file recovery window).</source>
        <translation>2. Abra o Word normalmente e verifique se um documento em branco abre na hora, sem nenhuma janela no caminho (como a de recuperação de arquivos do Word).</translation>
    </message>
    <message>
        <source>3. Please make sure that when you double-click on a DOC or DOCX file that Word opens normally without any interrupting messages.</source>
        <translation>3. Verifique se, ao clicar duas vezes em um arquivo DOC ou DOCX, o Word abre normalmente, sem mensagens no caminho.</translation>
    </message>
    <message>
        <source>4. All versions of Word are supported by this software except for the rare Word Starter and Student editions.</source>
        <translation>4. Este programa é compatível com todas as versões do Word, exceto as raras edições Word Starter e Estudante.</translation>
    </message>
</context>
<context>
    <name>join::JoinDriver</name>
    <message>
        <source>Processing: %1</source>
        <translation>Processando: %1</translation>
    </message>
    <message>
        <source>%1 is a link to another folder. Please select another folder.</source>
        <translation>%1 é um link para outra pasta. Selecione outra pasta.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written to (%2). Please select another folder.</source>
        <translation>Não é possível gravar na pasta %1 (%2). Selecione outra pasta.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Concluído.</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 documents.</source>
        <translation>Parado após %1 de %2 documentos.</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>A pasta não existe. Selecione outra pasta.</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Nenhum arquivo adicionado.</translation>
    </message>
    <message>
        <source>%1 was changed by another program during the join, so the join was ended. Documents after that change are not in it.</source>
        <translation>%1 foi alterado por outro programa durante a união, por isso a união foi encerrada. Os documentos posteriores a essa alteração não estão nele.</translation>
    </message>
    <message>
        <source>%1 of %2 documents were joined. Left out:</source>
        <translation>%1 de %2 documentos foram unidos. Ficaram de fora:</translation>
    </message>
    <message>
        <source>Joined, with problems:</source>
        <translation>Unidos, com problemas:</translation>
    </message>
    <message>
        <source>Left alone beside %1, not made by Quillary: %2</source>
        <translation>Deixados intactos ao lado de %1, não criados pelo Quillary: %2</translation>
    </message>
    <message>
        <source>Making %1</source>
        <translation>Criando %1</translation>
    </message>
    <message>
        <source>Converting %1 of %2: %3</source>
        <translation>Convertendo %1 de %2: %3</translation>
    </message>
    <message>
        <source>Nothing from &quot;%1&quot; reached the clipboard within %2 seconds, so it is left out of %3</source>
        <translation>Nada de “%1” chegou à área de transferência em %2 segundos, por isso ficou de fora de %3</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Barra de progresso</translation>
    </message>
    <message>
        <source>%1 could not be saved, so the join was ended after %2 of %3 documents.</source>
        <translation>Não foi possível salvar %1, então a união foi encerrada após %2 de %3 documentos.</translation>
    </message>
    <message>
        <source>Joined without their damaged parts:</source>
        <translation>Unidos sem suas partes danificadas:</translation>
    </message>
</context>
<context>
    <name>join::PdfExport</name>
    <message>
        <source>LibreOffice (%1) is not installed.</source>
        <translation>O LibreOffice (%1) não está instalado.</translation>
    </message>
    <message>
        <source>no temporary folder could be made.</source>
        <translation>não foi possível criar uma pasta temporária.</translation>
    </message>
    <message>
        <source>the document could not be written to a temporary folder.</source>
        <translation>não foi possível gravar o documento em uma pasta temporária.</translation>
    </message>
    <message>
        <source>LibreOffice (%1) could not be started.</source>
        <translation>Não foi possível iniciar o LibreOffice (%1).</translation>
    </message>
    <message>
        <source>LibreOffice took longer than %1 seconds.</source>
        <translation>O LibreOffice levou mais de %1 segundos.</translation>
    </message>
    <message>
        <source>LibreOffice could not convert it: %1</source>
        <translation>O LibreOffice não conseguiu convertê-lo: %1</translation>
    </message>
    <message>
        <source> The %1 of an earlier join was removed.</source>
        <translation> O arquivo %1 de uma união anterior foi removido.</translation>
    </message>
    <message>
        <source>it was stopped.</source>
        <translation>ele foi interrompido.</translation>
    </message>
</context>
<context>
    <name>join::ResultAside</name>
    <message>
        <source>it did not exist when the join started</source>
        <translation>ele não existia quando a união começou</translation>
    </message>
    <message>
        <source>The result&apos;s name &quot;%1&quot; names %2, one of the documents to join, which the result would replace. Choose another name for the result.</source>
        <translation>O nome do resultado “%1” designa %2, um dos documentos a unir, que o resultado substituiria. Escolha outro nome para o resultado.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the result of this join and cannot be read as it stood before the join, so it is left out: %2.</source>
        <translation>“%1” é o resultado desta união e não pode ser lido como estava antes da união, por isso foi deixado de fora: %2.</translation>
    </message>
</context>
<context>
    <name>join::ResultName</name>
    <message>
        <source>The result&apos;s name may not hold control characters.</source>
        <translation>O nome do resultado não pode conter caracteres de controle.</translation>
    </message>
    <message>
        <source>The result needs a name, and spaces alone are not one.</source>
        <translation>O resultado precisa de um nome, e apenas espaços não são um nome.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file name: the result&apos;s name is a name alone, without a folder.</source>
        <translation>“%1” não é um nome de arquivo: o nome do resultado é apenas um nome, sem pasta.</translation>
    </message>
    <message>
        <source>The result&apos;s name is not valid text.</source>
        <translation>O nome do resultado não é um texto válido.</translation>
    </message>
    <message>
        <source>The result&apos;s name is too long: Quillary keeps working copies beside the result under slightly longer names, which the folder could not hold. Please choose a name of at most %1 characters (fewer for letters outside A to Z).</source>
        <translation>O nome do resultado é longo demais: o Quillary mantém cópias de trabalho ao lado do resultado com nomes um pouco mais longos, que a pasta não poderia conter. Escolha um nome de no máximo %1 caracteres (menos para letras fora de A a Z).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the name of the PDF made beside the result.</source>
        <translation>“%1” é o nome do PDF criado ao lado do resultado.</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>uma pasta</translation>
    </message>
    <message>
        <source>a link</source>
        <translation>um link</translation>
    </message>
    <message>
        <source>a special file, not a document</source>
        <translation>um arquivo especial, não um documento</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in the output folder is %2, so the result cannot be saved under that name. Please choose another name for the result or another output folder.</source>
        <translation>“%1” na pasta de saída é %2, então o resultado não pode ser salvo com esse nome. Escolha outro nome para o resultado ou outra pasta de saída.</translation>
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
        <translation>Sum&amp;ário</translation>
    </message>
    <message>
        <source>Start Each on a &amp;Right-Hand Page</source>
        <translation>Começar cada um em página à &amp;direita</translation>
    </message>
    <message>
        <source>Also Save a P&amp;DF</source>
        <translation>Salvar também um &amp;PDF</translation>
    </message>
    <message>
        <source>&amp;Accept Tracked Changes</source>
        <translation>A&amp;ceitar as alterações controladas</translation>
    </message>
    <message>
        <source>Leave Out C&amp;omments</source>
        <translation>&amp;Omitir os comentários</translation>
    </message>
    <message>
        <source>Don&apos;t &amp;Stop for Documents That Cannot Be Read</source>
        <translation>&amp;Não parar em documentos ilegíveis</translation>
    </message>
    <message>
        <source>Number &amp;Each Document on Its Own</source>
        <translation>Numerar cada documento &amp;separadamente</translation>
    </message>
    <message>
        <source>St&amp;yles</source>
        <translation>Est&amp;ilos</translation>
    </message>
    <message>
        <source>&amp;Keep Each Document&apos;s Look</source>
        <translation>&amp;Manter a aparência de cada documento</translation>
    </message>
    <message>
        <source>Use the &amp;First Document&apos;s Styles</source>
        <translation>Usar os estilos do &amp;primeiro documento</translation>
    </message>
    <message>
        <source>Numbered &amp;Lists</source>
        <translation>Listas n&amp;umeradas</translation>
    </message>
    <message>
        <source>&amp;Restart in Each Document</source>
        <translation>&amp;Reiniciar em cada documento</translation>
    </message>
    <message>
        <source>&amp;Continue from Document to Document</source>
        <translation>&amp;Continuar de um documento para outro</translation>
    </message>
    <message>
        <source>Start From Te&amp;mplate...</source>
        <translation>Começar a partir de um &amp;modelo...</translation>
    </message>
</context>
<context>
    <name>join::operations</name>
    <message>
        <source>Object variable or With block variable not set</source>
        <translation>Variável de objeto ou variável do bloco With não definida</translation>
    </message>
    <message>
        <source>%1 was not made: %2</source>
        <translation>%1 não foi criado: %2</translation>
    </message>
    <message>
        <source>%1 is open in %2. It is recommended that you close it there first, since the join replaces it.</source>
        <translation>%1 está aberto no %2. Recomenda-se fechá-lo lá primeiro, pois a união o substitui.</translation>
    </message>
    <message>
        <source>Would you like to proceed anyway?</source>
        <translation>Deseja continuar mesmo assim?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be pasted: %2</source>
        <translation>Não foi possível colar “%1”: %2</translation>
    </message>
    <message>
        <source>The template %1 cannot be read, so nothing was joined: %2</source>
        <translation>Não é possível ler o modelo %1, então nada foi unido: %2</translation>
    </message>
</context>
</TS>
