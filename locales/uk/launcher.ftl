# Tovrin launcher — status screens, update banners and launcher messages.
# Address: formal ("ви")

## Offline, licences and updates

launcher-offline-title = Немає з’єднання із сервером
launcher-licences = Ліцензії відкритого ПЗ
launcher-licences-title = Ліцензії
launcher-licences-intro = Velmora використовує бібліотеки з відкритим кодом. Їхні ліцензії вимагають навести ці повідомлення:
launcher-licences-back = Повернутися на панель
launcher-offline = Не вдається під’єднатися до серверів qorva. Перевірте з’єднання з інтернетом.
launcher-retry = Спробувати ще раз
launcher-update-required-title = Потрібне оновлення
launcher-update-required = Ваша версія лаунчера застаріла (мінімальна потрібна — { $min }).
launcher-update-required-plain = Ваша версія лаунчера застаріла.
launcher-update-now = Оновити зараз
launcher-update-available = Доступна версія { $version }.
launcher-update-downloading = Завантаження оновлення…
launcher-update-downloaded = Завантажено { $size }
launcher-update-installing = Установлення оновлення…
launcher-update-failed = Не вдалося встановити оновлення. Завантажте нову версію вручну.
launcher-update-pkexec-missing = Не вдалося встановити оновлення: потрібні pkexec (пакет Debian pkexec) і агент polkit. Встановіть pkexec або завантажте нову версію вручну.
launcher-download = Завантажити інсталятор

## Steam sign-in in the browser

launcher-steam-creates-account = Ще не маєте акаунта? Вхід через Steam створить його.
launcher-steam-waiting-title = Продовжте в браузері
launcher-steam-waiting = Увійдіть через Steam у вікні браузера, яке ми відкрили. Ви автоматично повернетеся сюди.
launcher-steam-reopen = Відкрити браузер знову
launcher-steam-cancel = Скасувати
launcher-steam-expired = Вхід тривав задовго. Спробуйте ще раз.
launcher-browser-failed = Не вдалося відкрити системний браузер.
launcher-creator-continue-in-browser = Завершіть під’єднання акаунта в браузері. Після підтвердження ви автоматично повернетеся сюди.
launcher-vault-unavailable = Ви ввійшли, але сеанс не вдалося зберегти на цьому комп’ютері. Наступного разу доведеться ввійти знову.

## Window buttons

launcher-window-minimize = Згорнути
launcher-window-maximize = Розгорнути
launcher-window-restore = Відновити
launcher-window-close = Закрити

## Arena editor

launcher-editor-open = Редактор арен
launcher-editor-open-title = Відкрити редактор арен
launcher-editor-edit-arena = Редагувати в редакторі
launcher-editor-edit-arena-title = Відкрити цю арену в редакторі арен
launcher-editor-missing = Редактор арен не встановлено, а цей лаунчер не може його встановити.
launcher-editor-failed = Не вдалося запустити редактор арен.
launcher-editor-installing = Установлення редактора арен… Він запуститься, щойно буде готовий.
launcher-editor-install-failed = Не вдалося встановити редактор арен. Спробуйте ще раз.

## First set-up: CS2 folder and server

setup-title = Налаштування
setup-step = Налаштування · { $step } / 2
setup-later = Пізніше
setup-cs2-title = Знайдіть Counter-Strike 2
setup-cs2-lead = Для правильної роботи Velmora потрібна встановлена CS2.
# Followed by the folder.
setup-cs2-found = CS2 знайдено в:
setup-cs2-several = Знайдено кілька встановлень CS2. Виберіть те, з якого ви граєте.
setup-cs2-updating = Steam завантажує або оновлює CS2. Зачекайте, поки він завершить, — ми перевіряємо кожні кілька секунд.
setup-cs2-none = На цьому комп’ютері CS2 не знайдено.
setup-cs2-no-steam = Steam не знайдено. Гра запускається через Steam, тому він потрібен.
setup-cs2-install = Установити CS2 через Steam
setup-cs2-recheck = Перевірити знову
setup-cs2-pick = Вибрати теку…
setup-cs2-pick-title = Виберіть теку CS2
setup-cs2-pick-accept = Вибрати
launcher-dialog-cancel = Скасувати
launcher-files-dialog-title-one = Виберіть файл
launcher-files-dialog-title-many = Виберіть файли
launcher-files-dialog-accept = Відкрити
launcher-files-dialog-pictures = Зображення
launcher-files-dialog-accepted = Відповідні файли
setup-cs2-not-cs2 = Це не тека CS2. Виберіть теку «Counter-Strike Global Offensive» у своїй бібліотеці Steam.
setup-cs2-continue = Продовжити
setup-server-title = Виберіть сервер
setup-server-lead = Арени грають на власному сервері CS2. Виберіть, де він працюватиме.
setup-server-local = На цьому комп’ютері
setup-server-local-lead = Лаунчер сам установить і запустить сервер. Рекомендовано.
setup-server-remote = Я розміщу його в себе
setup-server-remote-lead = Використовуйте сервер CS2, який ви обслуговуєте самі, зі встановленим плагіном Velmora.
setup-server-unavailable-layer = На Mac сервер працює в CrossOver, там само, де гра. CrossOver або CS2 в одній із його пляшок не знайдено.
setup-server-unavailable-soon = У цій системі поки недоступно.
setup-server-instructions = Як налаштувати власний сервер
setup-remote-host = Адреса
setup-remote-port = Порт
setup-remote-rcon = Пароль RCON
setup-remote-rcon-required = Введіть пароль RCON сервера.
setup-remote-join = Пароль сервера (необов’язково)
setup-remote-join-invalid = Пароль не може містити пробілів, лапок або крапок з комою.
setup-remote-network = Лаунчер зв’язується із сервером через RCON. Переконайтеся, що порт доступний із цього комп’ютера.
setup-remote-public = Ця адреса за межами вашої мережі. Пароль і токен буде надіслано без шифрування. Я розумію.
setup-remote-test = Перевірити з’єднання
setup-remote-ok = З’єднано. Версія плагіна: { $version }.
setup-finish = Готово

## Game-server states and errors

server-preparing = Підготовка сервера…
server-prepare-download = Завантаження файлів сервера…
server-prepare-verify = Перевірка файлів…
server-prepare-folder = Підготовка теки сервера…
server-starting = Запуск сервера…
server-ready = Сервер працює.
server-stopped = Сервер зупинено.
server-stopping = Зупинка сервера…
server-waiting-update = Очікуємо завершення оновлення CS2.
server-not-chosen = Сервер ще не вибрано.
pill-not-chosen = Немає сервера
pill-unavailable = Недоступний
pill-preparing = Підготовка
pill-failed = Помилка
pill-stopped = Зупинено
pill-starting = Запуск
pill-ready = Готовий
pill-stopping = Зупинка
pill-waiting-update = Очікує оновлення
pill-remote-ok = З’єднано
pill-remote-problem = Немає з’єднання
pill-play-working = Надсилання…
pill-play-connect = Приєднатися до сервера
pill-play-failed = Не вдалося
server-unavailable = Сервер на цьому комп’ютері недоступний.
server-failed = Не вдалося запустити сервер.
server-remote-ok = Ваш сервер під’єднано.
server-remote-problem = Ваш сервер недоступний.
server-start = Запустити сервер
server-stop = Зупинити сервер
server-retry = Спробувати ще раз
server-error-offline = Немає з’єднання з мережею. Не вдалося завантажити доповнення.
server-error-no-release = Доповнення для цієї системи ще недоступні.
server-error-signature = Завантажені файли не пройшли перевірку. Нічого не встановлено.
server-error-disk-full = Недостатньо місця на диску.
server-error-write-denied = До теки сервера неможливо записувати.
server-error-no-links = На цьому диску не можна створити посилання, потрібні серверу.
server-error-file-missing = Файл сервера зник. Якщо його видаляє антивірус, додайте виняток і відновіть установлення.
server-error-cs2-missing = CS2 більше немає в запам’ятованій теці.
server-error-cs2-updating = Steam оновлює CS2. Сервер запуститься після оновлення.
server-error-api-unreachable = Velmora недоступна.
server-error-steamclient-missing = Бракує steamclient.so від Steam (~/.steam/sdk64). Запустіть Steam один раз і спробуйте ще раз.
server-error-layer-no-drive = Пляшка CrossOver не має диска, що веде до теки сервера. У налаштуваннях Wine цієї пляшки, на вкладці «Диски», додайте диск для «/».
server-error-upgrade-required = Цей лаунчер застарів. Оновіть його.
server-error-signed-out = Увійдіть, щоб запустити сервер.
server-error-port-busy = Немає вільного порту для сервера.
# The page shows the last lines of the server's log under it.
server-error-exited = Сервер завершив роботу під час запуску. Останні рядки його журналу:
server-error-timeout = Сервер не відповів вчасно.
server-error-plugin-missing = На сервері немає плагіна Velmora.
server-error-password-overridden = Сервер на цьому комп’ютері відхилив власний пароль RCON: файл у теці cfg гри (game/csgo/cfg) задає інший через rcon_password. Видаліть цей рядок і запустіть сервер знову.
server-error-newer-program = Сервером керує новіша версія лаунчера або редактора. Оновіть цей лаунчер, щоб користуватися цим сервером.
server-error-token-refused = Сервер не прийняв токен гравця.
server-error-play-no-session = Сервер не має дійсного токена гравця. Спробуйте ще раз.
server-error-target-not-found = Цей набір або арену не знайдено.
server-error-target-no-map = На сервері немає мапи цієї арени.
server-error-bad-address = Це не адреса й не ім’я хоста.
server-error-unreachable = Сервер не відповідає за цією адресою та портом.
server-error-refused-password = Сервер відхилив пароль RCON. Виправте його, перш ніж спробувати знову.
server-error-plugin-too-old = Плагін на сервері застарий для цього лаунчера. Оновіть його.
server-error-launcher-too-old = Плагін на сервері новіший за цей лаунчер. Оновіть лаунчер.

## Game settings and showcase setting

game-title = Гра
game-cs2-folder = Тека CS2
game-server = Сервер
game-server-settings = Налаштування сервера
game-autostart = Запускати сервер разом із лаунчером
showcase-setting-title = Зображення арен
showcase-setting-hint = Лаунчер малює зображення та короткі кліпи арен із ваших файлів CS2. Щоразу він ненадовго використовує відеокарту.
showcase-setting-on = Рендерити зображення арен на цьому комп’ютері
showcase-setting-off = Зображення арен не рендеряться
showcase-setting-clear = Очистити зображення
showcase-setting-size = Зображення займають { $size }
flash-showcase-cleared = Зображення очищено. Їх буде намальовано знову, коли ви відкриєте їхні сторінки.
game-repair = Відновити сервер
game-reset = Скинути налаштування
# Followed by the folder.
game-server-home = Тека сервера:
game-setup-unfinished = Налаштування не завершено. Завершіть його, щоб грати на аренах.

## Play and launch questions

play-starting = Запуск сервера та гри…
play-connect-copy = Приєднайтеся до сервера з консолі гри
game-launch = Запустити CS2
game-launch-command = Приєднатися командою в консолі
launch-already = Ви вже на сервері.
launch-ask-title = Запустити CS2?
launch-ask-set = Набір чекає на сервері. Запустіть гру, щоб зіграти його.
launch-ask-arena = Арена чекає на сервері. Запустіть гру, щоб зіграти на ній.
launch-ask-lineup = Лайнап чекає на сервері. Запустіть гру, щоб потренувати його.
launch-ask-command = Скопіюйте команду та вставте її в консоль CS2.
launch-ask-cancel = Не зараз
play-sent = Надіслано в гру.
play-held = Надіслано. Почнеться, щойно ви будете на сервері.
play-sending = Надсилання в гру…
