# Tovrin launcher — the in-game overlay over CS2.
# Address: formal ("вы")

## The overlay

overlay-title = qorva — оверлей
overlay-in-game = CS2 · в игре
overlay-minimized = Игра свёрнута — она вернётся, как только вы что-нибудь выберете
overlay-close = Закрыть оверлей
# Follows the key combination shown as key caps.
overlay-close-hint = чтобы закрыть
overlay-greeting = Готовы, { $name }?
overlay-greeting-anonymous = Готовы?
overlay-eyebrow = Ваши подписки
overlay-tab-routines = Программы
overlay-tab-bootcamps = Буткемпы
overlay-play = Играть
overlay-by = автор: { $author }
overlay-minutes = { $count }{ "\u00A0" }мин
overlay-drills =
    { $count ->
        [one] { $count } упражнение
        [few] { $count } упражнения
        [many] { $count } упражнений
       *[other] { $count } упражнения
    }
overlay-bootcamp-day = День { $day } из { $days }
overlay-bootcamp-today = Сегодня
overlay-bootcamp-final = Финал
overlay-empty-routines = Вы ещё не подписаны ни на одну программу.
overlay-empty-bootcamps = Вы ещё не участвуете ни в одном буткемпе.
overlay-empty-cta = Посмотреть в лаунчере
overlay-connect-eyebrow = Запуск
overlay-connect-kind-routine = Программа
overlay-connect-kind-bootcamp = Буткемп · программа на сегодня
overlay-step-find = Поиск сервера
overlay-step-prepare = Подготовка плейлиста
overlay-step-join = Подключение к серверу
overlay-server = { $region } · { $ping }{ "\u00A0" }мс · { $tick } тик
overlay-connected = Подключено (макет)
overlay-back-to-game = Возвращаемся в игру…
overlay-cancel = Отмена
overlay-signed-out-title = Войдите в лаунчере
overlay-signed-out = Программы и буткемпы появятся здесь, как только вы войдёте.
overlay-offline-title = Нет соединения
overlay-offline = Не удаётся связаться с серверами qorva. Проверьте подключение и попробуйте ещё раз.
overlay-update-title = Требуется обновление
overlay-update = Обновите лаунчер, чтобы пользоваться оверлеем.
overlay-not-found-title = Не найдено
overlay-not-found = Этого элемента больше нет в ваших подписках.
overlay-error-title = Что-то пошло не так
overlay-error = Не удалось загрузить оверлей. Попробуйте ещё раз или откройте лаунчер.
overlay-open-launcher = Открыть лаунчер
overlay-back = Назад к списку
flash-error-overlay-shortcut = Сочетание Ctrl+Shift+CapsLock занято другой программой или не поддерживается системой. Оверлей в игре работать не будет.
