<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>NameDialog</name>
    <message>
        <source>Таблица рекордов не может сохранить «%1».</source>
        <translation>The high scores cannot keep “%1”.</translation>
    </message>
</context>
<context>
    <name>SpokenChanges</name>
    <message>
        <source>%1 и %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Отменено: переписанные цифры убраны, %1</source>
        <translation>Undone: %1 rewritten digits taken away</translation>
    </message>
    <message>
        <source>Отменено: вернулись %1</source>
        <translation>Undone: %1 back</translation>
    </message>
    <message>
        <source> и </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Отменено</source>
        <translation>Undone</translation>
    </message>
    <message>
        <source>строка %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>строки с %1 по %2</source>
        <translation>lines %1 to %2</translation>
    </message>
    <message>
        <source>Переписано цифр: %1, %2</source>
        <translation>Digits rewritten: %1, %2</translation>
    </message>
    <message>
        <source>Зачёркнуты %1</source>
        <translation>Crossed out %1</translation>
    </message>
    <message>
        <source>%1: %2 и %3</source>
        <translation>%1: %2 and %3</translation>
    </message>
    <message>
        <source>Выбрана %1, %2</source>
        <translation>Picked %1, %2</translation>
    </message>
    <message>
        <source>Выбор снят</source>
        <translation>Pick dropped</translation>
    </message>
    <message>
        <source>Убрана строка %1</source>
        <translation>Line %1 removed</translation>
    </message>
    <message>
        <source>Ходов: %1</source>
        <translation>Moves: %1</translation>
    </message>
    <message>
        <source>Строк: %1</source>
        <translation>Lines: %1</translation>
    </message>
    <message>
        <source>не соседи</source>
        <translation>not neighbours</translation>
    </message>
    <message>
        <source>не равны и не дают 10</source>
        <translation>neither equal nor adding up to 10</translation>
    </message>
    <message>
        <source>Не пара: %1, %2</source>
        <translation>Not a pair: %1, %2</translation>
    </message>
    <message>
        <source>уже выбрана</source>
        <translation>already picked</translation>
    </message>
    <message>
        <source>Первая строка</source>
        <translation>First line</translation>
    </message>
    <message>
        <source>Последняя строка</source>
        <translation>Last line</translation>
    </message>
    <message>
        <source>Начало строки</source>
        <translation>Start of the line</translation>
    </message>
    <message>
        <source>Конец строки</source>
        <translation>End of the line</translation>
    </message>
    <message>
        <source>Начало поля</source>
        <translation>Start of the board</translation>
    </message>
    <message>
        <source>Конец поля</source>
        <translation>End of the board</translation>
    </message>
    <message>
        <source>Последняя цифра</source>
        <translation>Last digit</translation>
    </message>
    <message>
        <source>Ничего не выбрано</source>
        <translation>Nothing picked</translation>
    </message>
    <message>
        <source>Сделано ходов: %1, написано строк: %2</source>
        <translation>Moves made: %1, lines written: %2</translation>
    </message>
    <message>
        <source>%1, строк на поле: %2</source>
        <translation>%1, lines on the board: %2</translation>
    </message>
</context>
<context>
    <name>Start</name>
    <message>
        <source>Сохранённая игра, рекорды и звуки из неё не используются.</source>
        <translation>The saved game, high scores and sounds there are not used.</translation>
    </message>
</context>
<context>
    <name>WriteTarget</name>
    <message>
        <source>Игра не записывает в папку «%1»: %2.</source>
        <translation>The game does not write to the folder “%1”: %2.</translation>
    </message>
    <message>
        <source>она принадлежит другому пользователю</source>
        <translation>it belongs to another user</translation>
    </message>
    <message>
        <source>в неё могут записывать другие пользователи</source>
        <translation>other users can write to it</translation>
    </message>
    <message>
        <source>ссылку «%1» в ней сделал другой пользователь</source>
        <translation>the link “%1” in it was made by another user</translation>
    </message>
    <message>
        <source>Чтобы игра пользовалась ею, закройте её для записи другим пользователям командой: chmod go-w %1</source>
        <translation>To let the game use it, close it to writing by other users with the command: chmod go-w %1</translation>
    </message>
</context>
<context>
    <name>tambly::AppPaths</name>
    <message>
        <source>Не удалось сохранить файл: система не сообщила, где домашняя папка пользователя.</source>
        <translation>Could not save the file: the system did not say where your home folder is.</translation>
    </message>
    <message>
        <source>Не удалось создать папку «%1»: %2.</source>
        <translation>Could not create the folder “%1”: %2.</translation>
    </message>
</context>
<context>
    <name>tambly::BoardAccessible</name>
    <message>
        <source>зачёркнута</source>
        <translation>crossed out</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>строка %1, столбец %2</source>
        <translation>line %1, column %2</translation>
    </message>
    <message>
        <source>Игровое поле</source>
        <translation>Game board</translation>
    </message>
    <message>
        <source>Столбец %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>Строка %1</source>
        <translation>Line %1</translation>
    </message>
    <message>
        <source>%1, выбрана</source>
        <translation>%1, picked</translation>
    </message>
</context>
<context>
    <name>tambly::CommandLine</name>
    <message>
        <source>Использование: tambly [-h | --help | --version]

</source>
        <translation>Usage: tambly [-h | --help | --version]

</translation>
    </message>
    <message>
        <source> — головоломка с цифрами. Зачёркивайте пары соседних цифр,
равных или дающих в сумме десять; когда ходов не осталось, «Переписать»
выписывает оставшиеся цифры заново. Цель — очистить поле за как можно
меньшее число строк.

  -h, --help показать эту справку и выйти
  --version  показать версию и выйти

Другие аргументы не учитываются.
</source>
        <translation> — a puzzle of digits. Cross out pairs of neighbouring
digits that are equal or add up to ten; when no moves are left, “Rewrite”
writes the remaining digits out again. The aim is to clear the board in as
few lines as possible.

  -h, --help  show this help and exit
  --version   show the version and exit

Any other arguments are ignored.
</translation>
    </message>
    <message>
        <source>
Лицензия GPL-3.0-or-later: это свободная программа, её можно изменять
и распространять. Гарантии нет в той мере, в какой это допускает закон.
</source>
        <translation>
Licence GPL-3.0-or-later: this is free software; you are free to change
and share it. There is no warranty, to the extent permitted by law.
</translation>
    </message>
    <message>
        <source>Тамбли: не удаётся открыть экран. Игре нужен графический сеанс (X11 или
Wayland); запустите её из него.
</source>
        <translation>Tambly: cannot open the display. The game needs a graphical session (X11 or
Wayland); please start it from one.
</translation>
    </message>
</context>
<context>
    <name>tambly::FileIo</name>
    <message>
        <source>Не удалось открыть файл «%1»: %2.</source>
        <translation>Could not open the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: %2.</source>
        <translation>Could not read the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось создать файл «%1»: %2.</source>
        <translation>Could not create the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1»: %2.</source>
        <translation>Could not write the file “%1”: %2.</translation>
    </message>
    <message>
        <source>записаны не все данные</source>
        <translation>not all of the data was written</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>в нём больше %1 МБ, а такой файл игры так велик не бывает</source>
        <translation>it holds more than %1 MB, and no such file of the game is ever that large</translation>
    </message>
    <message>
        <source>Не удалось открыть файл «%1»: игра не идёт по ссылке в папке «%2», потому что %3.</source>
        <translation>Could not open the file “%1”: the game does not follow the link in the folder “%2”, because %3.</translation>
    </message>
</context>
<context>
    <name>tambly::GameSession</name>
    <message>
        <source>Игра сохранена!</source>
        <translation>Game saved!</translation>
    </message>
    <message>
        <source>Сохраненная игра не найдена.</source>
        <translation>There is no saved game.</translation>
    </message>
    <message>
        <source>Вы действительно хотите загрузить сохраненную игру?</source>
        <translation>Do you really want to load the saved game?</translation>
    </message>
    <message>
        <source>Загружена сохраненная игра</source>
        <translation>The saved game has been loaded</translation>
    </message>
</context>
<context>
    <name>tambly::GameTexts</name>
    <message>
        <source>Тамбли</source>
        <translation>Tambly</translation>
    </message>
    <message>
        <source>Подождите, идет проверка</source>
        <translation>Checking moves…</translation>
    </message>
    <message numerus="yes">
        <source>Еще есть %n ход</source>
        <translation>
            <numerusform>%n move left</numerusform>
            <numerusform>%n moves left</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Еще есть %n хода</source>
        <translation>
            <numerusform>%n move left</numerusform>
            <numerusform>%n moves left</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Еще есть %n ходов</source>
        <translation>
            <numerusform>%n move left</numerusform>
            <numerusform>%n moves left</numerusform>
        </translation>
    </message>
    <message>
        <source>Поздравляем вы выиграли!!!</source>
        <translation>Congratulations, you won!!!</translation>
    </message>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Увы, но вы проиграли:(<byte value="xd"/>Невозможно переписать т.к. вы переполнили поле.</source>
        <translation>Sorry, you lost :(<byte value="xd"/>The board is full, so there is no room to rewrite the digits.</translation>
    </message>
    <message numerus="yes">
        <source>Ваш рекорд %n строк.<byte value="xd"/>Введите Ваше имя:</source>
        <translation>
            <numerusform>Your score: %n line.<byte value="xd"/>Please enter your name:</numerusform>
            <numerusform>Your score: %n lines.<byte value="xd"/>Please enter your name:</numerusform>
        </translation>
    </message>
    <message>
        <source>Ваш рекорд %1 строк.<byte value="xd"/>Введите Ваше имя:</source>
        <translation>Your score: %1 lines.<byte value="xd"/>Please enter your name:</translation>
    </message>
</context>
<context>
    <name>tambly::Main</name>
    <message>
        <source>%1 уже запущена с этой папкой данных, но не отвечает.</source>
        <translation>%1 is already running with this data folder, but it does not respond.</translation>
    </message>
</context>
<context>
    <name>tambly::MessageBoxes</name>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>tambly::QtAudioOutput</name>
    <message>
        <source>Не удалось воспроизвести звуковой файл «%1».</source>
        <translation>Could not play the sound file “%1”.</translation>
    </message>
    <message>
        <source>Не удалось открыть звук «%1»: это папка, а не файл.</source>
        <translation>Could not open the sound “%1”: it is a folder, not a file.</translation>
    </message>
    <message>
        <source>Не удалось открыть звуковой файл «%1».</source>
        <translation>Could not open the sound file “%1”.</translation>
    </message>
    <message>
        <source>Файл «%1» не является звуковым файлом WAV.</source>
        <translation>The file “%1” is not a WAV sound file.</translation>
    </message>
    <message>
        <source>Звуковой файл «%1» записан в неподдерживаемом формате.</source>
        <translation>The sound file “%1” is in a format the game cannot play.</translation>
    </message>
</context>
<context>
    <name>tambly::RecordsFile</name>
    <message>
        <source>Не удается работать с файлом «%1»: в этой сборке программы нет кодировки Windows-1251.</source>
        <translation>Cannot use the file “%1”: this build of the game lacks the Windows-1251 encoding.</translation>
    </message>
</context>
<context>
    <name>tambly::SavedGameFile</name>
    <message>
        <source>Строка %1 сохраненной игры: %2</source>
        <translation>Line %1 of the saved game: %2</translation>
    </message>
    <message>
        <source>ее в файле нет — файл закончился раньше времени. Возможно, он поврежден.</source>
        <translation>it is missing: the file ends too early. It may be damaged.</translation>
    </message>
    <message>
        <source>здесь должно стоять целое число (%1), а записано %2.</source>
        <translation>there should be a whole number here (%1), but it says %2.</translation>
    </message>
    <message>
        <source>строка поля пуста, а в ней должно быть девять цифр.</source>
        <translation>this line of the board is empty, but it should hold nine digits.</translation>
    </message>
    <message>
        <source>в строке поля должно быть девять цифр, а записано %1.</source>
        <translation>a line of the board should hold nine digits, but it says %1.</translation>
    </message>
    <message>
        <source>в клетке %1 записано %2, а не цифра от 0 до 9.</source>
        <translation>cell %1 holds %2 instead of a digit from 0 to 9.</translation>
    </message>
    <message>
        <source>количество строк поля</source>
        <translation>the number of lines on the board</translation>
    </message>
    <message>
        <source>количество строк поля должно быть от 0 до %1, а записано %2.</source>
        <translation>the number of lines on the board should be from 0 to %1, but it says %2.</translation>
    </message>
    <message>
        <source>количество ходов</source>
        <translation>the number of moves</translation>
    </message>
    <message>
        <source>количество написанных строк</source>
        <translation>the number of lines written</translation>
    </message>
</context>
<context>
    <name>tambly::SystemErrorText</name>
    <message>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>доступ запрещён</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>операция не разрешена</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>часть пути не является папкой</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>на диске не осталось места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>превышена дисковая квота</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>файловая система доступна только для чтения</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>в системе открыто слишком много файлов</source>
        <translation>too many files are open in the system</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>слишком много уровней символических ссылок</source>
        <translation>too many levels of symbolic links</translation>
    </message>
    <message>
        <source>файл уже существует</source>
        <translation>the file already exists</translation>
    </message>
    <message>
        <source>устройство или ресурс занято</source>
        <translation>device or resource busy</translation>
    </message>
    <message>
        <source>файл занят</source>
        <translation>the file is busy</translation>
    </message>
    <message>
        <source>ссылка между разными устройствами недопустима</source>
        <translation>cannot link across devices</translation>
    </message>
    <message>
        <source>нет такого устройства</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>нет такого устройства или адреса</source>
        <translation>no such device or address</translation>
    </message>
    <message>
        <source>недопустимый аргумент</source>
        <translation>invalid argument</translation>
    </message>
    <message>
        <source>недостаточно памяти</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>ресурс временно недоступен</source>
        <translation>resource temporarily unavailable</translation>
    </message>
    <message>
        <source>операция прервана</source>
        <translation>operation interrupted</translation>
    </message>
    <message>
        <source>устаревший дескриптор файла</source>
        <translation>stale file handle</translation>
    </message>
    <message>
        <source>неизвестная ошибка</source>
        <translation>unknown error</translation>
    </message>
</context>
<context>
    <name>tambly::TForm1</name>
    <message>
        <source>Переписать</source>
        <translation>Rewrite</translation>
    </message>
    <message>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ходов:</source>
        <translation>Moves:</translation>
    </message>
    <message>
        <source>Строк:</source>
        <translation>Lines:</translation>
    </message>
    <message>
        <source>Ходы</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>Видимые строки</source>
        <translation>Visible lines</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Новая</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Рекорды</source>
        <translation>High Scores</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Опции</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Звук</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Показывать заставку</source>
        <translation>Show Splash Screen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>How to Play</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Вы действительно хотите начать новую игру?</source>
        <translation>Do you really want to start a new game?</translation>
    </message>
    <message>
        <source>Строки - %1 до %2</source>
        <translation>Lines %1 to %2</translation>
    </message>
    <message>
        <source>Xотите сохранить игру?</source>
        <translation>Would you like to save the game?</translation>
    </message>
    <message>
        <source>Ходов: %1</source>
        <translation>Moves: %1</translation>
    </message>
    <message>
        <source>Строк: %1</source>
        <translation>Lines: %1</translation>
    </message>
    <message>
        <source>«Отмена» недоступна</source>
        <translation>Undo is not available</translation>
    </message>
    <message>
        <source>отмечено</source>
        <translation>checked</translation>
    </message>
    <message>
        <source>не отмечено</source>
        <translation>not checked</translation>
    </message>
</context>
<context>
    <name>tambly::TForm2</name>
    <message>
        <source>:/images/logo.png</source>
        <comment>the start picture with this language&apos;s words, built into the game</comment>
        <translation>:/images/logo_en.png</translation>
    </message>
</context>
<context>
    <name>tambly::TForm3</name>
    <message>
        <source>Рекорды</source>
        <translation>High Scores</translation>
    </message>
    <message>
        <source>Имя победителя и количество строк за которые пройдена игра</source>
        <translation>Winners and the number of lines they took</translation>
    </message>
    <message>
        <source>Понятно</source>
        <translation>Got It</translation>
    </message>
    <message>
        <source>Рекорды пока не записаны: файл «%1» занят другой копией игры. Запись повторится, как только он освободится; победа не потеряется.</source>
        <translation>The high scores are not written yet: another copy of the game is using the file “%1”. The write will be tried again as soon as it is free; the win will not be lost.</translation>
    </message>
    <message>
        <source>Записей: %1</source>
        <translation>Entries: %1</translation>
    </message>
</context>
<context>
    <name>tambly::TForm4</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Игра &quot;%1&quot;</source>
        <translation>The game “%1”</translation>
    </message>
    <message>
        <source>Версия: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Разработка: Kelvor</source>
        <translation>Developed by Kelvor</translation>
    </message>
    <message>
        <source>Кликни дважды чтобы скопировать в буфер</source>
        <translation>Double-click to copy to the clipboard</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tambly::TForm5</name>
    <message>
        <source>    Цель зачеркнуть (кликнуть) все пары цифр, которые 
равны или в сумме дают десять, и находятся рядом 
справа, слева, сверху, снизу, конец одной строки 
начало следующей строки, за минимальное 
количество строк.

&lt;&lt;&lt; Когда ходов больше нет нажмите переписать. &gt;&gt;&gt;

    Подсчет количества оставшихся ходов 
производится на данный момент.
    Когда остается один ход кнопка одна из пар кнопок 
для этого хода 
мигает при нажатии кнопки &quot;Переписать&quot;.
    Количество ходов это сколько ходов Вы можете 
сделать не включая ходы которые могут появиться.

Пустые строки автоматически удаляются, а нижние
подтягиваются вверх. После этого ходы можно 
отменять до этого момента.

Если все игровое поле заполнится вы проиграете.</source>
        <translation>    The goal is to cross out (click) every pair of digits that are equal or add up to ten and stand next to each other: to the right, to the left, above, below, or at the end of one line and the start of the next. Use as few lines as you can.

&lt;&lt;&lt; When there are no moves left, press Rewrite. &gt;&gt;&gt;

    The number of moves left is counted for the board as it stands.
    When only one move is left, the two digits of one such pair blink when you press &quot;Rewrite&quot;.
    The number of moves is how many moves you can make now, not counting moves that may open up later.

Empty lines are removed automatically, and the lines below them move up. After that, moves can only be undone back to that point.

If the whole board fills up, you lose.</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Игра %1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Благодарности</source>
        <translation>Thanks</translation>
    </message>
    <message>
        <source>Большое спасибо!!!</source>
        <translation>Many thanks!!!</translation>
    </message>
    <message>
        <source>Однокурсникам, которые подали идею этой игры и проверяли каждую её версию.</source>
        <translation>To my fellow students, who came up with the idea for this game and tested every version of it.</translation>
    </message>
</context>
</TS>
