# Tovrin web — support tickets: the list, a new ticket, the conversation. Every identifier begins "tickets-".
# Address: formal ("вы")

## The list

tickets-title = Обращения
tickets-lead = Сообщите об ошибке, идее или вопросе и читайте здесь ответы команды.
tickets-new = Новое обращение
tickets-back = Все обращения
tickets-empty-title = Обращений пока нет
tickets-empty = У вас пока нет обращений. Если что-то не работает или у вас есть идея, напишите нам.
tickets-unread = Новый ответ
tickets-fixed-in = Исправлено в версии { $version }
tickets-kind-bug = Ошибка
tickets-kind-idea = Идея
tickets-kind-account = Аккаунт
tickets-kind-question = Вопрос
tickets-status-open = Открыто
tickets-status-in_progress = В работе
tickets-status-waiting_for_player = Ждёт вашего ответа
tickets-status-resolved = Решено
tickets-status-closed = Закрыто
tickets-status-unknown = Неизвестный статус
tickets-attachment-screenshot = Снимок экрана
tickets-attachment-logs = Журналы лаунчера
tickets-attachment-diagnostics = Диагностика
tickets-author-player = Вы
tickets-author-staff = Команда Velmora

## A new ticket

tickets-new-lead = Расскажите, что произошло. Чем больше подробностей, тем быстрее мы разберёмся.
tickets-kind = Тип
tickets-subject = Тема
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
tickets-subject-count =
    { $count ->
       *[other] { $count } из { $max } символов
    }
tickets-description = Описание
tickets-attach = Что приложить с этого компьютера
tickets-attach-logs = Приложить журналы лаунчера
tickets-attach-logs-hint = Последние 2{ "\u00A0" }МБ. Токены, пароли, адреса электронной почты и IP, а также ваше имя пользователя в путях к файлам удаляются.
tickets-attach-diagnostics = Приложить диагностику
tickets-attach-diagnostics-hint = Версия лаунчера, система, состояние локального сервера и последние 200 строк его журнала. Без путей к файлам.
tickets-preview = Показать, что будет отправлено
tickets-preview-hint = Именно этот текст будет приложен к обращению. Ничего не отправляется, пока вы не отправите обращение.
tickets-preview-loading = Загрузка…
tickets-preview-failed = Не удалось загрузить предпросмотр.
tickets-preview-logs = === Журналы лаунчера ===
tickets-preview-diagnostics = === Диагностика ===
tickets-preview-none = С этого компьютера ничего не будет отправлено.
tickets-send = Отправить обращение
tickets-sending = Отправка…
tickets-upload-failed = Не удалось загрузить вложения. Попробуйте ещё раз.

## The conversation

tickets-attachments = Вложения
tickets-answer = Ваш ответ
tickets-answer-send = Отправить ответ
tickets-locked = Это обращение закрыто более 14 дней назад, поэтому ответить уже нельзя. Создайте новое.
tickets-off-title = Обращения отключены
tickets-off = Обращения сейчас отключены. Попробуйте позже.

## Screenshots

tickets-shots = Снимки экрана
tickets-shots-hint = PNG или JPEG, до 3 файлов по 5{ "\u00A0" }МБ. Изображение можно также вставить.
tickets-shots-add = Добавить снимки экрана
tickets-shots-type = Снимок экрана должен быть файлом PNG или JPEG.
tickets-shots-size = Снимок экрана может весить не более 5{ "\u00A0" }МБ.
tickets-shots-count = Можно добавить не более 3 снимков экрана.
tickets-shots-failed = Не удалось загрузить снимок экрана. Попробуйте ещё раз.
tickets-shots-uploading = Загрузка…
tickets-shots-kept = Снимок экрана уже загружен
tickets-shots-remove = Убрать
tickets-report-problem = Сообщить о проблеме
