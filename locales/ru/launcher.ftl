# Tovrin launcher — status screens, update banners and launcher messages.
# Address: formal ("вы")

## Offline, licences and updates

launcher-offline-title = Нет соединения с сервером
launcher-licences = Лицензии открытого ПО
launcher-licences-title = Лицензии
launcher-licences-intro = Velmora использует библиотеки с открытым исходным кодом. Их лицензии требуют привести следующие уведомления:
launcher-licences-back = Вернуться на панель
launcher-offline = Не удаётся подключиться к серверам qorva. Проверьте подключение к интернету.
launcher-retry = Повторить
launcher-update-required-title = Требуется обновление
launcher-update-required = Ваша версия лаунчера устарела (минимальная требуемая — { $min }).
launcher-update-required-plain = Ваша версия лаунчера устарела.
launcher-update-now = Обновить сейчас
launcher-update-available = Доступна версия { $version }.
launcher-update-downloading = Загрузка обновления…
launcher-update-downloaded = Загружено { $size }
launcher-update-installing = Установка обновления…
launcher-update-failed = Не удалось установить обновление. Загрузите новую версию вручную.
launcher-update-pkexec-missing = Не удалось установить обновление: нужны pkexec (пакет Debian pkexec) и агент polkit. Установите pkexec или загрузите новую версию вручную.
launcher-download = Скачать установщик

## Steam sign-in in the browser

launcher-steam-creates-account = Нет аккаунта? Вход через Steam создаст его.
launcher-steam-waiting-title = Продолжите в браузере
launcher-steam-waiting = Войдите через Steam в открытом окне браузера. Вы автоматически вернётесь сюда.
launcher-steam-reopen = Открыть браузер снова
launcher-steam-cancel = Отмена
launcher-steam-expired = Вход длился слишком долго. Попробуйте ещё раз.
launcher-browser-failed = Не удалось открыть системный браузер.
launcher-creator-continue-in-browser = Завершите привязку аккаунта в браузере. После подтверждения вы автоматически вернётесь сюда.
launcher-vault-unavailable = Вы вошли, но сеанс не удалось сохранить на этом компьютере. В следующий раз придётся войти снова.

## Window buttons

launcher-window-minimize = Свернуть
launcher-window-maximize = Развернуть
launcher-window-restore = Восстановить
launcher-window-close = Закрыть

## Arena editor

launcher-editor-open = Редактор арен
launcher-editor-open-title = Открыть редактор арен
launcher-editor-edit-arena = Изменить в редакторе
launcher-editor-edit-arena-title = Открыть эту арену в редакторе арен
launcher-editor-missing = Редактор арен не установлен, а этот лаунчер не может его установить.
launcher-editor-failed = Не удалось запустить редактор арен.
launcher-editor-installing = Установка редактора арен… Он запустится, как только будет готов.
launcher-editor-install-failed = Не удалось установить редактор арен. Попробуйте ещё раз.

## First set-up: CS2 folder and server

setup-title = Настройка
setup-step = Настройка · { $step } / 2
setup-later = Позже
setup-cs2-title = Найдите Counter-Strike 2
setup-cs2-lead = Для правильной работы Velmora нужна установленная CS2.
# Followed by the folder.
setup-cs2-found = CS2 найдена в:
setup-cs2-several = Найдено несколько установок CS2. Выберите ту, из которой вы играете.
setup-cs2-updating = Steam загружает или обновляет CS2. Дождитесь завершения — мы проверяем каждые несколько секунд.
setup-cs2-none = На этом компьютере CS2 не найдена.
setup-cs2-no-steam = Steam не найден. Игра запускается через Steam, поэтому он нужен.
setup-cs2-install = Установить CS2 через Steam
setup-cs2-recheck = Проверить снова
setup-cs2-pick = Выбрать папку…
setup-cs2-pick-title = Выберите папку CS2
setup-cs2-pick-accept = Выбрать
launcher-dialog-cancel = Отмена
launcher-files-dialog-title-one = Выберите файл
launcher-files-dialog-title-many = Выберите файлы
launcher-files-dialog-accept = Открыть
launcher-files-dialog-pictures = Изображения
launcher-files-dialog-accepted = Подходящие файлы
setup-cs2-not-cs2 = Это не папка CS2. Выберите папку «Counter-Strike Global Offensive» в своей библиотеке Steam.
setup-cs2-continue = Продолжить
setup-server-title = Выберите сервер
setup-server-lead = Арены играются на собственном сервере CS2. Выберите, где он будет работать.
setup-server-local = На этом компьютере
setup-server-local-lead = Лаунчер сам установит и запустит сервер. Рекомендуется.
setup-server-remote = Я размещу его у себя
setup-server-remote-lead = Используйте сервер CS2, который вы обслуживаете сами, с установленным плагином Velmora.
setup-server-unavailable-layer = На Mac сервер работает в CrossOver, там же, где игра. CrossOver или CS2 в одной из его бутылок не найдены.
setup-server-unavailable-soon = В этой системе пока недоступно.
setup-server-instructions = Как настроить собственный сервер
setup-remote-host = Адрес
setup-remote-port = Порт
setup-remote-rcon = Пароль RCON
setup-remote-rcon-required = Введите пароль RCON сервера.
setup-remote-join = Пароль сервера (необязательно)
setup-remote-join-invalid = Пароль не может содержать пробелы, кавычки или точки с запятой.
setup-remote-network = Лаунчер связывается с сервером через RCON. Убедитесь, что порт доступен с этого компьютера.
setup-remote-public = Этот адрес находится за пределами вашей сети. Пароль и токен будут отправлены без шифрования. Я понимаю.
setup-remote-test = Проверить подключение
setup-remote-ok = Подключено. Версия плагина: { $version }.
setup-finish = Готово

## Game-server states and errors

server-preparing = Подготовка сервера…
server-prepare-download = Загрузка файлов сервера…
server-prepare-verify = Проверка файлов…
server-prepare-folder = Подготовка папки сервера…
server-starting = Запуск сервера…
server-ready = Сервер работает.
server-stopped = Сервер остановлен.
server-stopping = Остановка сервера…
server-waiting-update = Ожидаем завершения обновления CS2.
server-not-chosen = Сервер ещё не выбран.
pill-not-chosen = Нет сервера
pill-unavailable = Недоступен
pill-preparing = Подготовка
pill-failed = Ошибка
pill-stopped = Остановлен
pill-starting = Запуск
pill-ready = Готов
pill-stopping = Остановка
pill-waiting-update = Ждёт обновления
pill-remote-ok = Подключён
pill-remote-problem = Нет связи
pill-play-working = Отправка…
pill-play-connect = Подключиться к серверу
pill-play-failed = Не удалось
server-unavailable = Сервер на этом компьютере недоступен.
server-failed = Не удалось запустить сервер.
server-remote-ok = Ваш сервер подключён.
server-remote-problem = Ваш сервер недоступен.
server-start = Запустить сервер
server-stop = Остановить сервер
server-retry = Повторить
server-error-offline = Нет подключения к сети. Не удалось загрузить дополнения.
server-error-no-release = Дополнения для этой системы пока недоступны.
server-error-signature = Загруженные файлы не прошли проверку. Ничего не установлено.
server-error-disk-full = Недостаточно места на диске.
server-error-write-denied = В папку сервера невозможно записать данные.
server-error-no-links = На этом диске нельзя создать ссылки, нужные серверу.
server-error-file-missing = Пропал файл сервера. Если его удаляет антивирус, добавьте исключение и восстановите установку.
server-error-cs2-missing = CS2 больше нет в запомненной папке.
server-error-cs2-updating = Steam обновляет CS2. Сервер запустится после обновления.
server-error-api-unreachable = Velmora недоступна.
server-error-steamclient-missing = Отсутствует steamclient.so от Steam (~/.steam/sdk64). Запустите Steam один раз и попробуйте ещё раз.
server-error-layer-no-drive = У бутылки CrossOver нет диска, ведущего к папке сервера. В настройках Wine этой бутылки на вкладке «Диски» добавьте диск для «/».
server-error-upgrade-required = Этот лаунчер устарел. Обновите его.
server-error-signed-out = Войдите, чтобы запустить сервер.
server-error-port-busy = Нет свободного порта для сервера.
# The page shows the last lines of the server's log under it.
server-error-exited = Сервер завершил работу во время запуска. Последние строки его журнала:
server-error-timeout = Сервер не ответил вовремя.
server-error-plugin-missing = На сервере нет плагина Velmora.
server-error-password-overridden = Сервер на этом компьютере отклонил собственный пароль RCON: файл в папке cfg игры (game/csgo/cfg) задаёт другой через rcon_password. Удалите эту строку и запустите сервер снова.
server-error-newer-program = Сервером управляет более новая версия лаунчера или редактора. Обновите этот лаунчер, чтобы пользоваться этим сервером.
server-error-token-refused = Сервер не принял токен игрока.
server-error-play-no-session = У сервера нет действительного токена игрока. Попробуйте ещё раз.
server-error-target-not-found = Этот набор или арена не найдены.
server-error-target-no-map = На сервере нет карты этой арены.
server-error-bad-address = Это не адрес и не имя хоста.
server-error-unreachable = Сервер не отвечает по этому адресу и порту.
server-error-refused-password = Сервер отклонил пароль RCON. Исправьте его, прежде чем пробовать снова.
server-error-plugin-too-old = Плагин на сервере слишком старый для этого лаунчера. Обновите его.
server-error-launcher-too-old = Плагин на сервере новее этого лаунчера. Обновите лаунчер.

## Game settings and showcase setting

game-title = Игра
game-cs2-folder = Папка CS2
game-server = Сервер
game-server-settings = Настройки сервера
game-autostart = Запускать сервер вместе с лаунчером
showcase-setting-title = Изображения арен
showcase-setting-hint = Лаунчер рисует изображения и короткие клипы арен по вашим файлам CS2. Каждый раз он ненадолго задействует видеокарту.
showcase-setting-on = Рендерить изображения арен на этом компьютере
showcase-setting-off = Изображения арен не рендерятся
showcase-setting-clear = Очистить изображения
showcase-setting-size = Изображения занимают { $size }
flash-showcase-cleared = Изображения очищены. Они будут нарисованы снова, когда вы откроете их страницы.
game-repair = Восстановить сервер
game-reset = Сбросить настройку
# Followed by the folder.
game-server-home = Папка сервера:
game-setup-unfinished = Настройка не завершена. Завершите её, чтобы играть на аренах.

## Play and launch questions

play-starting = Запуск сервера и игры…
play-connect-copy = Подключитесь к серверу из консоли игры
game-launch = Запустить CS2
game-launch-command = Подключиться командой в консоли
launch-already = Вы уже на сервере.
launch-ask-title = Запустить CS2?
launch-ask-set = Набор ждёт на сервере. Запустите игру, чтобы сыграть его.
launch-ask-arena = Арена ждёт на сервере. Запустите игру, чтобы сыграть на ней.
launch-ask-lineup = Лайнап ждёт на сервере. Запустите игру, чтобы потренировать его.
launch-ask-command = Скопируйте команду и вставьте её в консоль CS2.
launch-ask-cancel = Не сейчас
play-sent = Отправлено в игру.
play-held = Отправлено. Начнётся, как только вы окажетесь на сервере.
play-sending = Отправка в игру…
