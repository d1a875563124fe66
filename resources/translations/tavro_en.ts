<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Application</name>
    <message>
        <source>未知错误</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>CopyForms</name>
    <message>
        <source>PNG 图片 2 倍 (*.png)</source>
        <translation>PNG picture, 2× (*.png)</translation>
    </message>
    <message>
        <source>PNG 图片 3 倍 (*.png)</source>
        <translation>PNG picture, 3× (*.png)</translation>
    </message>
    <message>
        <source>PNG 图片 4 倍 (*.png)</source>
        <translation>PNG picture, 4× (*.png)</translation>
    </message>
    <message>
        <source>SVG 矢量图 (*.svg)</source>
        <translation>SVG vector picture (*.svg)</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>方程式.png</source>
        <translation>equation.png</translation>
    </message>
    <message>
        <source>另存为图片</source>
        <translation>Save as Picture</translation>
    </message>
</context>
<context>
    <name>Cp936Validator</name>
    <message>
        <source>最多只能输入%1个字节（一个汉字占两个字节）</source>
        <translation>At most %1 bytes can be typed here (a Chinese character takes two)</translation>
    </message>
    <message>
        <source>不能输入该字符：它不在GBK（GB2312）字符集中</source>
        <translation>This character cannot be typed: it is not in the GBK (GB2312) character set</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>是(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>这台计算机上没有可以打开邮件链接的程序。可以在邮件程序中给上面的地址写信。</source>
        <translation>No program on this computer opens mail links. You can write to the address above from your mail program.</translation>
    </message>
    <message>
        <source>这台计算机上没有可以打开网页的程序。可以用浏览器打开上面的文件。</source>
        <translation>No program on this computer opens web pages. You can open the file above in a web browser.</translation>
    </message>
    <message>
        <source>这台计算机上没有可以打开网页的程序。可以在浏览器中打开上面的地址。</source>
        <translation>No program on this computer opens web pages. You can open the address above in a web browser.</translation>
    </message>
    <message>
        <source>这个文件不存在。</source>
        <translation>This file does not exist.</translation>
    </message>
    <message>
        <source>打开它的程序报告了错误。</source>
        <translation>The program that opens it reported an error.</translation>
    </message>
</context>
<context>
    <name>tavro::ui::TEqualDialog</name>
    <message>
        <source>连接符号选择</source>
        <translation>Connector</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Above</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Below</translation>
    </message>
    <message>
        <source>连接符号类型</source>
        <translation>Connector type</translation>
    </message>
    <message>
        <source>反应条件</source>
        <translation>Conditions</translation>
    </message>
</context>
<context>
    <name>tavro::ui::TForm1</name>
    <message>
        <source>Velquin之化学方程式</source>
        <translation>Velquin Chemical Equations</translation>
    </message>
    <message>
        <source> 配平 </source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>快捷</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <comment>a tooltip and its key</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>输入栏</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>输出栏</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>格式栏</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>历史栏</source>
        <translation>History</translation>
    </message>
    <message>
        <source>欢迎使用Velquin！</source>
        <translation>Welcome to Velquin!</translation>
    </message>
    <message>
        <source>双击可打开/隐藏历史栏</source>
        <translation>Double-click to show or hide the history</translation>
    </message>
    <message>
        <source>删  除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>配  平</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>清  空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>设置连接符号</source>
        <translation>Set the Connector</translation>
    </message>
    <message>
        <source>设置文字颜色</source>
        <translation>Set the Text Colour</translation>
    </message>
    <message>
        <source>设置背景颜色</source>
        <translation>Set the Background Colour</translation>
    </message>
    <message>
        <source>复制到剪贴板</source>
        <translation>Copy to the Clipboard</translation>
    </message>
    <message>
        <source>精细排版</source>
        <translation>Fine Typesetting</translation>
    </message>
    <message>
        <source>酸性补全</source>
        <translation>Complete in Acid</translation>
    </message>
    <message>
        <source>碱性补全</source>
        <translation>Complete in Base</translation>
    </message>
    <message>
        <source>中性补全</source>
        <translation>Complete in Neutral</translation>
    </message>
    <message>
        <source>复制为</source>
        <translation>Copy As</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>矢量图 (SVG)</source>
        <translation>Vector Picture (SVG)</translation>
    </message>
    <message>
        <source>高清图片 (2×)</source>
        <translation>Sharp Picture (2×)</translation>
    </message>
    <message>
        <source>高清图片 (3×)</source>
        <translation>Sharp Picture (3×)</translation>
    </message>
    <message>
        <source>高清图片 (4×)</source>
        <translation>Sharp Picture (4×)</translation>
    </message>
    <message>
        <source>另存为图片…</source>
        <translation>Save as Picture…</translation>
    </message>
    <message>
        <source>电子转移…</source>
        <translation>Electron Transfer…</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>%1；%2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>无法保存图片 </source>
        <translation>Cannot save the picture </translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>单击右键进行操作。</source>
        <translation>Right-click for the commands.</translation>
    </message>
    <message>
        <source>记录已经配平的化学方程式，单击右键可进行操作</source>
        <translation>The equations balanced so far; right-click for the commands</translation>
    </message>
    <message>
        <source>帮助文件</source>
        <translation>the help</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>the homepage</translation>
    </message>
    <message>
        <source>邮件链接</source>
        <translation>the mail link</translation>
    </message>
    <message>
        <source>无法打开%1：
%2

%3</source>
        <translation>Cannot open %1:
%2

%3</translation>
    </message>
    <message>
        <source>提醒</source>
        <translation>Reminder</translation>
    </message>
    <message>
        <source>开始配平化学方程式，单击格式栏可设置反应条件</source>
        <translation>Balance the chemical equation; click the format strip to set the conditions</translation>
    </message>
    <message>
        <source>清空输入栏、输出栏和格式栏，右键单击历史栏可进行操作</source>
        <translation>Clear the input, output and format fields; right-click the history for its commands</translation>
    </message>
    <message>
        <source>复制格式栏至剪贴板，右键单击格式栏可设置复制的文字和背景颜色</source>
        <translation>Copy the format strip to the clipboard; right-click the strip to set the copy&apos;s text and background colours</translation>
    </message>
    <message>
        <source>管理自定义快捷资料库，借此可快速输入复杂分子式</source>
        <translation>Manage your quick library, to type long formulas quickly</translation>
    </message>
    <message>
        <source>打开帮助文件</source>
        <translation>Open the help</translation>
    </message>
    <message>
        <source>退出Velquin之化学方程式</source>
        <translation>Quit Velquin Chemical Equations</translation>
    </message>
    <message>
        <source>欢迎您发E-mail给我，我很爱交喜欢编程的朋友</source>
        <translation>Write me an e-mail: I like to make friends who like programming</translation>
    </message>
    <message>
        <source>你喜欢在网上谈论编程吗？那就Call我吧</source>
        <translation>Do you like to talk about programming online? Then call me</translation>
    </message>
    <message>
        <source>讨论数学与编程的结合点，展示网友们的精彩作品……来看看吧</source>
        <translation>Where mathematics meets programming, with fine work by readers... come and see</translation>
    </message>
    <message>
        <source>输入待配平的化学方程式</source>
        <translation>Type the chemical equation to balance</translation>
    </message>
    <message>
        <source>输出方程式各项的系数</source>
        <translation>The coefficients of the equation&apos;s terms</translation>
    </message>
    <message>
        <source>输出格式化的化学方程式，单击右键可设置复制颜色，单击左键可设置反应条件</source>
        <translation>The typeset equation; right-click to set the copy colours, click to set the conditions</translation>
    </message>
    <message>
        <source>开始配平化学方程式</source>
        <translation>Balance the chemical equation</translation>
    </message>
    <message>
        <source>清除输入输出栏</source>
        <translation>Clear the input and output fields</translation>
    </message>
    <message>
        <source>复制格式栏至剪贴板</source>
        <translation>Copy the format strip to the clipboard</translation>
    </message>
    <message>
        <source>管理自定义快捷资料库</source>
        <translation>Manage your quick library</translation>
    </message>
    <message>
        <source>语言 (Language)</source>
        <translation>Language (语言)</translation>
    </message>
</context>
<context>
    <name>tavro::ui::TInputDialog</name>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>数据</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>字符</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>结点</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>tavro::ui::TfrmData</name>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>快捷资料库</source>
        <translation>Quick Library</translation>
    </message>
    <message>
        <source>详细资料</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>预览框</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>提醒</source>
        <translation>Reminder</translation>
    </message>
    <message>
        <source>保存更改吗？</source>
        <translation>Save the changes?</translation>
    </message>
    <message>
        <source>
仍要保存吗？</source>
        <translation>
Save anyway?</translation>
    </message>
    <message>
        <source>
要把修改另存为其他文件吗？</source>
        <translation>
Save the changes as another file?</translation>
    </message>
    <message>
        <source>Tavro-修改.qdb</source>
        <translation>Tavro-changes.qdb</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>资料库文件 (*.qdb)</source>
        <translation>Library files (*.qdb)</translation>
    </message>
    <message>
        <source>修改已另存为“%1”。资料库文件“%2”未改动，程序仍使用它。</source>
        <translation>The changes were saved as &quot;%1&quot;. The library file &quot;%2&quot; is unchanged, and the program still uses it.</translation>
    </message>
    <message>
        <source>在当前项下建立一个子项，若当前项是数据，则会变成结点</source>
        <translation>Make an entry under the current one; a data entry becomes a group</translation>
    </message>
    <message>
        <source>插入一个与当前项同级的项</source>
        <translation>Insert an entry beside the current one</translation>
    </message>
    <message>
        <source>修改当前项</source>
        <translation>Modify the current entry</translation>
    </message>
    <message>
        <source>删除当前项及其所有子项</source>
        <translation>Delete the current entry and everything under it</translation>
    </message>
    <message>
        <source>在当前项之后进行查找</source>
        <translation>Find, starting after the current entry</translation>
    </message>
    <message>
        <source>对当前项的子项进行排序</source>
        <translation>Sort the entries under the current one</translation>
    </message>
    <message>
        <source>退出资料管理</source>
        <translation>Close the library</translation>
    </message>
    <message>
        <source>单击右键可进行操作，按空格键可展开当前项的所有子项</source>
        <translation>Right-click for the commands; Space opens everything under the current entry</translation>
    </message>
    <message>
        <source>可直接修改备注，修改完毕后请按回车键确认</source>
        <translation>Edit the memo here, then press Enter to keep it</translation>
    </message>
    <message>
        <source>该项的文字太长，无法修改；可以删除或移动该项。</source>
        <translation>This entry&apos;s text is too long to modify; you can delete or move it.</translation>
    </message>
    <message>
        <source>真的要删除该项及其所有子项吗?</source>
        <translation>Really delete this entry and everything under it?</translation>
    </message>
    <message>
        <source>目标为数据，移动将变为结点，丢失其所有数据，继续吗？</source>
        <translation>The target is a data entry: the move makes it a group and loses its data. Go on?</translation>
    </message>
</context>
<context>
    <name>tavro::ui::TfrmRedox</name>
    <message>
        <source>电子转移</source>
        <translation>Electron Transfer</translation>
    </message>
    <message>
        <source>双线桥</source>
        <translation>Double bridge</translation>
    </message>
    <message>
        <source>每种变价元素从反应物指向生成物，标出得失电子</source>
        <translation>For each element that changes, from reactant to product, with the electrons gained or lost</translation>
    </message>
    <message>
        <source>单线桥</source>
        <translation>Single bridge</translation>
    </message>
    <message>
        <source>从失电子的元素指向得电子的元素，标出转移的电子数</source>
        <translation>From the element that loses electrons to the one that gains them, with the number moved</translation>
    </message>
    <message>
        <source>标出化合价</source>
        <translation>Oxidation states</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copy Picture</translation>
    </message>
    <message>
        <source>把图复制到剪贴板 (SVG 和两倍大小的 PNG)</source>
        <translation>Copy the picture to the clipboard (SVG and a PNG of twice the size)</translation>
    </message>
    <message>
        <source>另存为图片…</source>
        <translation>Save as Picture…</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>氧化半反应：%1
还原半反应：%2</source>
        <translation>Oxidation: %1
Reduction: %2</translation>
    </message>
    <message>
        <source>这个反应不能拆成两个半反应 (如固体之间的反应、热分解)</source>
        <translation>This reaction does not split into two half-equations (a reaction between solids, or a thermal decomposition, say)</translation>
    </message>
    <message>
        <source>无法保存图片 </source>
        <translation>Cannot save the picture </translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>（×%1）</source>
        <translation> (×%1)</translation>
    </message>
</context>
</TS>
