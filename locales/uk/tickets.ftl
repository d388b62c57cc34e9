# Tovrin web — support tickets: the list, a new ticket, the conversation. Every identifier begins "tickets-".
# Address: formal ("ви")

## The list

tickets-title = Звернення
tickets-lead = Повідомте про помилку, ідею чи запитання й читайте тут відповіді команди.
tickets-new = Нове звернення
tickets-back = Усі звернення
tickets-empty-title = Звернень ще немає
tickets-empty = У вас ще немає звернень. Якщо щось не працює або у вас є ідея, напишіть нам.
tickets-unread = Нова відповідь
tickets-fixed-in = Виправлено у версії { $version }
tickets-kind-bug = Помилка
tickets-kind-idea = Ідея
tickets-kind-account = Акаунт
tickets-kind-question = Запитання
tickets-status-open = Відкрито
tickets-status-in_progress = У роботі
tickets-status-waiting_for_player = Чекає на вас
tickets-status-resolved = Вирішено
tickets-status-closed = Закрито
tickets-status-unknown = Невідомий стан
tickets-attachment-screenshot = Знімок екрана
tickets-attachment-logs = Журнали лаунчера
tickets-attachment-diagnostics = Діагностика
tickets-author-player = Ви
tickets-author-staff = Команда Velmora

## A new ticket

tickets-new-lead = Розкажіть, що сталося. Що більше подробиць, то швидше ми розберемося.
tickets-kind = Тип
tickets-subject = Тема
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
tickets-subject-count =
    { $count ->
       *[other] { $count } з { $max } символів
    }
tickets-description = Опис
tickets-attach = Що додати з цього комп’ютера
tickets-attach-logs = Додати журнали лаунчера
tickets-attach-logs-hint = Останні 2{ "\u00A0" }МБ. Токени, паролі, адреси електронної пошти та IP, а також ваше ім’я користувача в шляхах до файлів видаляються.
tickets-attach-diagnostics = Додати діагностику
tickets-attach-diagnostics-hint = Версія лаунчера, система, стан локального сервера й останні 200 рядків його журналу. Без шляхів до файлів.
tickets-preview = Показати, що буде надіслано
tickets-preview-hint = Саме цей текст буде додано до звернення. Нічого не надсилається, доки ви не надішлете звернення.
tickets-preview-loading = Завантаження…
tickets-preview-failed = Не вдалося завантажити попередній перегляд.
tickets-preview-logs = === Журнали лаунчера ===
tickets-preview-diagnostics = === Діагностика ===
tickets-preview-none = З цього комп’ютера нічого не буде надіслано.
tickets-send = Надіслати звернення
tickets-sending = Надсилання…
tickets-upload-failed = Не вдалося вивантажити вкладення. Спробуйте ще раз.

## The conversation

tickets-attachments = Вкладення
tickets-answer = Ваша відповідь
tickets-answer-send = Надіслати відповідь
tickets-locked = Це звернення закрите понад 14 днів, тож відповісти вже не можна. Створіть нове.
tickets-off-title = Звернення вимкнено
tickets-off = Звернення зараз вимкнено. Спробуйте пізніше.

## Screenshots

tickets-shots = Знімки екрана
tickets-shots-hint = PNG або JPEG, до 3 файлів по 5{ "\u00A0" }МБ. Зображення можна також вставити.
tickets-shots-add = Додати знімки екрана
tickets-shots-type = Знімок екрана має бути файлом PNG або JPEG.
tickets-shots-size = Знімок екрана може мати щонайбільше 5{ "\u00A0" }МБ.
tickets-shots-count = Можна додати щонайбільше 3 знімки екрана.
tickets-shots-failed = Не вдалося вивантажити знімок екрана. Спробуйте ще раз.
tickets-shots-uploading = Вивантаження…
tickets-shots-kept = Знімок екрана вже вивантажено
tickets-shots-remove = Прибрати
tickets-report-problem = Повідомити про проблему
