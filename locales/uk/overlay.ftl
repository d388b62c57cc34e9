# Tovrin launcher — the in-game overlay over CS2.
# Address: formal ("ви")

## The overlay

overlay-title = qorva — оверлей
overlay-in-game = CS2 · у грі
overlay-minimized = Гру згорнуто — вона повернеться, щойно ви щось виберете
overlay-close = Закрити оверлей
# Follows the key combination shown as key caps.
overlay-close-hint = щоб закрити
overlay-greeting = Готові, { $name }?
overlay-greeting-anonymous = Готові?
overlay-eyebrow = Ваші підписки
overlay-tab-routines = Програми
overlay-tab-bootcamps = Буткемпи
overlay-play = Грати
overlay-by = автор: { $author }
overlay-minutes = { $count }{ "\u00A0" }хв
overlay-drills =
    { $count ->
        [one] { $count } вправа
        [few] { $count } вправи
        [many] { $count } вправ
       *[other] { $count } вправи
    }
overlay-bootcamp-day = День { $day } з { $days }
overlay-bootcamp-today = Сьогодні
overlay-bootcamp-final = Фінал
overlay-empty-routines = Ви ще не підписані на жодну програму.
overlay-empty-bootcamps = Ви ще не берете участі в жодному буткемпі.
overlay-empty-cta = Переглянути в лаунчері
overlay-connect-eyebrow = Запуск
overlay-connect-kind-routine = Програма
overlay-connect-kind-bootcamp = Буткемп · програма на сьогодні
overlay-step-find = Пошук сервера
overlay-step-prepare = Підготовка плейлиста
overlay-step-join = Під’єднання до сервера
overlay-server = { $region } · { $ping }{ "\u00A0" }мс · { $tick } тик
overlay-connected = Під’єднано (макет)
overlay-back-to-game = Повернення до гри…
overlay-cancel = Скасувати
overlay-signed-out-title = Увійдіть у лаунчері
overlay-signed-out = Програми й буткемпи з’являться тут, щойно ви ввійдете.
overlay-offline-title = Немає з’єднання
overlay-offline = Не вдається зв’язатися із серверами qorva. Перевірте з’єднання й спробуйте ще раз.
overlay-update-title = Потрібне оновлення
overlay-update = Оновіть лаунчер, щоб користуватися оверлеєм.
overlay-not-found-title = Не знайдено
overlay-not-found = Цього елемента більше немає у ваших підписках.
overlay-error-title = Щось пішло не так
overlay-error = Не вдалося завантажити оверлей. Спробуйте ще раз або відкрийте лаунчер.
overlay-open-launcher = Відкрити лаунчер
overlay-back = Назад до списку
flash-error-overlay-shortcut = Комбінацію Ctrl+Shift+CapsLock зайняла інша програма або система її не підтримує. Оверлей у грі не працюватиме.
