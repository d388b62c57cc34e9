# Tovrin web — guide, help and academy pages built from the service's content.
# Address: formal ("ви")

## Guide and help

# Accessible label of the list of pages in a section.
help-contents = У цьому розділі

## Academy

academy-lead = Курси й уроки з механіки, гранат і командної гри.
academy-continue-learning = Продовжити навчання
academy-all-courses = Усі курси
academy-outcomes = Чого ви навчитеся
academy-about = Про курс
academy-preview = Попередній перегляд
academy-instructor = Викладач: { $name }
academy-level-beginner = Початковий
academy-level-intermediate = Середній
academy-level-advanced = Просунутий
academy-duration-minutes = { $minutes }{ "\u00A0" }хв
academy-duration-hours = { $hours }{ "\u00A0" }год { $minutes }{ "\u00A0" }хв
academy-lessons = Уроки
academy-lesson-count =
    { $count ->
        [one] { $count } урок
        [few] { $count } уроки
        [many] { $count } уроків
       *[other] { $count } уроку
    }
academy-progress = Пройдено { $done } з { $total }
academy-start = Почати курс
academy-continue = Продовжити
academy-back = Усі курси
academy-programme = Програма курсу
academy-mark-done = Позначити як пройдений
academy-done = Пройдено
academy-next = Наступний урок
academy-previous = Попередній урок
video-quality = Якість
video-failed = Не вдалося відтворити відео. Оновіть сторінку й спробуйте ще раз.
video-codec-missing = Бракує відеокодека. Установіть gstreamer1.0-libav і перезапустіть qorva.
academy-completed = Пройдено ✓

## Content blocks

help-fallback-language = Ця сторінка ще недоступна вашою мовою.
