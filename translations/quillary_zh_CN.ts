<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>app::AddFiles</name>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>添加文件 - 按住 Ctrl 可选择多个文件</translation>
    </message>
    <message>
        <source>All Supported Documents</source>
        <translation>所有支持的文档</translation>
    </message>
    <message>
        <source>Word Documents</source>
        <translation>Word 文档</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>所有文件</translation>
    </message>
</context>
<context>
    <name>app::AddFolder</name>
    <message>
        <source>Enter file extension to load:</source>
        <translation>输入要加载的文件扩展名：</translation>
    </message>
    <message>
        <source>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>（* 表示所有文件，txt 表示所有 txt 文件，doc 表示所有 doc 文件，依此类推。）</translation>
    </message>
    <message>
        <source>No file matching &quot;%1&quot; was found in &quot;%2&quot; or the folders below it.</source>
        <translation>在“%2”及其子文件夹中未找到与“%1”匹配的文件。</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>请选择文件夹：</translation>
    </message>
</context>
<context>
    <name>app::DocumentListView</name>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Drag</source>
        <translation>拖动</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>放下</translation>
    </message>
</context>
<context>
    <name>app::Help</name>
    <message>
        <source>If joining with this software does not complete, please make sure that you can open each Word document on its own as you normally would. Sometimes Word has warning messages for certain documents that will cause this software to fail.</source>
        <translation>如果用本软件合并无法完成，请确认每个 Word 文档都能像平常一样单独打开。Word 有时会对某些文档显示警告信息，这会导致本软件失败。</translation>
    </message>
    <message>
        <source>For example, when I double click on 12.docx, Word opens but the document does not display right away. Instead, I get a message in Word saying</source>
        <translation>例如，当我双击 12.docx 时，Word 打开了，但文档没有立即显示，而是在 Word 中出现一条消息：</translation>
    </message>
    <message>
        <source>&apos;Because this file was created in a newer version of Word, it has been converted to a format that you can work with. However, the following items have been affected:&apos; etc.</source>
        <translation>“由于此文件是用较新版本的 Word 创建的，已将其转换为您可以使用的格式。但是，以下项目受到了影响：”等等。</translation>
    </message>
    <message>
        <source>This is bad. I know that this will cause this software to fail because this software assumes that all documents will open immediately and cleanly. I must resolve this (by saving as a doc instead of a docx or whatever it takes to remove the warning message).</source>
        <translation>这样不行。我知道这会导致本软件失败，因为本软件假定所有文档都能立即顺利打开。我必须解决这个问题（另存为 doc 而不是 docx，或采取任何能消除警告信息的办法）。</translation>
    </message>
    <message>
        <source>Thank you,</source>
        <translation>谢谢，</translation>
    </message>
</context>
<context>
    <name>app::JoinWindowAdapter</name>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 分钟</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 小时 %2 分钟</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>第 %1 个，共 %2 个</translation>
    </message>
    <message>
        <source>, about %1 left</source>
        <translation>，约剩 %1</translation>
    </message>
    <message>
        <source>Join: no options ticked</source>
        <translation>合并：未勾选任何选项</translation>
    </message>
    <message>
        <source>Join: %1</source>
        <translation>合并：%1</translation>
    </message>
    <message>
        <source>No documents</source>
        <translation>没有文档</translation>
    </message>
    <message>
        <source>1 document</source>
        <translation>1 个文档</translation>
    </message>
    <message>
        <source>%1 documents</source>
        <translation>%1 个文档</translation>
    </message>
</context>
<context>
    <name>app::MainMenu</name>
    <message>
        <source>Lists</source>
        <translation>列表</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>所有文件</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open List...</source>
        <translation>打开列表(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Save List As...</source>
        <translation>列表另存为(&amp;S)...</translation>
    </message>
    <message>
        <source>Open &amp;Result</source>
        <translation>打开结果(&amp;R)</translation>
    </message>
    <message>
        <source>Show Result in &amp;Folder</source>
        <translation>在文件夹中显示结果(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>退出(&amp;Q)</translation>
    </message>
    <message>
        <source>Lis&amp;t</source>
        <translation>列表(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>撤销(&amp;U)</translation>
    </message>
    <message>
        <source>R&amp;edo</source>
        <translation>重做(&amp;E)</translation>
    </message>
    <message>
        <source>Move U&amp;p</source>
        <translation>上移(&amp;P)</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>下移(&amp;W)</translation>
    </message>
    <message>
        <source>Sort by &amp;Name</source>
        <translation>按名称排序(&amp;N)</translation>
    </message>
    <message>
        <source>Sort by &amp;Date Modified</source>
        <translation>按修改日期排序(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Reverse Order</source>
        <translation>倒转顺序(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Join</source>
        <translation>合并(&amp;J)</translation>
    </message>
    <message>
        <source>Result File &amp;Name: %1...</source>
        <translation>结果文件名(&amp;N)：%1...</translation>
    </message>
    <message>
        <source>The name of the result in the output folder:</source>
        <translation>结果在输出文件夹中的名称：</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Usage</source>
        <translation>用法(&amp;U)</translation>
    </message>
    <message>
        <source>Open List</source>
        <translation>打开列表</translation>
    </message>
    <message>
        <source>Save List As</source>
        <translation>列表另存为</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <translation>按名称排序</translation>
    </message>
    <message>
        <source>Sort by Date</source>
        <translation>按日期排序</translation>
    </message>
    <message>
        <source>Reverse Order</source>
        <translation>倒转顺序</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>撤销(&amp;U)：%1</translation>
    </message>
    <message>
        <source>R&amp;edo %1</source>
        <translation>重做(&amp;E)：%1</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>用法</translation>
    </message>
    <message>
        <source>Templates and Documents</source>
        <translation>模板和文档</translation>
    </message>
    <message>
        <source>Open Re&amp;cent</source>
        <translation>最近打开(&amp;C)</translation>
    </message>
    <message>
        <source>Clear Tem&amp;plate</source>
        <translation>清除模板(&amp;K)</translation>
    </message>
    <message>
        <source>Clear Tem&amp;plate (%1)</source>
        <translation>清除模板(&amp;K)（%1）</translation>
    </message>
    <message>
        <source>&amp;About Quillary</source>
        <translation>关于 Quillary(&amp;A)</translation>
    </message>
    <message>
        <source>About Quillary</source>
        <translation>关于 Quillary</translation>
    </message>
    <message>
        <source>Template %1</source>
        <translation>模板 %1</translation>
    </message>
</context>
<context>
    <name>app::MainWindow</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>将文件拖放到此处。双击项目可将其移除。将 | 线向右拖出窗口可显示完整名称。</translation>
    </message>
    <message>
        <source>Invalid picture: &quot;%1&quot; is not a readable cursor or icon</source>
        <translation>无效图片：“%1”不是可读取的光标或图标</translation>
    </message>
    <message>
        <source>H&amp;elp</source>
        <translation>帮助(&amp;E)</translation>
    </message>
    <message>
        <source>Page Break Option</source>
        <translation>分页选项</translation>
    </message>
    <message>
        <source>&amp;Insert Page Breaks Between Documents</source>
        <translation>在文档之间插入分页符(&amp;I)</translation>
    </message>
    <message>
        <source>Page Orientation Options</source>
        <translation>页面方向选项</translation>
    </message>
    <message>
        <source>&amp;Portrait (Normal Up and Down)</source>
        <translation>纵向（常规，上下方向）(&amp;P)</translation>
    </message>
    <message>
        <source>La&amp;ndscape (Left and Right)</source>
        <translation>横向（左右方向）(&amp;N)</translation>
    </message>
    <message>
        <source>As Each &amp;Document</source>
        <translation>与各文档相同(&amp;D)</translation>
    </message>
    <message>
        <source>Every page keeps the orientation its document gave it</source>
        <translation>每一页保留其所在文档设定的方向</translation>
    </message>
    <message>
        <source>Save Results To This Folder</source>
        <translation>将结果保存到此文件夹</translation>
    </message>
    <message>
        <source>Browse for the folder (Alt+B)</source>
        <translation>浏览文件夹 (Alt+B)</translation>
    </message>
    <message>
        <source>&amp;Add Word File(s)</source>
        <translation>添加 Word 文件(&amp;A)</translation>
    </message>
    <message>
        <source>Add All &amp;Word File(s) In Folder</source>
        <translation>添加文件夹中的所有 Word 文件(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>清空列表(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Load Sample/Example Files</source>
        <translation>加载示例文件(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Start Joining</source>
        <translation>开始合并(&amp;S)</translation>
    </message>
    <message>
        <source>St&amp;op</source>
        <translation>停止(&amp;O)</translation>
    </message>
    <message>
        <source>Word Files</source>
        <translation>Word 文件</translation>
    </message>
    <message>
        <source>Invalid property value: the page break option cannot be %1</source>
        <translation>无效的属性值：分页选项不能为 %1</translation>
    </message>
    <message>
        <source>Cannot read the skin file &quot;%1&quot;: %2</source>
        <translation>无法读取外观文件“%1”：%2</translation>
    </message>
    <message>
        <source>%1 is still being made. Stop after the document being joined, and quit?</source>
        <translation>%1 仍在生成中。是否在当前文档合并完成后停止并退出？</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Add Samples</source>
        <translation>添加示例</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>添加文件夹</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>请选择文件夹：</translation>
    </message>
</context>
<context>
    <name>app::WindowAccessibility</name>
    <message>
        <source>Browse for the folder</source>
        <translation>浏览文件夹</translation>
    </message>
    <message>
        <source>Join progress</source>
        <translation>合并进度</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>菜单栏</translation>
    </message>
</context>
<context>
    <name>cli::CommandLine</name>
    <message>
        <source>--landscape and --orientation %1 ask for different pages.</source>
        <translation>--landscape 与 --orientation %1 要求的页面方向不同。</translation>
    </message>
    <message>
        <source>--sort takes name or date.</source>
        <translation>--sort 只接受 name 或 date。</translation>
    </message>
    <message>
        <source>The output folder is missing (--output FOLDER).</source>
        <translation>缺少输出文件夹（--output 文件夹）。</translation>
    </message>
    <message>
        <source>: it is larger than 1 MB</source>
        <translation>：它大于 1 MB</translation>
    </message>
    <message>
        <source>The password file %1 cannot be read%2.</source>
        <translation>无法读取密码文件 %1%2。</translation>
    </message>
</context>
<context>
    <name>desktop::ClosingMessage</name>
    <message>
        <source>The result is %1.</source>
        <translation>结果为 %1。</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>问题</translation>
    </message>
    <message>
        <source>&amp;Open Result</source>
        <translation>打开结果(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Show in Folder</source>
        <translation>在文件夹中显示(&amp;S)</translation>
    </message>
</context>
<context>
    <name>desktop::PasswordDialog</name>
    <message>
        <source>%1 is protected by a password. Type its password to join it, or skip it.</source>
        <translation>%1 受密码保护。请输入密码以合并它，或跳过它。</translation>
    </message>
    <message>
        <source>That password does not open it. Please try again.</source>
        <translation>此密码无法打开它。请重试。</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>&amp;Use this password for the others</source>
        <translation>对其他文档也使用此密码(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>打开(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>跳过(&amp;S)</translation>
    </message>
</context>
<context>
    <name>desktop::QtPlatform</name>
    <message>
        <source>The selected files must all lie in one folder: &quot;%1&quot; is not in &quot;%2&quot;</source>
        <translation>所选文件必须位于同一文件夹中：“%1”不在“%2”中</translation>
    </message>
</context>
<context>
    <name>doclist::DocumentList</name>
    <message>
        <source>%1, %2 of %3</source>
        <translation>%1，第 %2 个，共 %3 个</translation>
    </message>
</context>
<context>
    <name>doclist::FolderWalk</name>
    <message>
        <source>Permission denied</source>
        <translation>权限被拒绝</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>找不到路径</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>路径/文件访问错误</translation>
    </message>
    <message>
        <source>File not found: &quot;%1&quot;</source>
        <translation>找不到文件：“%1”</translation>
    </message>
</context>
<context>
    <name>doclist::ListFile</name>
    <message>
        <source>The list &quot;%1&quot; cannot be written: %2</source>
        <translation>无法写入列表“%1”：%2</translation>
    </message>
    <message>
        <source>The list &quot;%1&quot; cannot be read: %2</source>
        <translation>无法读取列表“%1”：%2</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>它大于 %1 MB</translation>
    </message>
    <message>
        <source>its line %1 is longer than %2 bytes</source>
        <translation>其第 %1 行超过 %2 字节</translation>
    </message>
    <message>
        <source>These files of the list were not found and were left out:</source>
        <translation>列表中的以下文件未找到，已略过：</translation>
    </message>
</context>
<context>
    <name>frame::ErrorTrap</name>
    <message>
        <source>at line </source>
        <translation>行号 </translation>
    </message>
    <message>
        <source>Please email screenshot of this message to </source>
        <translation>请将此消息的截图通过电子邮件发送至 </translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>应用程序错误</translation>
    </message>
</context>
<context>
    <name>frame::Paths</name>
    <message>
        <source>Invalid procedure call or argument: the desktop folder could not be determined</source>
        <translation>无效的过程调用或参数：无法确定桌面文件夹</translation>
    </message>
</context>
<context>
    <name>frame::Settings</name>
    <message>
        <source>Type mismatch: the stored value &quot;%1&quot; is not valid here</source>
        <translation>类型不匹配：保存的值“%1”在此无效</translation>
    </message>
    <message>
        <source>Overflow: the stored value &quot;%1&quot; is out of range</source>
        <translation>溢出：保存的值“%1”超出范围</translation>
    </message>
</context>
<context>
    <name>frame::ShellOpen</name>
    <message>
        <source>%1 cannot be opened: it is no longer there. It may have been moved, renamed or deleted since.</source>
        <translation>无法打开 %1：它已不在原处。它可能已被移动、重命名或删除。</translation>
    </message>
    <message>
        <source>The folder %1 cannot be shown: this desktop has no file manager set up to open folders, or it did not start.</source>
        <translation>无法显示文件夹 %1：此桌面没有设置用于打开文件夹的文件管理器，或者它未能启动。</translation>
    </message>
    <message>
        <source>%1 cannot be opened: this desktop has no program set up to open files of this kind, or it did not start. You can open it from your word processor or file manager.</source>
        <translation>无法打开 %1：此桌面没有设置用于打开此类文件的程序，或者它未能启动。您可以从文字处理程序或文件管理器中打开它。</translation>
    </message>
</context>
<context>
    <name>join::BatchJoin</name>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
</context>
<context>
    <name>join::IsInstalled</name>
    <message>
        <source>Error 842001. A normal instance of Word could not be created.</source>
        <translation>错误 842001。无法创建正常的 Word 实例。</translation>
    </message>
    <message>
        <source>1. Please make sure Word is installed on this computer.</source>
        <translation>1. 请确认此计算机上已安装 Word。</translation>
    </message>
    <message>
        <source>2. Please open Word normally and make sure a blank document opens immediately without any interrupting window (such as an Word file recovery window).</source>
        <translation>2. 请正常打开 Word，确认空白文档能立即打开，且没有任何中断窗口（例如 Word 文件恢复窗口）。</translation>
    </message>
    <message>
        <source>3. Please make sure that when you double-click on a DOC or DOCX file that Word opens normally without any interrupting messages.</source>
        <translation>3. 请确认双击 DOC 或 DOCX 文件时，Word 能正常打开，没有任何中断消息。</translation>
    </message>
    <message>
        <source>4. All versions of Word are supported by this software except for the rare Word Starter and Student editions.</source>
        <translation>4. 本软件支持所有版本的 Word，少见的 Word 入门版和学生版除外。</translation>
    </message>
</context>
<context>
    <name>join::JoinDriver</name>
    <message>
        <source>Processing: %1</source>
        <translation>正在处理：%1</translation>
    </message>
    <message>
        <source>%1 is a link to another folder. Please select another folder.</source>
        <translation>%1 是指向另一个文件夹的链接。请选择其他文件夹。</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written to (%2). Please select another folder.</source>
        <translation>无法写入文件夹 %1（%2）。请选择其他文件夹。</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>完成。</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 documents.</source>
        <translation>已在 %2 个文档中的第 %1 个之后停止。</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>文件夹不存在。请选择其他文件夹。</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>未添加文件。</translation>
    </message>
    <message>
        <source>%1 was changed by another program during the join, so the join was ended. Documents after that change are not in it.</source>
        <translation>合并期间 %1 被其他程序修改，因此合并已结束。该修改之后的文档未包含在内。</translation>
    </message>
    <message>
        <source>%1 of %2 documents were joined. Left out:</source>
        <translation>已合并 %2 个文档中的 %1 个。略过的文档：</translation>
    </message>
    <message>
        <source>Joined, with problems:</source>
        <translation>已合并，但有问题：</translation>
    </message>
    <message>
        <source>Left alone beside %1, not made by Quillary: %2</source>
        <translation>%1 旁边的以下文件不是 Quillary 生成的，未作改动：%2</translation>
    </message>
    <message>
        <source>Making %1</source>
        <translation>正在生成 %1</translation>
    </message>
    <message>
        <source>Converting %1 of %2: %3</source>
        <translation>正在转换第 %1 个，共 %2 个：%3</translation>
    </message>
    <message>
        <source>Nothing from &quot;%1&quot; reached the clipboard within %2 seconds, so it is left out of %3</source>
        <translation>“%1”的内容未在 %2 秒内到达剪贴板，因此未合并到 %3 中</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>进度条</translation>
    </message>
    <message>
        <source>%1 could not be saved, so the join was ended after %2 of %3 documents.</source>
        <translation>无法保存 %1，因此合并在 %3 个文档中的第 %2 个之后结束。</translation>
    </message>
    <message>
        <source>Joined without their damaged parts:</source>
        <translation>已合并，但略去了其损坏部分：</translation>
    </message>
</context>
<context>
    <name>join::PdfExport</name>
    <message>
        <source>LibreOffice (%1) is not installed.</source>
        <translation>未安装 LibreOffice（%1）。</translation>
    </message>
    <message>
        <source>no temporary folder could be made.</source>
        <translation>无法创建临时文件夹。</translation>
    </message>
    <message>
        <source>the document could not be written to a temporary folder.</source>
        <translation>无法将文档写入临时文件夹。</translation>
    </message>
    <message>
        <source>LibreOffice (%1) could not be started.</source>
        <translation>无法启动 LibreOffice（%1）。</translation>
    </message>
    <message>
        <source>LibreOffice took longer than %1 seconds.</source>
        <translation>LibreOffice 用时超过 %1 秒。</translation>
    </message>
    <message>
        <source>LibreOffice could not convert it: %1</source>
        <translation>LibreOffice 无法转换：%1</translation>
    </message>
    <message>
        <source> The %1 of an earlier join was removed.</source>
        <translation> 先前合并生成的 %1 已被删除。</translation>
    </message>
    <message>
        <source>it was stopped.</source>
        <translation>它已被停止。</translation>
    </message>
</context>
<context>
    <name>join::ResultAside</name>
    <message>
        <source>it did not exist when the join started</source>
        <translation>合并开始时它并不存在</translation>
    </message>
    <message>
        <source>The result&apos;s name &quot;%1&quot; names %2, one of the documents to join, which the result would replace. Choose another name for the result.</source>
        <translation>结果名称“%1”指向 %2，它是要合并的文档之一，结果会替换它。请为结果另选一个名称。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the result of this join and cannot be read as it stood before the join, so it is left out: %2.</source>
        <translation>“%1”是本次合并的结果，无法按合并前的状态读取，因此被略去：%2。</translation>
    </message>
</context>
<context>
    <name>join::ResultName</name>
    <message>
        <source>The result&apos;s name may not hold control characters.</source>
        <translation>结果名称不能包含控制字符。</translation>
    </message>
    <message>
        <source>The result needs a name, and spaces alone are not one.</source>
        <translation>结果需要一个名称，仅有空格不算名称。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file name: the result&apos;s name is a name alone, without a folder.</source>
        <translation>“%1”不是文件名：结果名称只能是名称本身，不带文件夹。</translation>
    </message>
    <message>
        <source>The result&apos;s name is not valid text.</source>
        <translation>结果名称不是有效的文本。</translation>
    </message>
    <message>
        <source>The result&apos;s name is too long: Quillary keeps working copies beside the result under slightly longer names, which the folder could not hold. Please choose a name of at most %1 characters (fewer for letters outside A to Z).</source>
        <translation>结果名称太长：Quillary 会在结果旁边以稍长的名称保存工作副本，而该文件夹无法容纳这些名称。请选择不超过 %1 个字符的名称（含 A 到 Z 以外的字母时应更短）。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the name of the PDF made beside the result.</source>
        <translation>“%1”是在结果旁边生成的 PDF 的名称。</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>一个文件夹</translation>
    </message>
    <message>
        <source>a link</source>
        <translation>一个链接</translation>
    </message>
    <message>
        <source>a special file, not a document</source>
        <translation>一个特殊文件，而非文档</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in the output folder is %2, so the result cannot be saved under that name. Please choose another name for the result or another output folder.</source>
        <translation>输出文件夹中的“%1”是%2，因此无法以该名称保存结果。请为结果另选名称或另选输出文件夹。</translation>
    </message>
</context>
<context>
    <name>join::ResultOptions</name>
    <message>
        <source>&amp;Title Each Document</source>
        <translation>为每个文档加标题(&amp;T)</translation>
    </message>
    <message>
        <source>Table of &amp;Contents</source>
        <translation>目录(&amp;C)</translation>
    </message>
    <message>
        <source>Start Each on a &amp;Right-Hand Page</source>
        <translation>每个文档从右页开始(&amp;R)</translation>
    </message>
    <message>
        <source>Also Save a P&amp;DF</source>
        <translation>同时保存 PDF(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Accept Tracked Changes</source>
        <translation>接受修订(&amp;A)</translation>
    </message>
    <message>
        <source>Leave Out C&amp;omments</source>
        <translation>略去批注(&amp;O)</translation>
    </message>
    <message>
        <source>Don&apos;t &amp;Stop for Documents That Cannot Be Read</source>
        <translation>遇到无法读取的文档时不停止(&amp;S)</translation>
    </message>
    <message>
        <source>Number &amp;Each Document on Its Own</source>
        <translation>各文档单独编号(&amp;E)</translation>
    </message>
    <message>
        <source>St&amp;yles</source>
        <translation>样式(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;Keep Each Document&apos;s Look</source>
        <translation>保留各文档的外观(&amp;K)</translation>
    </message>
    <message>
        <source>Use the &amp;First Document&apos;s Styles</source>
        <translation>使用第一个文档的样式(&amp;F)</translation>
    </message>
    <message>
        <source>Numbered &amp;Lists</source>
        <translation>编号列表(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Restart in Each Document</source>
        <translation>在每个文档中重新开始(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Continue from Document to Document</source>
        <translation>跨文档连续编号(&amp;C)</translation>
    </message>
    <message>
        <source>Start From Te&amp;mplate...</source>
        <translation>从模板开始(&amp;M)...</translation>
    </message>
</context>
<context>
    <name>join::operations</name>
    <message>
        <source>Object variable or With block variable not set</source>
        <translation>对象变量或 With 块变量未设置</translation>
    </message>
    <message>
        <source>%1 was not made: %2</source>
        <translation>未能生成 %1：%2</translation>
    </message>
    <message>
        <source>%1 is open in %2. It is recommended that you close it there first, since the join replaces it.</source>
        <translation>%1 已在 %2 中打开。建议先在那里将其关闭，因为合并会替换它。</translation>
    </message>
    <message>
        <source>Would you like to proceed anyway?</source>
        <translation>仍要继续吗？</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be pasted: %2</source>
        <translation>无法粘贴“%1”：%2</translation>
    </message>
    <message>
        <source>The template %1 cannot be read, so nothing was joined: %2</source>
        <translation>无法读取模板 %1，因此未合并任何内容：%2</translation>
    </message>
</context>
</TS>
