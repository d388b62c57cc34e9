# Tovrin web — guide, help and academy pages built from the service's content.
# Address: formal ("вы")

## Guide and help

# Accessible label of the list of pages in a section.
help-contents = В этом разделе

## Academy

academy-lead = Курсы и уроки по механике, гранатам и командной игре.
academy-continue-learning = Продолжить обучение
academy-all-courses = Все курсы
academy-outcomes = Чему вы научитесь
academy-about = О курсе
academy-preview = Предпросмотр
academy-instructor = Преподаватель: { $name }
academy-level-beginner = Начальный
academy-level-intermediate = Средний
academy-level-advanced = Продвинутый
academy-duration-minutes = { $minutes }{ "\u00A0" }мин
academy-duration-hours = { $hours }{ "\u00A0" }ч { $minutes }{ "\u00A0" }мин
academy-lessons = Уроки
academy-lesson-count =
    { $count ->
        [one] { $count } урок
        [few] { $count } урока
        [many] { $count } уроков
       *[other] { $count } урока
    }
academy-progress = Пройдено { $done } из { $total }
academy-start = Начать курс
academy-continue = Продолжить
academy-back = Все курсы
academy-programme = Программа курса
academy-mark-done = Отметить как пройденный
academy-done = Пройдено
academy-next = Следующий урок
academy-previous = Предыдущий урок
video-quality = Качество
video-failed = Не удалось воспроизвести видео. Обновите страницу и попробуйте ещё раз.
video-codec-missing = Отсутствует видеокодек. Установите gstreamer1.0-libav и перезапустите qorva.
academy-completed = Пройдено ✓

## Content blocks

help-fallback-language = Эта страница пока недоступна на вашем языке.
