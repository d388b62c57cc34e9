# Tovrin web — guide, help and academy pages built from the service's content.
# Address: informal ("ty")

## Guide and help

# Accessible label of the list of pages in a section.
help-contents = W tym dziale

## Academy

academy-lead = Kursy i lekcje o mechanice, granatach i grze zespołowej.
academy-continue-learning = Kontynuuj naukę
academy-all-courses = Wszystkie kursy
academy-outcomes = Czego się nauczysz
academy-about = O kursie
academy-preview = Podgląd
academy-instructor = Prowadzący: { $name }
academy-level-beginner = Początkujący
academy-level-intermediate = Średniozaawansowany
academy-level-advanced = Zaawansowany
academy-duration-minutes = { $minutes }{ "\u00A0" }min
academy-duration-hours = { $hours }{ "\u00A0" }godz. { $minutes }{ "\u00A0" }min
academy-lessons = Lekcje
academy-lesson-count =
    { $count ->
        [one] { $count } lekcja
        [few] { $count } lekcje
        [many] { $count } lekcji
       *[other] { $count } lekcji
    }
academy-progress = Ukończono { $done } z { $total }
academy-start = Rozpocznij kurs
academy-continue = Kontynuuj
academy-back = Wszystkie kursy
academy-programme = Program kursu
academy-mark-done = Oznacz jako ukończoną
academy-done = Ukończono
academy-next = Następna lekcja
academy-previous = Poprzednia lekcja
video-quality = Jakość
video-failed = Nie udało się odtworzyć filmu. Odśwież stronę i spróbuj ponownie.
video-codec-missing = Brakuje kodeka wideo. Zainstaluj gstreamer1.0-libav i uruchom qorva ponownie.
academy-completed = Ukończono ✓

## Content blocks

help-fallback-language = Ta strona nie jest jeszcze dostępna w twoim języku.
